// Helpers of the action tests: executors that log what they do and count
// the living ones, an application object that counts its Edit-menu
// requests, a recorder of change hints and filters by action name.
#pragma once

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "commands/gaction.h"
#include "commands/gactionprocessorbase.h"
#include "commands/gapplication.h"
#include "commands/gexecutor.h"
#include "platform/testkit/manualclock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// What the logging executors did, in order ("+a" performed, "-a" undone,
// "*a" redone), and how many of them live.
struct ExecutorLog {
    std::vector<std::string> steps;
    int alive = 0;

    std::string joined() const {
        std::string text;
        for (const std::string& step : steps) text += (text.empty() ? "" : " ") + step;
        return text;
    }
};

// A change named by a text. unitesWithOwnClass absorbs the next one of its
// class into its name ("a+b").
class LoggingExecutor : public GExecutor {
    CM_DECLARE_CLASS_NO_RECORD(LoggingExecutor, GExecutor)

public:
    LoggingExecutor(ExecutorLog& log, const char* label, bool undoable = true, bool fails = false)
        : log(&log), label(label), fails(fails) {
        setUndoable(undoable);
        ++log.alive;
    }
    LoggingExecutor(const LoggingExecutor& other)
        : GExecutor(other), log(other.log), label(other.label), fails(other.fails), unites(other.unites),
          describes(other.describes) {
        ++log->alive;
    }
    ~LoggingExecutor() override { --log->alive; }

    void perform() override {
        log->steps.push_back("+" + label);
        if (fails) setFailed(true);
    }
    void undo() override { log->steps.push_back("-" + label); }
    void redo() override { log->steps.push_back("*" + label); }
    bool unite(GExecutor* next) override {
        if (!unites) return false;
        label += "+" + static_cast<LoggingExecutor*>(next)->label;
        return true;
    }
    bool getDescription(Orvanta::String& out) override {
        if (!describes) return false;
        out.assign(label.c_str());
        return true;
    }

    ExecutorLog* log;
    std::string label;
    bool fails;
    bool unites = true;
    bool describes = true;
};

// Of a class of its own, for the exact-class rule of uniting.
class DerivedLoggingExecutor : public LoggingExecutor {
    CM_DECLARE_CLASS_NO_RECORD(DerivedLoggingExecutor, LoggingExecutor)

public:
    using LoggingExecutor::LoggingExecutor;
};

// Counts "UpdateEditMenus" when the posted messages are delivered.
class CountingApplication : public GApplication {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(CountingApplication, GApplication)

public:
    int32 receiveMessage(FMessage* message) override {
        if (message->hasId(GActionProcessorBase::kUpdateEditMenus)) ++editMenuUpdates;
        for (const char* id : {GAction::kInterpret, GAction::kCanInterpret})
            if (message->hasId(id)) {
                chainCalls.push_back(id);
                return chainAnswer;
            }
        return 0;
    }

    // Delivers what was posted and answers the count since the last call.
    int takeEditMenuUpdates() {
        FMessenger::instance()->dispatchPostedMessages();
        const int count = editMenuUpdates;
        editMenuUpdates = 0;
        return count;
    }

    int editMenuUpdates = 0;
    int32 chainAnswer = 0;
    std::vector<std::string> chainCalls;
};

// Records the hints of the objects it depends on.
class HintRecorder : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(HintRecorder, CmObject)

public:
    void update(CmObject*, int32 code) override { hints.push_back(code); }
    std::vector<int32> hints;
};

// Accepts the actions of one name.
class NameFilter : public GActionIdentifier {
public:
    explicit NameFilter(const char* name) : name(name) {}
    bool accepts(GAction* action) override { return std::strcmp(action->getName().text(), name) == 0; }

private:
    const char* name;
};

// The application object, a manual clock and a clean process-wide state.
class ActionTest : public testing::Test {
protected:
    ActionTest() {
        application = new CountingApplication;
        GActionProcessorBase::setMaxUndoSteps(-1);
    }
    ~ActionTest() override {
        FMessenger::instance()->cancelMessages(application);
        application->release();
        GActionProcessorBase::setMaxUndoSteps(-1);
        GActionProcessorBase::setMacroAction(nullptr);
        GActionProcessorBase::setMacroTarget(nullptr);
        GActionProcessorBase::setDefaultProcessor(nullptr);
    }

    // A new action named name whose handler is a new logging executor of
    // that label; the caller holds the action, the action the executor.
    GAction* makeAction(const char* name, bool undoable = true, bool fails = false) {
        auto* action = new GAction("Edit", name);
        CmOwned<LoggingExecutor> executor(new LoggingExecutor(log, name, undoable, fails));
        executor->attachToAction(action, name);
        return action;
    }

    // Performs a new action in the processor and lets go of it.
    void perform(GActionProcessorBase& processor, const char* name) {
        CmOwned<GAction> action(makeAction(name));
        processor.performAction(action.get());
    }

    ManualClock clock{1'000'000};
    ExecutorLog log;
    CountingApplication* application = nullptr;
};
