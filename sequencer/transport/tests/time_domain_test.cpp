// Times converted between seconds and frames at a rate.
#include "transport/ttime.h"

#include <gtest/gtest.h>

TEST(TimeDomain, ConvertsThroughSeconds) {
    struct Case {
        double value;
        TTimeDomain from, to;
        double expected;
    };
    const Case cases[] = {
        {44100.0, TTimeDomain::samples(44100.0), TTimeDomain::seconds(), 1.0},
        {0.5, TTimeDomain::seconds(), TTimeDomain::samples(48000.0), 24000.0},
        {48000.0, TTimeDomain::samples(48000.0), TTimeDomain::samples(44100.0), 44100.0},
        {100.0, TTimeDomain::samples(0.0), TTimeDomain::seconds(), 0.0},
        {7.0, TTimeDomain::seconds(), TTimeDomain::seconds(), 7.0},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(TTime(c.value, c.from).valueIn(c.to), c.expected) << c.value;
}

TEST(TimeDomain, ComparesAndSubtractsAcrossDomains) {
    const TTime second(1.0, TTimeDomain::seconds());
    const TTime frames(22050.0, TTimeDomain::samples(44100.0));
    EXPECT_TRUE(frames < second);
    EXPECT_TRUE(TTime(44100.0, TTimeDomain::samples(44100.0)) == second);
    EXPECT_DOUBLE_EQ((second - frames).getValue(), 0.5);

    TTime moved = frames;
    moved.changeDomain(TTimeDomain::seconds());
    EXPECT_DOUBLE_EQ(moved.getValue(), 0.5);
    moved.setConverted(TTime(88200.0, TTimeDomain::samples(44100.0)));
    EXPECT_DOUBLE_EQ(moved.getValue(), 2.0);
}
