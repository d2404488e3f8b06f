// GExecutor, the undoable change behind an action: it performs one change,
// undoes and redoes it, describes itself for menus and history lists, and
// may absorb a following change of its own class so that a burst of small
// edits becomes one history entry. It reaches the history as the handler of
// a GAction that holds it under "Executor"; the action's messages "Execute",
// "Undo", "Redo", "UniteActions" and "Get Action Description" drive it.
//
// Every operation is [main-thread].
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"

class GAction;
class GActionProcessorBase;

class GExecutor : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(GExecutor, CmObject)

public:
    enum State : int16 { kNew = 0, kDone = 1, kUndone = 2 };
    static constexpr uint16 kUndoableFlag = 0x2;
    static constexpr uint16 kFailedFlag = 0x4;
    static constexpr uint16 kInitialFlags = 0x3;

    GExecutor() = default;
    GExecutor(const GExecutor& other) : CmObject(other), state(other.state), flags(other.flags) {}
    GExecutor& operator=(const GExecutor&) = delete;

    // False: no description.
    virtual bool getDescription(Orvanta::String& out);
    // The class test of CmObject.
    virtual bool isOfType(const char* className) const;
    // A concrete executor that cannot complete its change sets kFailedFlag.
    virtual void perform() = 0;
    virtual void undo() = 0;
    virtual void redo() { perform(); }
    // Absorbs next (of this very class) into this change; false by default.
    virtual bool unite(GExecutor* next);
    virtual void setState(int16 newState) { state = newState; }

    int32 receiveMessage(FMessage* message) override;

    int16 getState() const { return state; }
    uint16 getFlags() const { return flags; }
    bool isUndoable() const { return (flags & kUndoableFlag) != 0; }
    bool hasFailed() const { return (flags & kFailedFlag) != 0; }
    void setUndoable(bool on) { setFlag(kUndoableFlag, on); }
    void setFailed(bool on) { setFlag(kFailedFlag, on); }

    // The action keeps a reference under "Executor" (replacing an earlier
    // one), takes the title and has this executor as its handler.
    void attachToAction(GAction* action, const char* title);
    // Performs through a new action ("Edit", "Command") in the processor.
    void performIn(const char* title, GActionProcessorBase* processor);
    void performInAction(GAction* action, const char* title, GActionProcessorBase* processor);
    // Records a change already made, without performing it again.
    void recordPerformed(const char* title, GActionProcessorBase* processor);
    // Performs outside any history.
    void execute();
    // Undoes a done change; false in any other state.
    bool undoIfDone();

    // The executor an action holds under "Executor"; null when none.
    static GExecutor* ofAction(const GAction* action);

protected:
    void setFlag(uint16 flag, bool on) { flags = on ? uint16(flags | flag) : uint16(flags & ~flag); }

private:
    int32 uniteWithPrevious(FMessage* message);
    static int32 describeInto(GExecutor* executor, FMessage* message);

    int16 state = kNew;
    uint16 flags = kInitialFlags;
};
