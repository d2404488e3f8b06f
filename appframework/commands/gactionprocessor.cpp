// The undo and redo stacks and the history push.
#include "commands/gactionprocessor.h"

#include "base/cmowned.h"
#include "commands/gaction.h"
#include "platform/ui/uitime.h"

CM_DEFINE_ABSTRACT_CLASS(GActionProcessor)

namespace {

GActionProcessor::HistoryDialogHook historyDialogHook = nullptr;

}  // namespace

void GActionProcessor::setHistoryDialogHook(HistoryDialogHook hook) { historyDialogHook = hook; }

GActionProcessor::GActionProcessor() {
    undoStack.setOwnership(CmContainer::kOwned);
    redoStack.setOwnership(CmContainer::kOwned);
}

GActionProcessor::~GActionProcessor() = default;

int64 GActionProcessor::nowMs() { return plat::ui::nowNs() / 1'000'000; }

void GActionProcessor::addAction(GAction* action) {
    if (!action || !action->isUndoable()) return;
    action->addRef();
    if (GAction* macro = getMacroAction()) {
        macro->addSubAction(action);
        if (!getMacroTarget()) setMacroTarget(this);
        return;
    }
    const int64 now = nowMs();
    if (tryUnite(action, now)) {
        lastAddTime = now;
        action->release();
        countChange();
        return;
    }
    lastAddTime = now;
    redoStack.removeAll();
    trimAndPush(action);
    countChange();
    if (isActive()) postUpdateEditMenus();
    notify(kHintAdded);
}

bool GActionProcessor::tryUnite(GAction* action, int64 now) {
    GAction* previous = getLastAction();
    const int64 elapsed = now - lastAddTime;
    if (!previous || elapsed < 0 || elapsed >= kUniteWindowMs) return false;
    if (!action->getHandler() || action->countSubActions(false) > 0) return false;
    const CmOwned<FMessage> message(new FMessage(GAction::kUniteActions));
    message->putObject(GAction::kActionKey, action, FMessage::kReferTo);
    message->putObject(GAction::kPrevActionKey, previous, FMessage::kReferTo);
    return action->getHandler()->receiveMessage(message.get()) == 1;
}

void GActionProcessor::trimAndPush(GAction* action) {
    const int32 limit = getMaxUndoSteps();
    if (limit != -1)
        while (!undoStack.isEmpty() && undoStack.size() >= limit) undoStack.removeAt(undoStack.size() - 1);
    if (limit == 0)
        action->release();
    else
        undoStack.push(action);
}

bool GActionProcessor::move(GAction* action, CmStack& from, CmStack& to, void (GAction::*step)(), int32 hint) {
    if (isLocked() || !action) return false;
    // Taken out without being released: the other stack takes the reference.
    from.setOwnership(CmContainer::kPointed);
    const bool found = from.remove(action);
    from.setOwnership(CmContainer::kOwned);
    if (!found) return false;
    (action->*step)();
    to.push(action);
    countChange();
    if (isActive()) postUpdateEditMenus();
    notify(hint);
    return true;
}

GAction* GActionProcessor::getLastAction() { return static_cast<GAction*>(undoStack.top()); }

GAction* GActionProcessor::getNextRedoAction() { return static_cast<GAction*>(redoStack.top()); }

bool GActionProcessor::undo() {
    if (isLocked()) return true;
    return move(getLastAction(), undoStack, redoStack, &GAction::undo, kHintUndone);
}

bool GActionProcessor::redo() {
    if (isLocked()) return true;
    return move(getNextRedoAction(), redoStack, undoStack, &GAction::redo, kHintRedone);
}

bool GActionProcessor::undoAction(GAction* action) {
    return move(action, undoStack, redoStack, &GAction::undo, kHintUndone);
}

bool GActionProcessor::redoAction(GAction* action) {
    return move(action, redoStack, undoStack, &GAction::redo, kHintRedone);
}

void GActionProcessor::clearHistory() {
    undoStack.removeAll();
    redoStack.removeAll();
    countChange();
    notify(kHintCleared);
}

bool GActionProcessor::removeActionsOfHandler(CmObject* handler) {
    bool removed = false;
    for (CmStack* stack : {&undoStack, &redoStack})
        for (GAction* entry : cmElementsOf<GAction>(*stack))
            if (entry->hasHandler(handler)) removed = stack->remove(entry) || removed;
    if (removed) {
        countChange();
        if (isActive()) reportRemoval();
    }
    return true;
}

bool GActionProcessor::removeFrom(CmStack& stack, GAction* action) {
    for (GAction* entry : cmElementsOf<GAction>(stack)) {
        if (entry == action) return stack.remove(entry);
        if (entry->removeSubAction(action)) {
            if (!entry->hasAnyHandler()) stack.remove(entry);
            return true;
        }
    }
    return false;
}

bool GActionProcessor::removeAction(GAction* action) {
    if (!action) return false;
    if (GAction* macro = getMacroAction(); macro && macro->removeSubAction(action)) return true;
    if (!removeFrom(undoStack, action) && !removeFrom(redoStack, action)) return false;
    countChange();
    if (isActive()) reportRemoval();
    return true;
}

void GActionProcessor::reportRemoval() {
    postUpdateEditMenus();
    notify(kHintChanged);
}

GAction* GActionProcessor::findIn(const CmStack& stack, GActionIdentifier& filter, bool entry) {
    for (GAction* candidate : cmElementsOf<GAction>(stack)) {
        if (filter.accepts(candidate)) return candidate;
        if (GAction* found = candidate->findSubAction(filter)) return entry ? candidate : found;
    }
    return nullptr;
}

GAction* GActionProcessor::findAction(GActionIdentifier& filter) {
    if (GAction* macro = getMacroAction())
        if (GAction* found = macro->findSubAction(filter)) return found;
    if (GAction* found = findIn(undoStack, filter, false)) return found;
    return findIn(redoStack, filter, false);
}

GAction* GActionProcessor::findHistoryEntry(GActionIdentifier& filter) {
    if (GAction* found = findIn(undoStack, filter, true)) return found;
    return findIn(redoStack, filter, true);
}

void GActionProcessor::showHistory() {
    if (undoStack.isEmpty() && redoStack.isEmpty()) return;
    if (historyDialogHook) historyDialogHook(this, &undoStack, &redoStack);
}
