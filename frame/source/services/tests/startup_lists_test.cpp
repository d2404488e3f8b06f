// The named start-up and shut-down lists: priorities, prerequisites, a
// routine that fails, terminators that wait for the initialisers, and lists
// discarded unrun.
//
// The lists are process-wide and each run takes its list away, so every test
// runs the lists it fills. The first test must run before any initialiser
// list has run in this process.
#include "services/finitializer.h"
#include "services/fpostinitializer.h"
#include "services/fpreinitializer.h"
#include "services/fterminator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> ran;

template <int N>
bool note() {
    ran.push_back(std::to_string(N));
    return true;
}

bool refuse() {
    ran.push_back("refused");
    return false;
}

class StartupLists : public testing::Test {
protected:
    void SetUp() override { ran.clear(); }
};

TEST_F(StartupLists, TerminatorsWaitForTheInitializers) {
    ASSERT_FALSE(FInitializer::haveRun());
    {
        FTerminator early(&note<1>, "early");
        EXPECT_FALSE(FTerminator::runAll());
    }
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(FTerminator::runAll());  // the list went with the first run

    FInitializer::runAll();
    FTerminator first(&refuse, "first");
    FTerminator second(&note<2>, "second");
    EXPECT_TRUE(FTerminator::runAll());
    EXPECT_EQ(ran, (std::vector<std::string>{"refused", "2"}));
}

TEST_F(StartupLists, PreInitializersRunByPriorityThenByRegistration) {
    FPreInitializer a(&note<1>, "a", 5);
    FPreInitializer b(&note<2>, "b", 0);
    FPreInitializer c(&note<3>, "c", 5);
    FPreInitializer d(&note<4>, "d", -1);
    FPreInitializer e(&note<5>, "e", 0);
    EXPECT_TRUE(FPreInitializer::runAll());
    EXPECT_EQ(ran, (std::vector<std::string>{"4", "2", "5", "1", "3"}));
    EXPECT_TRUE(FPreInitializer::runAll());
}

TEST_F(StartupLists, APreInitializerAnsweringFalseStopsTheRest) {
    FPreInitializer a(&note<1>, "a", 0);
    FPreInitializer b(&refuse, "b", 1);
    FPreInitializer c(&note<3>, "c", 2);
    EXPECT_FALSE(FPreInitializer::runAll());
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "refused"}));
}

TEST_F(StartupLists, InitializersRunAfterTheirPrerequisites) {
    FInitializer b(&note<2>, "B", "A");
    FInitializer missing(&note<9>, "M", "nobody");
    FInitializer a(&note<1>, "A", nullptr);
    FInitializer cycleX(&note<7>, "X", "Y");
    FInitializer cycleY(&note<8>, "Y", "X");
    FInitializer c(&note<3>, "C", "B");
    EXPECT_TRUE(FInitializer::runAll());
    // A runs in the first pass, B and C once their predecessors ran; the
    // missing name and the cycle run last, in list order.
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "2", "3", "9", "7", "8"}));
}

TEST_F(StartupLists, AnInitializerAnsweringFalseEndsTheStart) {
    FInitializer a(&note<1>, "A", nullptr);
    FInitializer b(&refuse, "B", nullptr);
    FInitializer c(&note<3>, "C", nullptr);
    EXPECT_FALSE(FInitializer::runAll());
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "refused"}));
}

TEST_F(StartupLists, ARecordMadeAfterTheRunGoesToANewList) {
    {
        FInitializer a(&note<1>, "A", nullptr);
        EXPECT_TRUE(FInitializer::runAll());
    }
    FInitializer late(&note<2>, "late", nullptr);
    EXPECT_TRUE(FInitializer::runAll());
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "2"}));
}

TEST_F(StartupLists, ACopyIsInNoList) {
    FInitializer original(&note<1>, "A", nullptr);
    FInitializer* copy = original.clone();
    EXPECT_STREQ(copy->name, "A");
    EXPECT_TRUE(FInitializer::runAll());
    EXPECT_EQ(ran, (std::vector<std::string>{"1"}));
    copy->release();
}

TEST_F(StartupLists, PostInitializersRunInRegistrationOrderUntilOneRefuses) {
    FPostInitializer a(&note<1>, "a");
    FPostInitializer b(&note<2>, "b");
    EXPECT_TRUE(FPostInitializer::runAll());
    EXPECT_TRUE(FPostInitializer::runAll()) << "the list went with the run";

    FPostInitializer c(&refuse, "c");
    FPostInitializer d(&note<4>, "d");
    EXPECT_FALSE(FPostInitializer::runAll());
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "2", "refused"}));
}

TEST_F(StartupLists, DiscardedListsRunNothing) {
    FPreInitializer pre(&note<1>, "pre", 0);
    FInitializer init(&note<2>, "init", nullptr);
    FPostInitializer post(&note<3>, "post");
    FTerminator term(&note<4>, "term");
    discardStartupLists();
    EXPECT_TRUE(FPreInitializer::runAll());
    EXPECT_TRUE(FInitializer::runAll());
    EXPECT_TRUE(FPostInitializer::runAll());
    EXPECT_TRUE(FTerminator::runAll()) << "no list left to run";
    EXPECT_TRUE(ran.empty());
}

TEST_F(StartupLists, ARecordThatGoesLeavesItsList) {
    FPreInitializer kept(&note<1>, "kept", 0);
    { FPreInitializer gone(&note<2>, "gone", 0); }
    FPostInitializer keptPost(&note<3>, "keptPost");
    { FPostInitializer gonePost(&note<4>, "gonePost"); }
    EXPECT_TRUE(FPreInitializer::runAll());
    EXPECT_TRUE(FPostInitializer::runAll());
    EXPECT_EQ(ran, (std::vector<std::string>{"1", "3"}));
}

}  // namespace
