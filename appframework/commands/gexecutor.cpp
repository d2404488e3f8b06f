// The executor's side of the action protocol and its ways into a history.
#include "commands/gexecutor.h"

#include "base/cmowned.h"
#include "base/cmstring.h"
#include "base/fmessage.h"
#include "commands/gaction.h"
#include "commands/gactionprocessorbase.h"

#include <cstring>

CM_DEFINE_ABSTRACT_CLASS(GExecutor)

namespace {

constexpr const char* kCategory = "Edit";
constexpr const char* kName = "Command";

GAction* actionIn(FMessage* message) {
    CmObject* object = message->getCmObject(GAction::kActionKey);
    return object && object->isTypeOf(GAction::kClassName) ? static_cast<GAction*>(object) : nullptr;
}

}  // namespace

bool GExecutor::getDescription(Orvanta::String&) { return false; }

bool GExecutor::isOfType(const char* className) const { return isTypeOf(className); }

bool GExecutor::unite(GExecutor*) { return false; }

GExecutor* GExecutor::ofAction(const GAction* action) {
    CmObject* object = action ? action->getObject(GAction::kExecutorKey) : nullptr;
    return object && object->isTypeOf(kClassName) ? static_cast<GExecutor*>(object) : nullptr;
}

int32 GExecutor::receiveMessage(FMessage* message) {
    if (!message) return 0;
    if (message->hasId(GAction::kExecute)) {
        perform();
        if (isUndoable())
            if (GAction* action = actionIn(message)) action->setUndoable(1);
        setState(kDone);
        return 1;
    }
    if (message->hasId(GAction::kUndo)) {
        undo();
        setState(kUndone);
        return 1;
    }
    if (message->hasId(GAction::kRedo)) {
        redo();
        setState(kDone);
        return 1;
    }
    if (message->hasId(GAction::kUniteActions)) return uniteWithPrevious(message);
    if (message->hasId(GAction::kGetDescription)) return describeInto(this, message);
    return 0;
}

int32 GExecutor::uniteWithPrevious(FMessage* message) {
    CmObject* previousAction = message->getCmObject(GAction::kPrevActionKey);
    if (!previousAction || !previousAction->isTypeOf(GAction::kClassName)) return 0;
    GExecutor* previous = ofAction(static_cast<GAction*>(previousAction));
    if (!previous || previous == this || std::strcmp(previous->getClassName(), getClassName()) != 0) return 0;
    return previous->unite(this) ? 1 : 0;
}

int32 GExecutor::describeInto(GExecutor* executor, FMessage* message) {
    CmObject* object = message->getCmObject(GAction::kStringKey);
    if (!object || !object->isTypeOf(CmString::kClassName)) return -1;
    return executor->getDescription(*static_cast<CmString*>(object)) ? 1 : -1;
}

void GExecutor::attachToAction(GAction* action, const char* title) {
    if (!action) return;
    addRef();
    action->setObject(GAction::kExecutorKey, this, true);
    action->setTitle(title);
    action->setHandler(this);
}

void GExecutor::performIn(const char* title, GActionProcessorBase* processor) {
    CmOwned<GAction> action(new GAction(kCategory, kName));
    performInAction(action.get(), title, processor);
}

void GExecutor::performInAction(GAction* action, const char* title, GActionProcessorBase* processor) {
    attachToAction(action, title);
    if (processor) processor->performAction(action);
}

void GExecutor::recordPerformed(const char* title, GActionProcessorBase* processor) {
    CmOwned<GAction> action(new GAction(kCategory, kName));
    attachToAction(action.get(), title);
    action->setUndoable(1);
    setState(kDone);
    if (processor) processor->addAction(action.get());
}

void GExecutor::execute() {
    setState(kNew);
    perform();
    setState(kDone);
}

bool GExecutor::undoIfDone() {
    if (state != kDone) return false;
    undo();
    setState(kUndone);
    return true;
}
