// Durations in words.
#include "services/formatduration.h"

#include <gtest/gtest.h>

namespace {

TEST(DurationFormat, PartsInWords) {
    struct Case {
        uint32 seconds;
        bool dropSeconds;
        const char* text;
    };
    for (const Case& c : {
             Case{0, false, "0 seconds"},
             Case{1, false, "1 second"},
             Case{60, true, "60 seconds"},
             Case{61, false, "1 minute, 1 second"},
             Case{120, false, "2 minutes"},
             Case{3600, false, "1 hour"},
             Case{3725, false, "1 hour, 2 minutes, 5 seconds"},
             Case{3725, true, "1 hour, 2 minutes"},
             Case{3605, true, "1 hour"},
             Case{185, true, "3 minutes, 5 seconds"},
             Case{7200, true, "2 hours"},
             Case{86461, true, "24 hours, 1 minute"},
             Case{4294967295u, false, "1193046 hours, 28 minutes, 15 seconds"},
         }) {
        Orvanta::String text("previous");
        EXPECT_STREQ(formatDuration(text, c.seconds, c.dropSeconds).text(), c.text) << c.seconds;
    }
}

}  // namespace
