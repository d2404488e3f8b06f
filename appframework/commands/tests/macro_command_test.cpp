// Macros: a run leaves one history entry, nested macros join the outer one,
// a disabled step stops the run, restoring replaces by name, and with the
// switch off nothing is created, written or read.
#include "base/cmowned.h"
#include "base/fattributes.h"
#include "commands/gactionprocessor.h"
#include "commands/gexecutor.h"
#include "commands/gmacrocommand.h"
#include "commands/tests/commandtestkit.h"

#include <gtest/gtest.h>

namespace {

class StepExecutor : public GExecutor {
public:
    StepExecutor(std::string& log, std::string label) : log(log), label(std::move(label)) {}
    void perform() override { log += "+" + label; }
    void undo() override { log += "-" + label; }

    std::string& log;
    std::string label;
};

// Performs every action of the category "Step" as an undoable change in its processor.
class StepPerformer : public CmObject {
public:
    int32 receiveMessage(FMessage* message) override {
        auto* action = message ? dynamic_cast<GAction*>(message->getCmObject("Action")) : nullptr;
        if (!action || action->getCategory().compare("Step", 0) != 0) return 0;
        if (message->hasId("CanInterpret")) return 1;
        if (!message->hasId("Interpret")) return 0;
        auto* executor = new StepExecutor(log, action->getName().text());
        executor->performIn(action->getName().text(), processor.get());
        executor->release();
        return 1;
    }

    std::string log;
    CmOwned<GActionProcessor> processor{new GActionProcessor};
};

class MacroCommand : public CommandManagerTest {
protected:
    void SetUp() override {
        CommandManagerTest::SetUp();
        manager.addProcessor(&performer);
        manager.setMacrosEnabled(true);
        for (const char* name : {"A", "B", "C"}) manager.getCommand("Step", name);
    }
    void TearDown() override {
        manager.removeProcessor(&performer);
        CommandManagerTest::TearDown();
    }
    GMacroCommand* macroOf(const char* name, std::initializer_list<const char*> steps) {
        GMacroCommand* macro = manager.createMacro(name, nullptr);
        for (const char* step : steps) macro->addStepByName("Step", step, nullptr);
        return macro;
    }
    GAction* lastEntry() { return performer.processor->getLastAction(); }

    StepPerformer performer;
};

TEST_F(MacroCommand, ThreeStepsLeaveOneEntryThatUndoesLastFirst) {
    GMacroCommand* macro = manager.createMacro("Three", "Three Steps");
    for (const char* step : {"A", "B", "C"}) macro->addStepByName("Step", step, nullptr);
    EXPECT_EQ(macro->fire(0), 1);
    ASSERT_NE(lastEntry(), nullptr);
    EXPECT_STREQ(lastEntry()->getTitle().text(), "Three Steps");
    EXPECT_EQ(lastEntry()->countSubActions(false), 3);
    EXPECT_EQ(GActionProcessorBase::getMacroAction(), nullptr);
    EXPECT_TRUE(performer.processor->undo());
    EXPECT_EQ(performer.log, "+A+B+C-C-B-A");
    EXPECT_EQ(lastEntry(), nullptr);
}

TEST_F(MacroCommand, ANestedMacroRecordsOnlyTheOuterEntry) {
    GMacroCommand* inner = macroOf("Inner", {"B", "C"});
    GMacroCommand* outer = macroOf("Outer", {"A"});
    outer->addStep(inner);
    EXPECT_EQ(outer->fire(0), 1);
    EXPECT_STREQ(lastEntry()->getTitle().text(), "Outer");
    EXPECT_EQ(lastEntry()->countSubActions(false), 3);
    EXPECT_TRUE(performer.processor->undo());
    EXPECT_EQ(lastEntry(), nullptr);
}

TEST_F(MacroCommand, ADisabledStepStopsTheRun) {
    manager.getCommand("Step", "Off")->setEnabled(false);
    GMacroCommand* macro = macroOf("Stops", {"A", "Off", "C"});
    EXPECT_EQ(macro->fire(0), 1);
    EXPECT_EQ(performer.log, "+A");
    EXPECT_EQ(lastEntry()->countSubActions(false), 1);
    EXPECT_EQ(macroOf("Empty", {})->fire(0), 0);
    EXPECT_FALSE(manager.findCommand("Macro", "Empty")->canFire(nullptr));
}

TEST_F(MacroCommand, RestoringReplacesASameNameMacroAndDropsUndoSteps) {
    GMacroCommand* old = macroOf("Mix", {"A"});
    GMacroCommand* user = macroOf("User", {"A"});
    user->addStep(old);
    FAttributes stored;
    FAttributes* macro = new FAttributes;
    macro->setString("Name", "Mix");
    for (auto [category, name] : {std::pair{"Edit", "Undo"}, {"Step", "B"}, {"Unknown", "X"}, {"Step", "C"}}) {
        FAttributes* step = new FAttributes;
        step->setString("Category", category);
        step->setString("Name", name);
        macro->queueAttributes("Commands", step);
    }
    stored.queueAttributes("Macros", macro);
    manager.restoreMacros(&stored);

    auto* restored = static_cast<GMacroCommand*>(manager.findCommand("Macro", "Mix"));
    ASSERT_NE(restored, nullptr);
    EXPECT_NE(restored, old);
    ASSERT_EQ(restored->getStepCount(), 2);
    EXPECT_STREQ(restored->getStepAt(0)->getName(), "B");
    EXPECT_EQ(user->getStepCount(), 1);  // the replaced macro left the steps of others

    FAttributes written;
    ASSERT_TRUE(manager.storeMacros(&written));
    EXPECT_EQ(written.queueItemCount("Macros"), 2);
}

TEST_F(MacroCommand, WithTheSwitchOffNothingIsCreatedWrittenOrRead) {
    macroOf("Kept", {"A"});
    manager.setMacrosEnabled(false);
    EXPECT_EQ(manager.createMacro("New", nullptr), nullptr);
    EXPECT_EQ(manager.createMacroWithKey("New", UKeyCode(0, 40, 0)), nullptr);
    FAttributes written;
    EXPECT_FALSE(manager.storeMacros(&written));
    manager.storeAttributes(&written);
    EXPECT_FALSE(written.contains("Macros"));

    FAttributes stored;
    FAttributes* macro = new FAttributes;
    macro->setString("Name", "Restored");
    stored.queueAttributes("Macros", macro);
    EXPECT_TRUE(manager.restoreAttributes(&stored));
    EXPECT_EQ(manager.findCommand("Macro", "Restored"), nullptr);
}

}  // namespace
