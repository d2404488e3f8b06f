// GCombinedActionProcessor, one undo order over the histories of several
// processors: it remembers which member holds each undoable and each redoable
// step, so undo and redo reach the member with the most recent one. New
// actions go to the main processor, else to the default processor.
//
// Every operation is [main-thread].
#pragma once

#include "base/cmlinkedlist.h"
#include "commands/gactionprocessorbase.h"
#include "services/cmstack.h"

class GCombinedActionProcessor : public GActionProcessorBase {
    CM_DECLARE_ABSTRACT_CLASS(GCombinedActionProcessor, GActionProcessorBase)

public:
    GCombinedActionProcessor();
    ~GCombinedActionProcessor() override;

    // Retains the member and listens to it.
    void addProcessor(GActionProcessorBase* processor);
    // Not owned; null sends new actions to the default processor.
    void setMainProcessor(GActionProcessorBase* processor) { mainProcessor = processor; }
    GActionProcessorBase* getMainProcessor() const { return mainProcessor; }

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
    void lock(bool on) override;
    bool isLocked() const override;
    void setActive(bool on, bool notify) override;
    // Keeps the two orders in step with the members' reports.
    void update(CmObject* changedObject, int32 code) override;

    // Top first; the members that hold the undoable (redoable) steps.
    const CmStack& getUndoOrder() const { return undoOrder; }
    const CmStack& getRedoOrder() const { return redoOrder; }

private:
    template <class Visit>
    void forEachMember(Visit visit) const;
    GActionProcessorBase* topOf(const CmStack& order) const;

    CmLinkedList members;  // retained
    CmStack undoOrder;     // not owning
    CmStack redoOrder;     // not owning
    GActionProcessorBase* mainProcessor = nullptr;
};
