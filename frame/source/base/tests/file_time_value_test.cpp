#include "base/cmtime.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

namespace {

class InZone {
public:
    explicit InZone(const char* zone) {
        if (const char* old = getenv("TZ")) previous = old, hadZone = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~InZone() {
        if (hadZone)
            setenv("TZ", previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string previous;
    bool hadZone = false;
};

TEST(FileTimeValue, CountsLocalStandardSecondsSince1901) {
    InZone utc("UTC0");
    CmTime time;
    ASSERT_TRUE(time.setFromUtc(0));
    EXPECT_EQ(time.getSeconds(), CmTime::kUnixEpochOffset);
    ASSERT_TRUE(time.setFromUtc(4102444800));  // 2100-01-01: past the 32-bit limits
    EXPECT_EQ(time.getSeconds(), 4102444800 + CmTime::kUnixEpochOffset);
}

TEST(FileTimeValue, DaylightSavingIsTakenOut) {
    InZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    CmTime winter, summer;
    ASSERT_TRUE(winter.setFromUtc(1704067200));  // 2024-01-01T00:00:00Z
    ASSERT_TRUE(summer.setFromUtc(1719792000));  // 2024-07-01T00:00:00Z
    EXPECT_EQ(winter.getSeconds(), 1704067200 + 3600 + CmTime::kUnixEpochOffset);
    EXPECT_EQ(summer.getSeconds(), 1719792000 + 3600 + CmTime::kUnixEpochOffset);
}

}  // namespace
