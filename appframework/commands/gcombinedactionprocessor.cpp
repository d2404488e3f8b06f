// The combined undo order over several processors.
#include "commands/gcombinedactionprocessor.h"

#include "commands/gaction.h"


CM_DEFINE_ABSTRACT_CLASS(GCombinedActionProcessor)

GCombinedActionProcessor::GCombinedActionProcessor() { members.setOwnership(CmContainer::kRetained); }

GCombinedActionProcessor::~GCombinedActionProcessor() {
    forEachMember([this](GActionProcessorBase* member) {
        member->removeDependent(this);
        return false;
    });
    members.removeAll();
}

// visit answers true to stop.
template <class Visit>
void GCombinedActionProcessor::forEachMember(Visit visit) const {
    for (GActionProcessorBase* member : cmElementsOf<GActionProcessorBase>(members))
        if (visit(member)) return;
}

void GCombinedActionProcessor::addProcessor(GActionProcessorBase* processor) {
    if (!processor) return;
    processor->addDependent(this);
    members.add(processor);
}

GActionProcessorBase* GCombinedActionProcessor::topOf(const CmStack& order) const {
    return static_cast<GActionProcessorBase*>(order.top());
}

void GCombinedActionProcessor::addAction(GAction* action) {
    if (!getMacroTarget() && mainProcessor) setMacroTarget(mainProcessor);
    GActionProcessorBase* target = mainProcessor ? mainProcessor : getDefaultProcessor();
    if (target) target->addAction(action);
}

bool GCombinedActionProcessor::undo() {
    GActionProcessorBase* member = topOf(undoOrder);
    return member && member->undo();
}

bool GCombinedActionProcessor::redo() {
    GActionProcessorBase* member = topOf(redoOrder);
    return member && member->redo();
}

void GCombinedActionProcessor::clearHistory() {
    forEachMember([](GActionProcessorBase* member) {
        member->clearHistory();
        return false;
    });
    undoOrder.removeAll();
    redoOrder.removeAll();
}

bool GCombinedActionProcessor::removeActionsOfHandler(CmObject* handler) {
    bool any = false;
    forEachMember([&](GActionProcessorBase* member) {
        any = member->removeActionsOfHandler(handler) || any;
        return false;
    });
    return any;
}

bool GCombinedActionProcessor::removeAction(GAction* action) {
    bool found = false;
    forEachMember([&](GActionProcessorBase* member) { return found = member->removeAction(action); });
    return found;
}

GAction* GCombinedActionProcessor::findAction(GActionIdentifier& filter) {
    GAction* found = nullptr;
    forEachMember([&](GActionProcessorBase* member) { return (found = member->findAction(filter)) != nullptr; });
    return found;
}

GAction* GCombinedActionProcessor::findHistoryEntry(GActionIdentifier& filter) {
    GAction* found = nullptr;
    forEachMember(
        [&](GActionProcessorBase* member) { return (found = member->findHistoryEntry(filter)) != nullptr; });
    return found;
}

GAction* GCombinedActionProcessor::getLastAction() {
    GActionProcessorBase* member = topOf(undoOrder);
    return member ? member->getLastAction() : nullptr;
}

GAction* GCombinedActionProcessor::getNextRedoAction() {
    GActionProcessorBase* member = topOf(redoOrder);
    return member ? member->getNextRedoAction() : nullptr;
}

void GCombinedActionProcessor::lock(bool on) {
    forEachMember([on](GActionProcessorBase* member) {
        member->lock(on);
        return false;
    });
}

bool GCombinedActionProcessor::isLocked() const {
    bool locked = false;
    forEachMember([&](GActionProcessorBase* member) { return locked = member->isLocked(); });
    return locked;
}

void GCombinedActionProcessor::setActive(bool on, bool notifyNow) {
    forEachMember([&](GActionProcessorBase* member) {
        member->setActive(on, notifyNow);
        return false;
    });
    GActionProcessorBase::setActive(on, notifyNow);
}

void GCombinedActionProcessor::update(CmObject* changedObject, int32 code) {
    if (!changedObject || !changedObject->isTypeOf(GActionProcessorBase::kClassName)) return;
    auto* member = static_cast<GActionProcessorBase*>(changedObject);
    switch (code) {
    case kHintAdded:
        redoOrder.removeAll();
        undoOrder.push(member);
        postUpdateEditMenus();
        return;
    case kHintUndone:
        redoOrder.push(member);
        undoOrder.remove(member);
        break;
    case kHintRedone:
        undoOrder.push(member);
        redoOrder.remove(member);
        break;
    case kHintCleared:
        while (undoOrder.remove(member)) {
        }
        while (redoOrder.remove(member)) {
        }
        break;
    default:
        return;
    }
    if (isActive()) postUpdateEditMenus();
}
