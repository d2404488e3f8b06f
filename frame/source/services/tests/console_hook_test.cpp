// The progress hook on a console: the bar with its label, the text line, the
// spinner, and which notifications redraw.
#include "recordingconsole.h"

#include "services/fconsolehook.h"
#include "services/fstdconsole.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

using Events = std::vector<std::string>;

std::string blocks(int count) {
    std::string bar;
    for (int i = 0; i < count; ++i) bar += "\xE2\x96\x88";
    return bar;
}

TEST(ConsoleHook, AHalfFinishedBarIsFortyBlocksWithTheLabelInverseOverIt) {
    RecordingConsole console;
    FConsoleHook hook(&console, FConsoleHook::kBar, "Copying");
    hook.setValue(50);
    EXPECT_EQ(console.events,
              (Events{"line:3", "write:" + blocks(40), "cursor:36,3", "swap", "write:50.00 %", "swap"}));
    EXPECT_EQ(console.getForeground(), 7);
}

TEST(ConsoleHook, AShortBarLeavesTheLabelInNormalColours) {
    RecordingConsole console;
    FConsoleHook hook(&console, FConsoleHook::kBar, "Copying");
    hook.setValue(25);
    EXPECT_EQ(console.events, (Events{"line:3", "write:" + blocks(20), "cursor:36,3", "write:25.00 %"}));
}

TEST(ConsoleHook, OnTheStandardConsoleTheLabelFollowsTheBar) {
    std::FILE* file = std::tmpfile();
    FStdConsole console(file, nullptr);
    FConsoleHook hook(&console, FConsoleHook::kBar, "Copying");
    hook.setValue(50);
    std::fflush(file);
    std::rewind(file);
    std::string text;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += char(c);
    std::fclose(file);
    EXPECT_EQ(text, "\n" + blocks(40) + "50.00 %");
}

TEST(ConsoleHook, TheTextLineShowsPercentTitleAndText) {
    RecordingConsole console;
    FConsoleHook hook(&console, FConsoleHook::kTextLine, "Export");
    hook.setMaximum(200);
    hook.setValue(50);
    hook.setText("mixdown.wav");
    EXPECT_EQ(console.events.back(), "write:(25.00 %) Export mixdown.wav...");
    EXPECT_EQ(hook.getFraction(), 0.25f);
}

TEST(ConsoleHook, TheSpinnerTurnsAtTheHooksPlace) {
    RecordingConsole console;
    console.cursor = Orvanta::Point{5, 2};
    FConsoleHook hook(&console, FConsoleHook::kSpinner, nullptr);
    std::string frames;
    for (int i = 0; i < 9; ++i) {
        hook.advance(1);
        EXPECT_EQ(console.events[size_t(2 * i)], "cursor:5,2");
        frames += console.events[size_t(2 * i + 1)].substr(6);
    }
    EXPECT_EQ(frames, "|/-\\|/-\\|");
}

TEST(ConsoleHook, OnlyTheOutermostStartAndFinishRedraw) {
    RecordingConsole console;
    FConsoleHook hook(&console, FConsoleHook::kTextLine, "Job");
    hook.start();
    hook.start();
    EXPECT_EQ(console.events.size(), 2u);  // one line and one print
    hook.setText("step");
    console.events.clear();
    hook.finish();
    EXPECT_TRUE(console.events.empty());
    hook.finish();
    EXPECT_EQ(console.events, (Events{"line:3", "write:(100.00 %) Job ..."}));
    EXPECT_EQ(hook.getValue(), 100);
}

TEST(ConsoleHook, ValuesStayInTheRangeAndOtherModesDrawNothing) {
    RecordingConsole console;
    FConsoleHook hook(&console, 7, "Odd");
    hook.setValue(500);
    EXPECT_EQ(hook.getValue(), 100);
    hook.setValue(-5);
    EXPECT_EQ(hook.getValue(), 0);
    EXPECT_TRUE(console.events.empty());
}

}  // namespace
