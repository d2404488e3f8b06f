// The undoable edits of a GTree: inserting, removing and moving an entry, and
// a group of such edits done and undone as one step. A command rides in a
// GAction (under "TreeCommand", as the action's handler) through an action
// processor, which performs it and keeps it in its history when it stays
// undoable; "Undo" and "Redo" then drive it.
//
// A command retains its tree and every entry and object it points at, so
// that a history may outlive the browser that made the tree. An edit that
// the tree or its informer refuses marks the command failed: it leaves the
// history, and its undo and redo do nothing.
//
// Every change a command makes is announced to the tree's dependants with a
// deferred change (code 1).
//
// Every operation is [main-thread].
#pragma once

#include "base/cmlinkedlist.h"
#include "base/cmowned.h"
#include "base/fstring.h"

class GAction;
class GActionProcessorBase;
class GTree;
class GTreeEntry;

class GTreeCommand : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(GTreeCommand, CmObject)

public:
    enum State : uint16 { kCreated = 0, kPerformed = 1, kUndone = 2 };
    enum Flags : uint16 { kUndoable = 0x1, kForced = 0x2, kFailed = 0x4 };
    static constexpr const char* kTreeCommandKey = "TreeCommand";
    static constexpr const char* kTestAffected = "TestAffected";
    static constexpr const char* kObjectKey = "Object";

    // Retains the tree; the processor is the default one.
    GTreeCommand(GTree* tree = nullptr, bool force = false);
    GTreeCommand(const GTreeCommand&) = delete;
    GTreeCommand& operator=(const GTreeCommand&) = delete;
    ~GTreeCommand() override;

    virtual void perform() = 0;
    virtual void undo() = 0;
    virtual bool isAffectedBy(CmObject* object) = 0;
    virtual void redo() { perform(); }

    // "Execute", "Undo", "Redo" (with the action under "Action") and "TestAffected".
    int32 receiveMessage(FMessage* message) override;

    // Fills action (a new "Edit"/"Command" one when null) with a reference to
    // this command and the title, and makes the command its handler.
    GAction* createAction(const char* title, GAction* action);
    // Through a new action in processor (which then becomes the command's),
    // else in the command's own; nothing without a processor.
    void execute(const char* title, GActionProcessorBase* processor = nullptr);
    void executeInAction(GAction* action, const char* title, GActionProcessorBase* processor = nullptr);

    GTree* getTree() const { return tree.get(); }
    uint16 getState() const { return state; }
    void setState(uint16 value) { state = value; }
    uint16 getFlags() const { return flags; }
    bool isUndoable() const { return (flags & kUndoable) != 0; }
    bool hasFailed() const { return (flags & kFailed) != 0; }
    GActionProcessorBase* getProcessor() const { return processor; }

protected:
    void setFlag(uint16 flag, bool on) { flags = on ? uint16(flags | flag) : uint16(flags & ~flag); }
    // Content read from the informer is read again from the model: edits of
    // it stay out of the history unless forced.
    void leaveHistoryUnderTransient(const GTreeEntry* parent);
    void announce();
    // Puts an entry the command holds under parent (the list takes a reference of its own).
    bool addHeldEntry(GTreeEntry* parent, GTreeEntry* entry);

    CmOwned<GTree> tree;

private:
    uint16 state = kCreated;
    uint16 flags = kUndoable;
    GActionProcessorBase* processor;
};

class GTreeInsertCommand : public GTreeCommand {
    CM_CLASS_IDENTITY(GTreeInsertCommand, GTreeCommand)
    CM_CLASS_OWN_RECORD
    CM_CLASS_NO_CLONE(GTreeInsertCommand)

public:
    GTreeInsertCommand() = default;
    // object: the object of a new entry, or an entry to insert as it is.
    // The command retains parent and object; callers keep their own references.
    GTreeInsertCommand(GTree* tree, GTreeEntry* parent, CmObject* object, const char* title, bool force);

    void perform() override;
    void undo() override;
    void redo() override;
    bool isAffectedBy(CmObject* candidate) override;

    GTreeEntry* getEntry() const { return entry.get(); }

private:
    CmOwned<GTreeEntry> parent;
    CmOwned<GTreeEntry> entry;
    CmOwned<CmObject> object;
    FString title;
};

class GTreeRemoveCommand : public GTreeCommand {
    CM_CLASS_IDENTITY(GTreeRemoveCommand, GTreeCommand)
    CM_CLASS_OWN_RECORD
    CM_CLASS_NO_CLONE(GTreeRemoveCommand)

public:
    GTreeRemoveCommand() = default;
    GTreeRemoveCommand(GTree* tree, GTreeEntry* entry, bool force);

    void perform() override;
    void undo() override;
    bool isAffectedBy(CmObject* candidate) override;

private:
    CmOwned<GTreeEntry> entry;
    CmOwned<GTreeEntry> parent;
};

class GTreeMoveCommand : public GTreeCommand {
    CM_CLASS_IDENTITY(GTreeMoveCommand, GTreeCommand)
    CM_CLASS_OWN_RECORD
    CM_CLASS_NO_CLONE(GTreeMoveCommand)

public:
    GTreeMoveCommand() = default;
    GTreeMoveCommand(GTree* tree, GTreeEntry* entry, GTreeEntry* target, bool force);

    // Moves the entry to the target; the target then names the parent it came from.
    void perform() override;
    void undo() override { perform(); }
    bool isAffectedBy(CmObject* candidate) override;

    GTreeEntry* getTarget() const { return target.get(); }

private:
    CmOwned<GTreeEntry> entry;
    CmOwned<GTreeEntry> target;
};

class GTreeMacroCommand : public GTreeCommand {
    CM_CLASS_IDENTITY(GTreeMacroCommand, GTreeCommand)
    CM_CLASS_OWN_RECORD
    CM_CLASS_NO_CLONE(GTreeMacroCommand)

public:
    GTreeMacroCommand() : GTreeMacroCommand(nullptr) {}
    explicit GTreeMacroCommand(GTree* tree);

    // Takes over the caller's reference.
    void addCommand(GTreeCommand* command);
    int32 countCommands() const { return commands.size(); }

    void perform() override;
    void undo() override;
    void redo() override;
    bool isAffectedBy(CmObject* candidate) override;

private:
    CmLinkedList commands;  // owning
};
