// GMacroExecutor, an executor made of executors, performed in order and
// undone last first. A child that fails takes back what its earlier siblings
// did; children whose changes cannot be undone are dropped once performed.
//
// Every operation is [main-thread].
#pragma once

#include "base/cmdlinkedlist.h"
#include "commands/gexecutor.h"

#include <vector>

class GMacroExecutor : public GExecutor {
    CM_DECLARE_CLASS(GMacroExecutor, GExecutor)

public:
    // Descriptions of more children than this end in "...".
    static constexpr int32 kMaxDescriptions = 10;

    GMacroExecutor() { children.setOwnership(CmContainer::kOwned); }
    // Turns the action's executor, when it is done, into the first child of
    // this macro, which then takes its place in the action (under "Executor"
    // and as handler, with a reference of the action's own). The creator
    // keeps its reference either way.
    explicit GMacroExecutor(GAction* action);
    // State, flags and clones of the children.
    GMacroExecutor(const GMacroExecutor& other) = default;

    // The children's descriptions joined by ", ".
    bool getDescription(Orvanta::String& out) override;
    // True when this macro or any child is of that type.
    bool isOfType(const char* className) const override;
    void perform() override;
    void undo() override;
    void redo() override;
    // Pairwise with a macro of as many children, each pair of one class. All
    // pairs unite or nothing changes.
    bool unite(GExecutor* next) override;
    // On this macro and every child.
    void setState(int16 newState) override;

    // Takes over the caller's reference.
    void addExecutor(GExecutor* executor);
    // Only while this macro is done: performs the executor and keeps it when
    // it is undoable (else releases it). Takes over the caller's reference;
    // in any other state the executor is released unperformed.
    void performAndAdd(GExecutor* executor);
    // Releases it when it is a direct child; otherwise asks the children of
    // this class. Answers whether it was found.
    bool removeExecutor(GExecutor* executor);
    int32 countExecutors() const { return children.size(); }
    std::vector<GExecutor*> getExecutors() const;

private:
    // Undoes the children before the failed one, last first.
    void rollBack(const std::vector<GExecutor*>& performed);

    CmDLinkedList children;  // owning, in performing order
};
