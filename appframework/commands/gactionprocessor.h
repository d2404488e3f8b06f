// GActionProcessor, the undo history of a document or an editor: a stack of
// actions to undo and one to redo. A new action empties the redo stack, falls
// into the running macro when there is one, unites with the previous entry
// when its handler agrees and less than 800 ms have passed, and pushes the
// oldest entries out when the maximum number of undo steps is reached.
//
// Times are 64-bit milliseconds of the UI clock, so a unite window never
// spans a wrap of the clock, and a clock that went back unites nothing.
//
// Every operation is [main-thread].
#pragma once

#include "commands/gactionprocessorbase.h"
#include "services/cmstack.h"

class GActionProcessor : public GActionProcessorBase {
    CM_DECLARE_ABSTRACT_CLASS(GActionProcessor, GActionProcessorBase)

public:
    // Actions this close in time may unite into one entry.
    static constexpr int64 kUniteWindowMs = 800;

    // Opens the history dialog of a processor over its two stacks. The
    // dialog's unit registers it.
    using HistoryDialogHook = void (*)(GActionProcessor* processor, CmStack* undoStack, CmStack* redoStack);
    static void setHistoryDialogHook(HistoryDialogHook hook);

    GActionProcessor();
    ~GActionProcessor() override;

    void addAction(GAction* action) override;
    bool undo() override;
    bool redo() override;
    void clearHistory() override;
    bool removeActionsOfHandler(CmObject* handler) override;
    bool removeAction(GAction* action) override;
    GAction* findAction(GActionIdentifier& filter) override;
    GAction* findHistoryEntry(GActionIdentifier& filter) override;
    GAction* getLastAction() override;
    GAction* getNextRedoAction() override;

    // Undoes (redoes) an action of the undo (redo) stack wherever it lies
    // there; the entries above it keep their places. False when it is not
    // there or the processor is locked.
    bool undoAction(GAction* action);
    bool redoAction(GAction* action);

    // Opens the history dialog when either stack holds an action.
    void showHistory();

    // Top first; the stacks own their actions.
    const CmStack& getUndoStack() const { return undoStack; }
    const CmStack& getRedoStack() const { return redoStack; }

private:
    static int64 nowMs();
    bool tryUnite(GAction* action, int64 now);
    void trimAndPush(GAction* action);
    // Moves action from one stack to the other through step (undo or redo).
    bool move(GAction* action, CmStack& from, CmStack& to, void (GAction::*step)(), int32 hint);
    bool removeFrom(CmStack& stack, GAction* action);
    static GAction* findIn(const CmStack& stack, GActionIdentifier& filter, bool entry);
    void reportRemoval();

    CmStack undoStack;
    CmStack redoStack;
    int64 lastAddTime = 0;
};
