// GFilteredActionProcessor, a view of another processor's history that shows
// only the actions its identifier accepts: undo takes the newest accepted
// action even when newer ones that are not accepted lie above it (they keep
// their places). New actions go to the watched processor.
//
// Every operation is [main-thread].
#pragma once

#include "commands/gactionprocessorbase.h"

#include <memory>

class GActionIdentifier;

class GFilteredActionProcessor : public GActionProcessorBase {
    CM_DECLARE_ABSTRACT_CLASS(GFilteredActionProcessor, GActionProcessorBase)

public:
    // Holds a reference to processor and owns filter.
    GFilteredActionProcessor(GActionProcessorBase* processor, std::unique_ptr<GActionIdentifier> filter);
    ~GFilteredActionProcessor() override;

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
    // Passes on the watched processor's reports.
    void update(CmObject* changedObject, int32 code) override;

    GActionProcessorBase* getProcessor() const { return processor; }

private:
    bool takeBack(bool undoSide);
    GAction* firstAccepted(bool undoSide);

    GActionProcessorBase* processor;
    std::unique_ptr<GActionIdentifier> filter;
    bool skipNextNotification = false;
};
