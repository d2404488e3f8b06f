// The byte counter: it measures what would be written and stores nothing.
#include "storage/fstreamcounter.h"

#include <gtest/gtest.h>

namespace {

struct CounterStep {
    const char* what;
    int64 offset;
    int32 mode;
    int64 position;
    int64 size;
};

TEST(StreamCounter, SeeksFromAMeasureOfThirtyBytes) {
    FStreamCounter counter;
    EXPECT_EQ(counter.writeRaw(nullptr, 10), 10);
    EXPECT_EQ(counter.writeRaw(nullptr, 20), 20);
    EXPECT_EQ(counter.tell(), 30);

    // Applied in order, each from where the one before left the counter.
    const CounterStep steps[] = {
        {"back 5 from the end", 5, FStreamCounter::kSeekEnd, 25, 30},
        {"before the start", -40, FStreamCounter::kSeekCurrent, 0, 30},
        {"beyond the end", 100, FStreamCounter::kSeekSet, 100, 100},
        {"unknown mode", 3, 7, -1, 100},
        {"end plus a negative offset", -20, FStreamCounter::kSeekEnd, 120, 120},
    };
    for (const CounterStep& step : steps) {
        EXPECT_EQ(counter.seek(step.offset, step.mode), step.position) << step.what;
        EXPECT_EQ(counter.getSize(), step.size) << step.what;
    }
    EXPECT_EQ(counter.tell(), 120);

    counter.rewind();
    EXPECT_EQ(counter.tell(), 0);
    EXPECT_EQ(counter.getSize(), 0);
}

TEST(StreamCounter, WritesInsideTheMeasureKeepTheSize) {
    FStreamCounter counter;
    counter.writeRaw("abcdef", 6);
    counter.seek(1, FStreamCounter::kSeekSet);
    counter.writeRaw("xy", 2);
    EXPECT_EQ(counter.tell(), 3);
    EXPECT_EQ(counter.getSize(), 6);
}

TEST(StreamCounter, MeasuresTypedValuesAndCountedTexts) {
    FStreamCounter counter;
    counter.writeInt32(1);
    counter.writeDouble(2.0);
    counter.writeBool(true);
    counter.writeCountedString("abc");
    EXPECT_EQ(counter.getSize(), 4 + 8 + 2 + FStream::countedStringSize("abc"));
}

TEST(StreamCounter, ReadsNothingAndEmptyWritesCountNothing) {
    FStreamCounter counter;
    counter.writeRaw(nullptr, 8);
    counter.rewind();
    counter.writeRaw(nullptr, 8);
    char buffer[4];
    EXPECT_EQ(counter.readRaw(buffer, 4), 0);
    EXPECT_EQ(counter.writeRaw(buffer, 0), 0);
    EXPECT_EQ(counter.writeRaw(buffer, -3), 0);
    EXPECT_EQ(counter.tell(), 8);
    int32 value = 7;
    EXPECT_FALSE(counter.readInt32(value));
    EXPECT_EQ(value, 0);
}

TEST(StreamCounter, RefusesToCountPastTheLargestPosition) {
    FStreamCounter counter;
    counter.seek(INT64_MAX - 2, FStreamCounter::kSeekSet);
    EXPECT_EQ(counter.writeRaw(nullptr, 5), -1);
    EXPECT_EQ(counter.tell(), INT64_MAX - 2);
}

TEST(StreamCounter, IsAStreamCreatedByName) {
    CmObject* made = FStreamCounter::classRecord.createInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isExactType("FStreamCounter"));
    EXPECT_TRUE(made->isTypeOf("FStream"));
    EXPECT_TRUE(made->isTypeOf("CmObject"));
    made->release();
}

}  // namespace
