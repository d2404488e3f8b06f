// The processors' common behaviour and the process-wide recording state.
#include "commands/gactionprocessorbase.h"

#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "commands/gaction.h"
#include "commands/gapplication.h"

CM_DEFINE_ABSTRACT_CLASS(GActionProcessorBase)

namespace {

GActionProcessorBase* defaultProcessor = nullptr;
GAction* macroAction = nullptr;
GActionProcessorBase* macroTarget = nullptr;
int32 maxUndoSteps = -1;
IActionProcessorHolder* holder = nullptr;

}  // namespace

GActionProcessorBase::~GActionProcessorBase() {
    if (FMessenger* messenger = FMessenger::instance()) messenger->cancelMessages(this);
    if (holder && defaultProcessor != this) holder->actionProcessorDestroyed(this);
    if (defaultProcessor == this) defaultProcessor = nullptr;
    if (macroTarget == this) macroTarget = nullptr;
}

void GActionProcessorBase::performAction(GAction* action) {
    if (!action) return;
    action->execute();
    addAction(action);
}

void GActionProcessorBase::addAction(GAction*) {}

bool GActionProcessorBase::undo() { return false; }

bool GActionProcessorBase::redo() { return false; }

void GActionProcessorBase::clearHistory() {}

bool GActionProcessorBase::removeActionsOfHandler(CmObject*) { return false; }

bool GActionProcessorBase::removeAction(GAction*) { return false; }

GAction* GActionProcessorBase::findAction(GActionIdentifier&) { return nullptr; }

GAction* GActionProcessorBase::findHistoryEntry(GActionIdentifier&) { return nullptr; }

GAction* GActionProcessorBase::getLastAction() { return nullptr; }

GAction* GActionProcessorBase::getNextRedoAction() { return nullptr; }

void GActionProcessorBase::lock(bool on) {
    const int32 before = lockCount;
    lockCount += on ? 1 : -1;
    if ((before == 0 && lockCount == 1) || (before == 1 && lockCount == 0)) postUpdateEditMenus();
}

bool GActionProcessorBase::isLocked() const { return lockCount > 0; }

void GActionProcessorBase::setActive(bool on, bool notifyNow) {
    if (isActive() == on) return;
    setActiveFlag(on);
    if (!on) return;
    if (notifyNow) postUpdateEditMenus();
    notify(kHintChanged);
}

void GActionProcessorBase::setActiveFlag(bool on) {
    if (on)
        flags |= kActiveFlag;
    else
        flags &= ~kActiveFlag;
}

void GActionProcessorBase::setNotifying(bool on, bool later) {
    if (on == notifying) return;
    notifying = on;
    if (!on) {
        announceLater = later;
        changedWhileSilent = false;
        return;
    }
    if (announceLater && changedWhileSilent) {
        postUpdateEditMenus();
        notify(kHintChanged);
    }
    announceLater = changedWhileSilent = false;
}

void GActionProcessorBase::notify(int32 hint) {
    if (notifying)
        changed(hint);
    else
        changedWhileSilent = true;
}

void GActionProcessorBase::postUpdateEditMenus() {
    if (!notifying) {
        changedWhileSilent = true;
        return;
    }
    FMessenger* messenger = FMessenger::instance();
    GApplication* application = GApplication::getInstance();
    if (messenger && application) messenger->postMessage(application, new FMessage(kUpdateEditMenus), true);
}

// ---- process-wide state -----------------------------------------------------------------

GActionProcessorBase* GActionProcessorBase::getDefaultProcessor() { return defaultProcessor; }

void GActionProcessorBase::setDefaultProcessor(GActionProcessorBase* processor) { defaultProcessor = processor; }

GAction* GActionProcessorBase::getMacroAction() { return macroAction; }

void GActionProcessorBase::setMacroAction(GAction* action) { macroAction = action; }

GActionProcessorBase* GActionProcessorBase::getMacroTarget() { return macroTarget; }

void GActionProcessorBase::setMacroTarget(GActionProcessorBase* processor) { macroTarget = processor; }

int32 GActionProcessorBase::getMaxUndoSteps() { return maxUndoSteps; }

void GActionProcessorBase::setMaxUndoSteps(int32 steps) { maxUndoSteps = steps < -1 ? -1 : steps; }

void GActionProcessorBase::setHolder(IActionProcessorHolder* newHolder) { holder = newHolder; }
