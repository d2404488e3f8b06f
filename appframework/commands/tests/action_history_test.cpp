// The undo history of one processor: recording, uniting in time, the step
// limit, undo and redo, removal, locking, the Edit-menu requests and the
// change hints, and that every action and executor is released once.
#include "actiontestkit.h"
#include "commands/gactionprocessor.h"

#include <string>

namespace {

class HistoryTest : public ActionTest {
protected:
    HistoryTest() { processor->addDependent(&hints); }
    ~HistoryTest() override {
        processor->removeDependent(&hints);
        processor->release();
    }

    std::string undoLabels() const { return labelsOf(processor->getUndoStack()); }
    std::string redoLabels() const { return labelsOf(processor->getRedoStack()); }

    static std::string labelsOf(const CmStack& stack) {
        std::string text;
        for (GAction* action : cmElementsOf<GAction>(stack)) {
            auto* executor = static_cast<LoggingExecutor*>(GExecutor::ofAction(action));
            text += (text.empty() ? "" : " ") + (executor ? executor->label : std::string("?"));
        }
        return text;
    }

    GActionProcessor* processor = new GActionProcessor;
    HintRecorder hints;
};

TEST_F(HistoryTest, UnitingDependsOnTimeHandlerAnswerAndSubActions) {
    struct Case {
        const char* what;
        int64 gapMs;
        bool secondUnites;
        bool secondHasSubAction;
        const char* undoStack;  // top first
    };
    const Case cases[] = {
        {"799 ms apart", 799, true, false, "a+b"},
        {"800 ms apart", 800, true, false, "b a"},
        {"handler refuses", 10, false, false, "b a"},
        {"with a sub-action", 10, true, true, "b a"},
        {"the clock went back", -5, true, false, "b a"},
        {"the clock wrapped its 32 bits", 0x1'0000'0000LL - 100, true, false, "b a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        processor->clearHistory();
        clock.setMs(1'000'000);
        CmOwned<GAction> first(makeAction("a"));
        processor->performAction(first.get());
        clock.advanceMs(c.gapMs);
        CmOwned<GAction> second(makeAction("b"));
        if (c.secondHasSubAction) second->addSubAction(makeAction("sub"));
        static_cast<LoggingExecutor*>(GExecutor::ofAction(first.get()))->unites = c.secondUnites;
        processor->performAction(second.get());
        EXPECT_EQ(undoLabels(), c.undoStack);
    }
}

TEST_F(HistoryTest, TheStepLimitTrimsFromTheBottom) {
    struct Case {
        int32 limit;
        const char* undoStack;
    };
    for (const Case& c : {Case{3, "d c b"}, Case{0, ""}, Case{-1, "d c b a"}, Case{1, "d"}}) {
        SCOPED_TRACE(c.limit);
        processor->clearHistory();
        GActionProcessorBase::setMaxUndoSteps(c.limit);
        for (const char* name : {"a", "b", "c", "d"}) {
            perform(*processor, name);
            clock.advanceMs(1000);
        }
        EXPECT_EQ(undoLabels(), c.undoStack);
    }
    EXPECT_EQ(log.alive, 1) << "dropped entries released their executors";
}

TEST_F(HistoryTest, UndoRedoAndANewActionEmptyingTheRedoStack) {
    for (const char* name : {"a", "b", "c"}) {
        perform(*processor, name);
        clock.advanceMs(1000);
    }
    EXPECT_TRUE(processor->undo());
    EXPECT_TRUE(processor->undo());
    EXPECT_EQ(undoLabels(), "a");
    EXPECT_EQ(redoLabels(), "b c");
    EXPECT_TRUE(processor->redo());
    EXPECT_EQ(redoLabels(), "c");
    perform(*processor, "d");
    EXPECT_EQ(undoLabels(), "d b a");
    EXPECT_EQ(redoLabels(), "");
    EXPECT_EQ(log.joined(), "+a +b +c -c -b *b +d");
    EXPECT_EQ(hints.hints, (std::vector<int32>{1000, 1000, 1000, 1001, 1001, 1002, 1000}));
    processor->clearHistory();
    EXPECT_EQ(hints.hints.back(), 1003);
    EXPECT_FALSE(processor->undo());
    EXPECT_FALSE(processor->redo());
}

TEST_F(HistoryTest, OneEditMenuRequestWaitsHoweverManyChanges) {
    application->takeEditMenuUpdates();
    for (const char* name : {"a", "b", "c"}) {
        perform(*processor, name);
        clock.advanceMs(1000);
    }
    processor->undo();
    EXPECT_EQ(application->takeEditMenuUpdates(), 1);
    processor->redo();
    EXPECT_EQ(application->takeEditMenuUpdates(), 1);
    processor->clearHistory();
    EXPECT_EQ(application->takeEditMenuUpdates(), 0) << "clearing the history asks for nothing";
    processor->setActive(false, true);
    perform(*processor, "e");
    EXPECT_EQ(application->takeEditMenuUpdates(), 0) << "an inactive processor asks for nothing";
    processor->setActive(true, true);
    EXPECT_EQ(application->takeEditMenuUpdates(), 1);
    EXPECT_EQ(hints.hints.back(), 1) << "activation is reported";
}

TEST_F(HistoryTest, NotUndoableActionsAreNotRecorded) {
    CmOwned<GAction> plain(makeAction("plain", false));
    processor->performAction(plain.get());
    CmOwned<GAction> empty(new GAction("Edit", "Nothing"));
    empty->addSubAction(makeAction("inner", false));
    processor->performAction(empty.get());
    EXPECT_EQ(empty->countSubActions(false), 0) << "sub-actions left not undoable are dropped";
    EXPECT_FALSE(empty->isUndoable());
    EXPECT_EQ(undoLabels(), "");
    EXPECT_TRUE(hints.hints.empty());
}

TEST_F(HistoryTest, LockingStopsUndoAndRedo) {
    perform(*processor, "a");
    application->takeEditMenuUpdates();
    processor->lock(true);
    processor->lock(true);
    EXPECT_TRUE(processor->isLocked());
    EXPECT_TRUE(processor->undo()) << "a locked processor answers its lock";
    EXPECT_EQ(undoLabels(), "a");
    processor->lock(false);
    EXPECT_EQ(application->takeEditMenuUpdates(), 1) << "only the start of the lock asked";
    processor->lock(false);
    EXPECT_EQ(application->takeEditMenuUpdates(), 1) << "the end of the lock asks";
    EXPECT_TRUE(processor->undo());
    EXPECT_EQ(redoLabels(), "a");
}

TEST_F(HistoryTest, RemovingByHandlerAndByAction) {
    for (const char* name : {"a", "b", "c"}) {
        perform(*processor, name);
        clock.advanceMs(1000);
    }
    processor->undo();
    GAction* b = static_cast<GAction*>(processor->getUndoStack().top());
    EXPECT_TRUE(processor->removeActionsOfHandler(b->getHandler()));
    EXPECT_EQ(undoLabels(), "a");
    EXPECT_EQ(hints.hints.back(), 1);
    EXPECT_TRUE(processor->removeAction(static_cast<GAction*>(processor->getRedoStack().top())));
    EXPECT_EQ(redoLabels(), "");

    // A sub-action whose parent keeps another handled sub-action leaves the parent.
    CmOwned<GAction> parent(new GAction("Edit", "Group"));
    GAction* first = makeAction("x");
    parent->addSubAction(first);
    parent->addSubAction(makeAction("y"));
    processor->performAction(parent.get());
    const int32 stateBefore = processor->getState();
    EXPECT_TRUE(processor->removeAction(first));
    EXPECT_EQ(processor->getUndoStack().size(), 2);
    EXPECT_EQ(parent->countSubActions(false), 1);
    EXPECT_NE(processor->getState(), stateBefore);

    GAction* last = parent->findSubAction(*std::make_unique<NameFilter>("y"));
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(processor->removeAction(last)) << "the parent, left without handlers, goes too";
    EXPECT_EQ(undoLabels(), "a");
    CmOwned<GAction> stranger(makeAction("z"));
    EXPECT_FALSE(processor->removeAction(stranger.get()));
}

TEST_F(HistoryTest, FindingActionsAndTheirEntries) {
    CmOwned<GAction> parent(new GAction("Edit", "Group"));
    parent->addSubAction(makeAction("inner"));
    processor->performAction(parent.get());
    clock.advanceMs(1000);
    perform(*processor, "top");
    NameFilter inner("inner"), missing("missing");
    GAction* found = processor->findAction(inner);
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->getName().text(), "inner");
    EXPECT_EQ(processor->findHistoryEntry(inner), parent.get());
    EXPECT_EQ(processor->findAction(missing), nullptr);
}

TEST_F(HistoryTest, AMacroCollectsActionsAndPicksItsTarget) {
    CmOwned<GAction> macro(new GAction("Macro", "Recording"));
    GActionProcessorBase::setMacroAction(macro.get());
    perform(*processor, "a");
    perform(*processor, "b");
    GActionProcessorBase::setMacroAction(nullptr);
    EXPECT_EQ(macro->countSubActions(false), 2);
    EXPECT_EQ(GActionProcessorBase::getMacroTarget(), processor);
    EXPECT_EQ(undoLabels(), "");
}

TEST_F(HistoryTest, TheNotificationSwitchAndTheStateCounter) {
    const int32 start = processor->getState();
    perform(*processor, "a");
    EXPECT_NE(processor->getState(), start);
    application->takeEditMenuUpdates();
    hints.hints.clear();
    processor->setNotifying(false, true);
    clock.advanceMs(1000);
    perform(*processor, "b");
    processor->undo();
    EXPECT_TRUE(hints.hints.empty());
    EXPECT_EQ(application->takeEditMenuUpdates(), 0);
    processor->setNotifying(true, false);
    EXPECT_EQ(hints.hints, (std::vector<int32>{1}));
    EXPECT_EQ(application->takeEditMenuUpdates(), 1);

    processor->setNotifying(false, false);
    processor->redo();
    processor->setNotifying(true, false);
    EXPECT_EQ(hints.hints.size(), 1u) << "without announcing, nothing is told afterwards";
}

TEST_F(HistoryTest, TheHistoryDialogOpensOnlyOverSomething) {
    static GActionProcessor* shown = nullptr;
    GActionProcessor::setHistoryDialogHook([](GActionProcessor* p, CmStack*, CmStack*) { shown = p; });
    processor->showHistory();
    EXPECT_EQ(shown, nullptr);
    perform(*processor, "a");
    processor->showHistory();
    EXPECT_EQ(shown, processor);
    GActionProcessor::setHistoryDialogHook(nullptr);
}

class RecordingHolder : public IActionProcessorHolder {
public:
    void actionProcessorDestroyed(GActionProcessorBase* processor) override { forgotten.push_back(processor); }
    std::vector<GActionProcessorBase*> forgotten;
};

TEST_F(HistoryTest, EveryActionAndExecutorIsReleasedOnce) {
    RecordingHolder holder;
    GActionProcessorBase::setHolder(&holder);
    {
        auto* history = new GActionProcessor;
        for (const char* name : {"a", "b", "c", "d"}) {
            perform(*history, name);
            clock.advanceMs(1000);
        }
        history->undo();
        history->undo();
        history->redo();
        CmOwned<GAction> group(new GAction("Edit", "Group"));
        group->addSubAction(makeAction("x"));
        group->addSubAction(makeAction("y"));
        history->performAction(group.get());
        history->removeAction(group->findSubAction(*std::make_unique<NameFilter>("x")));
        GAction* top = history->getLastAction();
        history->removeActionsOfHandler(GExecutor::ofAction(static_cast<GAction*>(top->getSubActions().at(0))));
        history->clearHistory();
        perform(*history, "e");
        history->lock(true);  // posts to the application
        GActionProcessorBase* gone = history;
        history->release();
        EXPECT_EQ(holder.forgotten, (std::vector<GActionProcessorBase*>{gone}));
    }
    EXPECT_EQ(log.alive, 0);
    GActionProcessorBase::setHolder(nullptr);
}

TEST_F(HistoryTest, TheDefaultProcessorIsNotForgottenByTheHolder) {
    RecordingHolder holder;
    GActionProcessorBase::setHolder(&holder);
    auto* fallback = new GActionProcessor;
    GActionProcessorBase::setDefaultProcessor(fallback);
    GActionProcessorBase::setMacroTarget(fallback);
    fallback->release();
    EXPECT_TRUE(holder.forgotten.empty());
    EXPECT_EQ(GActionProcessorBase::getDefaultProcessor(), nullptr);
    EXPECT_EQ(GActionProcessorBase::getMacroTarget(), nullptr);
    GActionProcessorBase::setHolder(nullptr);
}

}  // namespace
