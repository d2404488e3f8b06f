// GActionProcessorBase, the common ground of the undo histories: the active
// flag (only the active processor refreshes the Edit menu), the lock count,
// the state counter and the notification switch, and the process-wide state
// of recording: the default processor, the running macro's action and its
// target, and the maximum number of undo steps.
//
// Every processor tells its dependants of its changes through CmObject::changed
// with the hints below, and asks the application object to refresh the Edit
// menu by posting one unique "UpdateEditMenus".
//
// Every operation is [main-thread].
#pragma once

#include "base/cmobject.h"

class GAction;
class GActionIdentifier;
class GActionProcessorBase;

// Told when a processor goes, so that the application stops using it as its
// current processor. The application object registers itself.
class IActionProcessorHolder {
public:
    virtual ~IActionProcessorHolder() = default;
    virtual void actionProcessorDestroyed(GActionProcessorBase* processor) = 0;
};

class GActionProcessorBase : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(GActionProcessorBase, CmObject)

public:
    // Hints of the change reports.
    static constexpr int32 kHintChanged = 1;
    static constexpr int32 kHintAdded = 1000;
    static constexpr int32 kHintUndone = 1001;
    static constexpr int32 kHintRedone = 1002;
    static constexpr int32 kHintCleared = 1003;
    static constexpr const char* kUpdateEditMenus = "UpdateEditMenus";
    static constexpr uint32 kActiveFlag = 0x1;

    GActionProcessorBase() = default;
    GActionProcessorBase(const GActionProcessorBase&) = delete;
    GActionProcessorBase& operator=(const GActionProcessorBase&) = delete;
    // Withdraws the messages posted to it and lets the holder and the macro
    // recording forget it.
    ~GActionProcessorBase() override;

    // Executes the action, then addAction.
    virtual void performAction(GAction* action);
    // The base records nothing.
    virtual void addAction(GAction* action);
    // Both answer whether something was done (a locked processor answers true).
    virtual bool undo();
    virtual bool redo();
    virtual void clearHistory();
    // Removes every history entry whose tree has the handler; answers true.
    virtual bool removeActionsOfHandler(CmObject* handler);
    virtual bool removeAction(GAction* action);
    // The first action (or sub-action) the filter accepts.
    virtual GAction* findAction(GActionIdentifier& filter);
    // The history entry whose tree holds the first accepted action.
    virtual GAction* findHistoryEntry(GActionIdentifier& filter);
    virtual GAction* getLastAction();
    virtual GAction* getNextRedoAction();
    // Counts: on adds one, off takes one away.
    virtual void lock(bool on);
    virtual bool isLocked() const;
    virtual void setActive(bool on, bool notify);

    bool isActive() const { return (flags & kActiveFlag) != 0; }
    int32 getLockCount() const { return lockCount; }

    // Changes with every recorded, undone, redone or removed action and with
    // every clearing of the history.
    int32 getState() const { return state; }
    // Off silences the change reports and the Edit-menu requests; with
    // announceLater, switching back on reports one change (hint 1) when any
    // happened meanwhile.
    void setNotifying(bool on, bool announceLater);
    bool isNotifying() const { return notifying; }

    // ---- process-wide state ---------------------------------------------------------
    // Where actions go when a combined processor has none of its own; not owned.
    static GActionProcessorBase* getDefaultProcessor();
    static void setDefaultProcessor(GActionProcessorBase* processor);
    // The action a running macro collects in (null when none runs); not owned.
    static GAction* getMacroAction();
    static void setMacroAction(GAction* action);
    // The processor that takes the macro's action when it ends; not owned.
    static GActionProcessorBase* getMacroTarget();
    static void setMacroTarget(GActionProcessorBase* processor);
    // -1 unlimited, 0 nothing is recorded, N at most N entries.
    static int32 getMaxUndoSteps();
    static void setMaxUndoSteps(int32 steps);
    static void setHolder(IActionProcessorHolder* holder);

protected:
    // The change report and the state counter, both subject to the switch.
    void notify(int32 hint);
    void countChange() { ++state; }
    // Posts "UpdateEditMenus" to the application object unless one waits.
    void postUpdateEditMenus();
    void setActiveFlag(bool on);

private:
    uint32 flags = kActiveFlag;
    int32 lockCount = 0;
    int32 state = 0;
    bool notifying = true;
    bool announceLater = false;
    bool changedWhileSilent = false;
};
