// Executors: the action protocol, the ways into a history, and the macro
// executor's performing, rollback, descriptions and uniting.
#include "actiontestkit.h"
#include "base/cmstring.h"
#include "commands/gactionprocessor.h"
#include "commands/gmacroexecutor.h"

#include <string>

namespace {

class ExecutorTest : public ActionTest {
protected:
    // A macro of logging children; flags per child: u undoable, n not, f fails.
    GMacroExecutor* makeMacro(const char* spec, const char* prefix = "") {
        auto* macro = new GMacroExecutor;
        for (int i = 0; spec[i]; ++i) {
            const std::string label = prefix + std::string(1, char('a' + i));
            macro->addExecutor(new LoggingExecutor(log, label.c_str(), spec[i] != 'n', spec[i] == 'f'));
        }
        return macro;
    }

    static std::string statesOf(const GMacroExecutor& macro) {
        std::string text;
        for (GExecutor* child : macro.getExecutors()) text += char('0' + child->getState());
        return text;
    }

    GActionProcessor* processor = new GActionProcessor;

    ~ExecutorTest() override { processor->release(); }
};

TEST_F(ExecutorTest, PerformingAMacro) {
    struct Case {
        const char* children;
        const char* steps;
        bool undoable;
        bool failed;
        int32 kept;
    };
    const Case cases[] = {
        {"ufu", "+a +b -a", false, true, 0},
        {"uuu", "+a +b +c", true, false, 3},
        {"nun", "+a +b +c", true, false, 1},
        {"nnn", "+a +b +c", false, false, 0},
        {"", "", false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        log.steps.clear();
        CmOwned<GMacroExecutor> macro(makeMacro(c.children));
        macro->execute();
        EXPECT_EQ(log.joined(), c.steps);
        EXPECT_EQ(macro->isUndoable(), c.undoable);
        EXPECT_EQ(macro->hasFailed(), c.failed);
        EXPECT_EQ(macro->countExecutors(), c.kept);
    }
    EXPECT_EQ(log.alive, 0);
}

TEST_F(ExecutorTest, TheFirstChildOfAFailedMacroIsUndone) {
    CmOwned<GMacroExecutor> macro(makeMacro("uuu"));
    std::vector<GExecutor*> children = macro->getExecutors();
    static_cast<LoggingExecutor*>(children[1])->fails = true;
    children[0]->addRef();
    CmOwned<GExecutor> first(children[0]);
    macro->perform();
    EXPECT_EQ(first->getState(), GExecutor::kUndone);
    EXPECT_EQ(log.joined(), "+a +b -a");
}

TEST_F(ExecutorTest, AFailedMacroIsNotRecorded) {
    CmOwned<GMacroExecutor> macro(makeMacro("uf"));
    macro->performIn("Both", processor);
    EXPECT_EQ(processor->getLastAction(), nullptr);
    CmOwned<GMacroExecutor> good(makeMacro("uu", "g"));
    good->performIn("Good", processor);
    ASSERT_NE(processor->getLastAction(), nullptr);
    EXPECT_STREQ(processor->getLastAction()->getTitle().text(), "Good");
    processor->undo();
    processor->redo();
    EXPECT_EQ(statesOf(*good), "11");
    processor->undo();
    EXPECT_EQ(statesOf(*good), "22");
    EXPECT_EQ(log.joined(), "+a +b -a +ga +gb -gb -ga *ga *gb -gb -ga");
}

TEST_F(ExecutorTest, DescriptionsJoinTheFirstTen) {
    struct Case {
        int children;
        int silent;  // leading children without a description
        const char* text;
        bool described;
    };
    const Case cases[] = {
        {12, 0, "a, b, c, d, e, f, g, h, i, j...", true},
        {10, 0, "a, b, c, d, e, f, g, h, i, j", true},
        {3, 1, "b, c", true},
        {2, 2, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.children);
        CmOwned<GMacroExecutor> macro(makeMacro(std::string(size_t(c.children), 'u').c_str()));
        std::vector<GExecutor*> children = macro->getExecutors();
        for (int i = 0; i < c.silent; ++i) static_cast<LoggingExecutor*>(children[size_t(i)])->describes = false;
        Orvanta::String text;
        EXPECT_EQ(macro->getDescription(text), c.described);
        EXPECT_STREQ(text.text(), c.text);
    }
}

TEST_F(ExecutorTest, DescriptionThroughTheAction) {
    CmOwned<GAction> action(makeAction("nudge"));
    GExecutor::ofAction(action.get())->attachToAction(action.get(), "Nudge");  // attached twice, held once
    EXPECT_EQ(GExecutor::ofAction(action.get())->getRefCount(), 1);
    CmOwned<CmString> text(new CmString);
    EXPECT_TRUE(action->getDescription(*text));
    EXPECT_STREQ(text->text(), "nudge");
    static_cast<LoggingExecutor*>(GExecutor::ofAction(action.get()))->describes = false;
    EXPECT_FALSE(action->getDescription(*text));
    CmOwned<FMessage> withoutString(new FMessage(GAction::kGetDescription));
    EXPECT_EQ(GExecutor::ofAction(action.get())->receiveMessage(withoutString.get()), -1);
}

TEST_F(ExecutorTest, UnitingMacros) {
    struct Case {
        const char* what;
        const char* other;        // children of the next macro
        bool secondRefuses;       // the second pair refuses
        bool derivedSecondChild;  // the next macro's second child is of a subclass
        bool united;
        const char* labels;
    };
    const Case cases[] = {
        {"all pairs unite", "uu", false, false, true, "a+xa b+xb"},
        {"different counts", "uuu", false, false, false, "a b"},
        {"a failing pair changes nothing", "uu", true, false, false, "a b"},
        {"a subclass does not unite", "uu", false, true, false, "a b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CmOwned<GMacroExecutor> macro(makeMacro("uu"));
        CmOwned<GMacroExecutor> next(makeMacro(c.other, "x"));
        std::vector<GExecutor*> mine = macro->getExecutors();
        if (c.secondRefuses) static_cast<LoggingExecutor*>(mine[1])->unites = false;
        if (c.derivedSecondChild) {
            GExecutor* replaced = next->getExecutors()[1];
            next->removeExecutor(replaced);
            next->addExecutor(new DerivedLoggingExecutor(log, "xb"));
        }
        EXPECT_EQ(macro->unite(next.get()), c.united);
        std::string labels;
        for (GExecutor* child : macro->getExecutors())
            labels += (labels.empty() ? "" : " ") + static_cast<LoggingExecutor*>(child)->label;
        EXPECT_EQ(labels, c.labels);
    }
    EXPECT_EQ(log.alive, 0);
}

TEST_F(ExecutorTest, UniteActionsNeedsTheExactClass) {
    struct Case {
        bool derivedNext;
        int32 answer;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        CmOwned<GAction> previous(makeAction("a"));
        CmOwned<GAction> next(new GAction("Edit", "b"));
        CmOwned<LoggingExecutor> executor(c.derivedNext ? new DerivedLoggingExecutor(log, "b")
                                                        : new LoggingExecutor(log, "b"));
        executor->attachToAction(next.get(), "b");
        CmOwned<FMessage> message(new FMessage(GAction::kUniteActions));
        message->putObject(GAction::kActionKey, next.get(), FMessage::kReferTo);
        message->putObject(GAction::kPrevActionKey, previous.get(), FMessage::kReferTo);
        EXPECT_EQ(executor->receiveMessage(message.get()), c.answer);
    }
    CmOwned<GAction> bare(new GAction("Edit", "bare"));
    CmOwned<LoggingExecutor> executor(new LoggingExecutor(log, "c"));
    CmOwned<FMessage> message(new FMessage(GAction::kUniteActions));
    message->putObject(GAction::kPrevActionKey, bare.get(), FMessage::kReferTo);
    EXPECT_EQ(executor->receiveMessage(message.get()), 0) << "a previous action without executor";
}

TEST_F(ExecutorTest, AMacroTakesTheActionsDoneExecutor) {
    CmOwned<GAction> action(makeAction("first"));
    GExecutor* original = GExecutor::ofAction(action.get());
    CmOwned<GMacroExecutor> notYet(new GMacroExecutor(action.get()));
    EXPECT_EQ(notYet->countExecutors(), 0) << "the executor was not done";
    EXPECT_EQ(GExecutor::ofAction(action.get()), original);

    processor->performAction(action.get());
    CmOwned<GMacroExecutor> macro(new GMacroExecutor(action.get()));
    EXPECT_EQ(macro->getState(), GExecutor::kDone);
    EXPECT_TRUE(macro->isUndoable());
    EXPECT_EQ(macro->getExecutors(), std::vector<GExecutor*>{original});
    EXPECT_EQ(GExecutor::ofAction(action.get()), macro.get());
    EXPECT_EQ(action->getHandler(), macro.get());
    macro->performAndAdd(new LoggingExecutor(log, "second"));
    macro->performAndAdd(new LoggingExecutor(log, "lost", false));
    EXPECT_EQ(macro->countExecutors(), 2);
    processor->undo();
    EXPECT_EQ(log.joined(), "+first +second +lost -second -first");
    CmOwned<GMacroExecutor> undone(new GMacroExecutor);
    undone->performAndAdd(new LoggingExecutor(log, "never"));
    EXPECT_EQ(undone->countExecutors(), 0);
}

TEST_F(ExecutorTest, RemovingExecutorsAndTypeTests) {
    CmOwned<GMacroExecutor> outer(makeMacro("u"));
    GMacroExecutor* inner = makeMacro("uu", "i");
    GExecutor* deep = inner->getExecutors()[1];
    outer->addExecutor(inner);
    EXPECT_TRUE(outer->isOfType("LoggingExecutor"));
    EXPECT_FALSE(outer->isOfType("DerivedLoggingExecutor"));
    EXPECT_TRUE(outer->removeExecutor(deep));
    EXPECT_EQ(inner->countExecutors(), 1);
    EXPECT_FALSE(outer->removeExecutor(deep));
    EXPECT_TRUE(outer->removeExecutor(inner));
    EXPECT_EQ(outer->countExecutors(), 1);
}

TEST_F(ExecutorTest, RecordingAChangeAlreadyMade) {
    CmOwned<LoggingExecutor> executor(new LoggingExecutor(log, "typed"));
    executor->recordPerformed("Typing", processor);
    EXPECT_EQ(executor->getState(), GExecutor::kDone);
    ASSERT_NE(processor->getLastAction(), nullptr);
    EXPECT_EQ(log.joined(), "") << "not performed again";
    EXPECT_TRUE(executor->undoIfDone());
    EXPECT_FALSE(executor->undoIfDone());
}

}  // namespace
