// Views of histories: a filtered processor over one history and a combined
// processor over several.
#include "actiontestkit.h"
#include "commands/gactionprocessor.h"
#include "commands/gcombinedactionprocessor.h"
#include "commands/gfilteredactionprocessor.h"

#include <string>

namespace {

std::string namesOf(const CmStack& stack) {
    std::string text;
    for (GAction* action : cmElementsOf<GAction>(stack))
        text += (text.empty() ? "" : " ") + std::string(action->getName().text());
    return text;
}

class CombinedTest : public ActionTest {
protected:
    ~CombinedTest() override {
        a->release();
        b->release();
    }

    std::string membersOf(const CmStack& order) const {
        std::string text;
        for (CmObject* member : cmElementsOf(order))
            text += (text.empty() ? "" : " ") + std::string(member == a ? "A" : "B");
        return text;
    }

    GActionProcessor* a = new GActionProcessor;
    GActionProcessor* b = new GActionProcessor;
};

TEST_F(CombinedTest, UndoFollowsTheOrderOfTheMembers) {
    CmOwned<GCombinedActionProcessor> combined(new GCombinedActionProcessor);
    combined->addProcessor(a);
    combined->addProcessor(b);
    perform(*a, "a1");
    clock.advanceMs(1000);
    perform(*b, "b1");
    clock.advanceMs(1000);
    perform(*a, "a2");
    EXPECT_EQ(membersOf(combined->getUndoOrder()), "A B A");
    EXPECT_STREQ(combined->getLastAction()->getName().text(), "a2");

    struct Step {
        bool undo;
        const char* undoOrder;
        const char* redoOrder;
    };
    const Step steps[] = {
        {true, "B A", "A"}, {true, "A", "B A"}, {true, "", "A B A"}, {false, "A", "B A"}, {false, "B A", "A"},
    };
    for (const Step& step : steps) {
        EXPECT_TRUE(step.undo ? combined->undo() : combined->redo());
        EXPECT_EQ(membersOf(combined->getUndoOrder()), step.undoOrder);
        EXPECT_EQ(membersOf(combined->getRedoOrder()), step.redoOrder);
    }
    EXPECT_EQ(log.joined(), "+a1 +b1 +a2 -a2 -b1 -a1 *a1 *b1");

    clock.advanceMs(1000);
    perform(*b, "b2");
    EXPECT_EQ(membersOf(combined->getRedoOrder()), "");
    a->clearHistory();
    EXPECT_EQ(membersOf(combined->getUndoOrder()), "B B");
    combined->clearHistory();
    EXPECT_EQ(b->getUndoStack().size(), 0);
    EXPECT_FALSE(combined->undo());
}

TEST_F(CombinedTest, NewActionsGoToTheMainOrTheDefaultProcessor) {
    CmOwned<GCombinedActionProcessor> combined(new GCombinedActionProcessor);
    combined->addProcessor(a);
    GActionProcessorBase::setDefaultProcessor(nullptr);  // not the application's own
    perform(*combined, "dropped");
    EXPECT_EQ(a->getUndoStack().size(), 0);
    GActionProcessorBase::setDefaultProcessor(b);
    perform(*combined, "fallback");
    EXPECT_EQ(namesOf(b->getUndoStack()), "fallback");
    combined->setMainProcessor(a);
    perform(*combined, "main");
    EXPECT_EQ(namesOf(a->getUndoStack()), "main");
    EXPECT_EQ(log.alive, 2);
}

TEST_F(CombinedTest, MembersAreLockedAndActivatedTogether) {
    CmOwned<GCombinedActionProcessor> combined(new GCombinedActionProcessor);
    combined->addProcessor(a);
    combined->addProcessor(b);
    combined->lock(true);
    EXPECT_TRUE(a->isLocked() && b->isLocked() && combined->isLocked());
    combined->lock(false);
    EXPECT_FALSE(combined->isLocked());
    combined->setActive(false, false);
    EXPECT_FALSE(a->isActive() || b->isActive() || combined->isActive());
}

class FilteredTest : public ActionTest {
protected:
    FilteredTest() { filtered->addDependent(&hints); }
    ~FilteredTest() override {
        filtered->removeDependent(&hints);
        filtered->release();
        history->release();
    }

    GActionProcessor* history = new GActionProcessor;
    GFilteredActionProcessor* filtered = new GFilteredActionProcessor(history, std::make_unique<NameFilter>("keep"));
    HintRecorder hints;
};

TEST_F(FilteredTest, UndoTakesTheNewestAcceptedActionBelowOthers) {
    for (const char* name : {"other", "keep", "other", "other"}) {
        perform(*history, name);
        clock.advanceMs(1000);
    }
    hints.hints.clear();
    GAction* keep = filtered->getLastAction();
    ASSERT_NE(keep, nullptr);
    EXPECT_TRUE(filtered->undo());
    EXPECT_EQ(namesOf(history->getUndoStack()), "other other other");
    EXPECT_EQ(history->getNextRedoAction(), keep);
    EXPECT_EQ(hints.hints, (std::vector<int32>{1001})) << "the history's own report is skipped once";
    EXPECT_EQ(filtered->getLastAction(), nullptr);
    EXPECT_FALSE(filtered->undo());

    history->undo();
    EXPECT_EQ(hints.hints, (std::vector<int32>{1001, 1001})) << "later reports pass";
    EXPECT_EQ(filtered->getNextRedoAction(), keep);
    EXPECT_TRUE(filtered->redo());
    EXPECT_EQ(namesOf(history->getUndoStack()), "keep other other");
    EXPECT_EQ(namesOf(history->getRedoStack()), "other");
    EXPECT_EQ(hints.hints.back(), 1002);
}

TEST_F(FilteredTest, ActionsAndRequestsGoToTheWatchedHistory) {
    perform(*filtered, "keep");
    EXPECT_EQ(namesOf(history->getUndoStack()), "keep");
    EXPECT_EQ(GActionProcessorBase::getMacroTarget(), history);
    EXPECT_EQ(hints.hints, (std::vector<int32>{1000}));
    NameFilter keep("keep");
    EXPECT_NE(filtered->findAction(keep), nullptr);
    filtered->lock(true);
    EXPECT_TRUE(history->isLocked());
    EXPECT_TRUE(filtered->undo()) << "locked";
    filtered->lock(false);
    EXPECT_TRUE(filtered->removeAction(filtered->getLastAction()));
    filtered->clearHistory();
    EXPECT_EQ(hints.hints.back(), 1003);
}

}  // namespace
