// The list of deferred start-up functions: run once, in the order recorded.
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string gTrace;
int gStartupRuns = 0;

FDeferredRegistrar gLate;

void stepA() { gTrace += "A"; }
void stepB() { gTrace += "B"; }
void stepC() { gTrace += "C"; }
void stepLate() { gTrace += "L"; }
void recordsLate() {
    gTrace += "R";
    addDeferredStartupFunction(gLate, &stepLate);
}
void countStartupRun() { ++gStartupRuns; }

// Recorded during static initialisation, as the units of the program do.
FDeferredRegistrar gAtStartup(&countStartupRun);

// Runs what was recorded before, so a test sees only its own entries.
void startWithEmptyList() {
    runDeferredStartupFunctions();
    gTrace.clear();
}

TEST(DeferredStartup, RecordsMadeDuringStaticInitialisationRunOnce) {
    runDeferredStartupFunctions();
    runDeferredStartupFunctions();
    EXPECT_EQ(gStartupRuns, 1);
}

TEST(DeferredStartup, RunsOnceInTheOrderRecorded) {
    static FDeferredRegistrar a;
    static FDeferredRegistrar b;
    static FDeferredRegistrar c;
    startWithEmptyList();
    addDeferredStartupFunction(a, &stepA);
    addDeferredStartupFunction(b, &stepB);
    addDeferredStartupFunction(c, &stepC);
    runDeferredStartupFunctions();
    EXPECT_EQ(gTrace, "ABC");

    runDeferredStartupFunctions();
    EXPECT_EQ(gTrace, "ABC");
}

TEST(DeferredStartup, ARegistrarIsListedOnce) {
    static FDeferredRegistrar b;
    startWithEmptyList();
    addDeferredStartupFunction(b, &stepB);
    addDeferredStartupFunction(b, &stepC);
    runDeferredStartupFunctions();
    EXPECT_EQ(gTrace, "B");
}

TEST(DeferredStartup, FunctionsRecordedWhileRunningWaitForTheNextRun) {
    static FDeferredRegistrar recorder;
    startWithEmptyList();
    addDeferredStartupFunction(recorder, &recordsLate);
    runDeferredStartupFunctions();
    EXPECT_EQ(gTrace, "R");
    runDeferredStartupFunctions();
    EXPECT_EQ(gTrace, "RL");
}

}  // namespace
