#include "base/cmtime.h"
#include "base/tests/timezonescope.h"
#include "controls/support/uformatedvalue.h"
#include "testsupport/recordingtarget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

std::string text(const Orvanta::String& s) { return s.text(); }

}  // namespace

TEST(ValueTexts, ByteSizes) {
    const struct {
        double count;
        const char* expected;
    } cases[] = {
        {0, "0 Bytes"},           {1024, "1024 Bytes"},    {1025, "1.00 KB"},
        {1048576, "1024.00 KB"},  {1048577, "1.00 MB"},    {1073741825, "1.00 GB"},
        {-5, "-5 Bytes"},         {std::nan(""), "0 Bytes"},
    };
    for (const auto& c : cases) {
        Orvanta::String out;
        EXPECT_EQ(text(UFormatedValue::formatBytes(out, c.count)), c.expected) << c.count;
    }
    // A huge count is bounded by the buffer it is written into.
    char small[100];
    std::memset(small, 'x', sizeof small);
    UFormatedValue::formatBytes(small, sizeof small, 1e300);
    EXPECT_EQ(std::strlen(small), sizeof small - 1);
    char tiny[8];
    EXPECT_STREQ(UFormatedValue::formatBytes(tiny, sizeof tiny, 1025), "1.00 KB");
}

TEST(ValueTexts, Numbers) {
    const struct {
        double value;
        int32 precision;
        const char* expected;
    } cases[] = {
        {2.0, -1, "2"},       {1.5, -1, "1.5"},     {1.25, -1, "1.25"},    {100.0, -1, "100"},
        {-0.004, 2, "0.00"},  {-0.005, 2, "-0.01"}, {3.14159, 3, "3.142"}, {7.0, 0, "7"},
        {-0.4, 0, "0"},       {1.0, 400, "1.000000000000000"},
    };
    for (const auto& c : cases) {
        Orvanta::String out;
        EXPECT_EQ(text(UFormatedValue::formatNumber(out, c.value, c.precision)), c.expected)
            << c.value << " " << c.precision;
    }
    Orvanta::String out;
    EXPECT_EQ(text(UFormatedValue::formatNumber(out, std::numeric_limits<double>::infinity(), -1)), "inf");
}

TEST(ValueTexts, DurationsAndClockTimes) {
    const struct {
        uint32 seconds;
        bool padded;
        int32 style;
        const char* expected;
    } clocks[] = {
        {3723, false, 0, "1:02:03"}, {3723, false, 1, "1:02:03 h"},  {3723, true, 0, "01:02:03"},
        {62, false, 1, "1:02 m"},    {5, true, 1, "05 s"},           {7200, false, 2, "2:00:00 hours"},
        {60, false, 2, "1:00 minute"}, {1, false, 2, "1 second"},
    };
    for (const auto& c : clocks) {
        Orvanta::String out;
        EXPECT_EQ(text(UFormatedValue::formatClock(out, c.seconds, c.padded, c.style)), c.expected) << c.seconds;
    }
    const struct {
        int64 value;
        const char* expected;
    } durations[] = {{1, "1 second"}, {60, "60 seconds"}, {61, "1 minute, 1 second"}, {3600, "1 hour"},
                     {3725, "1 hour, 2 minutes"}, {86461, "24 hours, 1 minute"}, {-4, "0 seconds"}};
    for (const auto& c : durations) {
        Orvanta::String out;
        EXPECT_EQ(text(UFormatedValue::formatValue(out, c.value, UFormatedValue::kFormatDuration)), c.expected);
    }
}

TEST(ValueTexts, EachKindOfValue) {
    const struct {
        int32 kind;
        int32 value;
        const char* expected;
    } cases[] = {
        {UFormatedValue::kFormatPlain, -12, "-12"},
        {UFormatedValue::kFormatSampleRate, 44100, "44.100 kHz"},
        {UFormatedValue::kFormatChannels, 1, "Mono"},
        {UFormatedValue::kFormatChannels, 2, "Stereo"},
        {UFormatedValue::kFormatChannels, 6, "6 Channels"},
        {UFormatedValue::kFormatBitDepth, 24, "24 bit"},
        {UFormatedValue::kFormatBitDepth, 32, "32 bit float"},
        {UFormatedValue::kFormatBitRate, 128000, "128 kBit/s"},
        {UFormatedValue::kFormatByteSize, 2048, "2.00 KB"},
        {UFormatedValue::kFormatDuration, 3725, "1 hour, 2 minutes"},
        {7, 5, ""},
    };
    for (const auto& c : cases) {
        UFormatedValue value(c.kind, -1000, 1000000);
        value.setIntValue(c.value);
        Orvanta::String out;
        value.getString(out);
        EXPECT_EQ(text(out), c.expected) << c.kind;
    }
}

TEST(ValueTexts, CopyNames) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {{"Track", "Track Copy"},         {"Track Copy", "Track Copy 2"},
                 {"Track Copy 7", "Track Copy 8"}, {"Copy Copy", "Copy Copy 2"},
                 {"", " Copy"},                    {"Copy", " Copy 2"},
                 {"Track Copy 9223372036854775807", "Track Copy 9223372036854775807"}};
    for (const auto& c : cases) {
        Orvanta::String name(c.name);
        UFormatedValue::makeCopyName(name);
        EXPECT_EQ(text(name), c.expected) << c.name;
    }
}

class DateValue : public testing::Test {
protected:
    ScopedEnvironment locale{"LC_ALL", "C"};
    TimeZoneScope zone{"UTC"};
};

TEST_F(DateValue, ATimeTextIsAppliedAndTheTargetToldEvenWhenItIsNoTime) {
    UFormatedValue value(UFormatedValue::kFormatDateTime, 100, 200);
    EXPECT_EQ(value.getMin(), std::numeric_limits<int32>::min());
    EXPECT_EQ(value.getMax(), std::numeric_limits<int32>::max());
    EXPECT_EQ(value.getIntValue(), 100);

    RecordingTarget target;
    value.setTarget(&target, 4, false);
    value.setFromString("13:05:09");
    EXPECT_EQ(value.getIntValue(), 47109);
    value.setFromString("noon");
    EXPECT_EQ(value.getIntValue(), 47109);
    EXPECT_EQ(target.log, (std::vector<std::string>{"update 4 47109", "update 4 47109"}));

    CmTime time;
    EXPECT_TRUE(value.getDate(time));
    EXPECT_EQ(time.getSeconds(), 47109);
    value.setDate(CmTime(int64(1) << 40));  // held within int32
    EXPECT_EQ(value.getIntValue(), std::numeric_limits<int32>::max());
    UFormatedValue plain(UFormatedValue::kFormatPlain, 0, 10);
    EXPECT_FALSE(plain.getDate(time));
}
