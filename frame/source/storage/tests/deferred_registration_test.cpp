// The deferred-registration list: routines recorded by static initialisers,
// run once while the application object is built, or discarded unrun.
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string gTrace;
int gStaticRuns = 0;

void stepA() { gTrace += "A"; }
void stepB() { gTrace += "B"; }
void stepC() { gTrace += "C"; }
void stepLate() { gTrace += "L"; }
void addsLate() {
    gTrace += "R";
    addDeferredRegistration(&gTrace, &stepLate);
}
void countStaticRun() { ++gStaticRuns; }

// Recorded during static initialisation, as the units of the program do.
FDeferredRegistrar gAtStartup(&countStaticRun);

// Runs what was recorded before, so that a test sees only its own routines.
void startWithEmptyList() {
    runDeferredRegistrations();
    gTrace.clear();
}

TEST(DeferredRegistration, StaticRecordsRunOnce) {
    runDeferredRegistrations();
    runDeferredRegistrations();
    EXPECT_EQ(gStaticRuns, 1);
}

TEST(DeferredRegistration, RunsInTheOrderRecordedThenIsGone) {
    startWithEmptyList();
    addDeferredRegistration(&gTrace, &stepA);
    addDeferredRegistration(&gTrace, &stepB);
    addDeferredRegistration(&gTrace, &stepC);
    addDeferredRegistration(&gTrace, &stepA);
    runDeferredRegistrations();
    EXPECT_EQ(gTrace, "ABCA");
    runDeferredRegistrations();
    EXPECT_EQ(gTrace, "ABCA");
}

TEST(DeferredRegistration, RoutinesAddedWhileRunningGoToANewList) {
    startWithEmptyList();
    addDeferredRegistration(&gTrace, &addsLate);
    runDeferredRegistrations();
    EXPECT_EQ(gTrace, "R");
    runDeferredRegistrations();
    EXPECT_EQ(gTrace, "RL");
}

TEST(DeferredRegistration, DiscardDropsTheListUnrun) {
    startWithEmptyList();
    addDeferredRegistration(&gTrace, &stepA);
    discardDeferredRegistrations();
    runDeferredRegistrations();
    EXPECT_EQ(gTrace, "");
}

TEST(DeferredRegistration, DiscardAfterTheRunDoesNothing) {
    startWithEmptyList();
    addDeferredRegistration(&gTrace, &stepB);
    runDeferredRegistrations();
    discardDeferredRegistrations();
    discardDeferredRegistrations();
    EXPECT_EQ(gTrace, "B");
}

// ---- host classes registered through the list ---------------------------------------

const Orvanta::FUID kDeferredClass(0x48C1A010, 0x11111111, 0x22222222, 0x33333333);

Orvanta::FUnknown* makeObject() { return new CmObject; }
void registerDeferredClass() { FHostClasses::registerClass(kDeferredClass.toTUID(), &makeObject); }

TEST(DeferredRegistration, HostClassesExistOnlyAfterTheRun) {
    startWithEmptyList();
    addDeferredRegistration(&gTrace, &registerDeferredClass);
    EXPECT_EQ(FHostClasses::createObject(kDeferredClass.toTUID()), nullptr);
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(kDeferredClass.toTUID());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->release(), 0);
}

}  // namespace
