// GMacroCommand, a user-defined command in the category "Macro" that fires
// a list of other commands in order. The undoable actions its steps produce
// are collected into one action, so one undo takes back the whole macro.
// Macros work only while the command manager has them switched on; the
// program leaves them off. Main thread only.
#pragma once

#include "commands/gcommand.h"

#include <vector>

class GMacroCommand : public GCommand {
    CM_DECLARE_CLASS(GMacroCommand, GCommand)

public:
    static constexpr const char* kCategory = "Macro";

    GMacroCommand() : GCommand(kCategory, "", nullptr) {}
    GMacroCommand(const char* name, const char* title) : GCommand(kCategory, name, title) {}
    GMacroCommand(const char* name, const UKeyCode& key) : GCommand(kCategory, name, key) {}

    // Runs the steps; nothing while a window is up in the desktop's first plane.
    int32 fire(int32 key) override;
    // False without steps; otherwise whether the first step can fire.
    bool canFire(FMessage* menuMessage) override;

    // Steps are not owned: the commands belong to their categories.
    void addStep(GCommand* command);
    // Before index (0 prepends, the count appends); false out of range.
    bool insertStep(GCommand* command, int32 index);
    // Fetches or makes the command through the manager; null when it cannot be made.
    GCommand* addStepByName(const char* category, const char* name, const char* title);
    // The first step that is this command.
    bool removeStep(GCommand* command);
    bool removeStepAt(int32 index);
    bool removeStepByName(const char* category, const char* name);
    int32 getStepCount() const { return int32(steps.size()); }
    GCommand* getStepAt(int32 index) const;

    // Undo and Redo cannot be steps.
    static bool isAllowedAsStep(const char* category, const char* name);

private:
    std::vector<GCommand*> steps;
};
