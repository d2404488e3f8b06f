// The filtered view of a history.
#include "commands/gfilteredactionprocessor.h"

#include "commands/gaction.h"
#include "commands/gactionprocessor.h"

CM_DEFINE_ABSTRACT_CLASS(GFilteredActionProcessor)

namespace {

GActionProcessor* historyOf(GActionProcessorBase* processor) {
    return processor && processor->isTypeOf(GActionProcessor::kClassName) ? static_cast<GActionProcessor*>(processor)
                                                                           : nullptr;
}

}  // namespace

GFilteredActionProcessor::GFilteredActionProcessor(GActionProcessorBase* processor,
                                                   std::unique_ptr<GActionIdentifier> filter)
    : processor(processor), filter(std::move(filter)) {
    if (processor) {
        processor->addRef();
        processor->addDependent(this);
    }
}

GFilteredActionProcessor::~GFilteredActionProcessor() {
    if (processor) {
        processor->removeDependent(this);
        processor->release();
    }
}

void GFilteredActionProcessor::addAction(GAction* action) {
    if (!processor) return;
    if (!getMacroTarget()) setMacroTarget(processor);
    processor->addAction(action);
    postUpdateEditMenus();
}

GAction* GFilteredActionProcessor::firstAccepted(bool undoSide) {
    GActionProcessor* history = historyOf(processor);
    if (!history || !filter) return nullptr;
    const CmStack& stack = undoSide ? history->getUndoStack() : history->getRedoStack();
    for (GAction* action : cmElementsOf<GAction>(stack))
        if (filter->accepts(action)) return action;
    return nullptr;
}

GAction* GFilteredActionProcessor::getLastAction() { return firstAccepted(true); }

GAction* GFilteredActionProcessor::getNextRedoAction() { return firstAccepted(false); }

bool GFilteredActionProcessor::takeBack(bool undoSide) {
    if (isLocked()) return true;
    GAction* action = firstAccepted(undoSide);
    if (!action) return false;
    GActionProcessor* history = historyOf(processor);
    // The watched processor's own report of this step is not passed on;
    // this processor reports it itself.
    skipNextNotification = history->isNotifying();
    const bool done = undoSide ? history->undoAction(action) : history->redoAction(action);
    if (!done) {
        skipNextNotification = false;
        return false;
    }
    postUpdateEditMenus();
    notify(undoSide ? kHintUndone : kHintRedone);
    return true;
}

bool GFilteredActionProcessor::undo() { return takeBack(true); }

bool GFilteredActionProcessor::redo() { return takeBack(false); }

void GFilteredActionProcessor::clearHistory() {
    if (processor) processor->clearHistory();
}

bool GFilteredActionProcessor::removeActionsOfHandler(CmObject* handler) {
    return processor && processor->removeActionsOfHandler(handler);
}

bool GFilteredActionProcessor::removeAction(GAction* action) { return processor && processor->removeAction(action); }

GAction* GFilteredActionProcessor::findAction(GActionIdentifier& identifier) {
    return processor ? processor->findAction(identifier) : nullptr;
}

GAction* GFilteredActionProcessor::findHistoryEntry(GActionIdentifier& identifier) {
    return processor ? processor->findHistoryEntry(identifier) : nullptr;
}

void GFilteredActionProcessor::lock(bool on) {
    if (processor) processor->lock(on);
}

bool GFilteredActionProcessor::isLocked() const { return processor && processor->isLocked(); }

void GFilteredActionProcessor::setActive(bool on, bool notifyNow) {
    if (processor) processor->setActive(on, notifyNow);
    GActionProcessorBase::setActive(on, notifyNow);
}

void GFilteredActionProcessor::update(CmObject* changedObject, int32 code) {
    if (changedObject != processor) return;
    if (skipNextNotification) {
        skipNextNotification = false;
        return;
    }
    if (code == -1 || !isActive()) return;
    postUpdateEditMenus();
    notify(code);
}
