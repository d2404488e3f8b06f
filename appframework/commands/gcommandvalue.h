// GCommandValue, a two-state value whose target is a command: a control
// bound to it fires the command. The command is the manager's, which keeps
// its commands for the life of the program; the value does not own it.
#pragma once

#include "services/uvalue.h"

class GCommand;

class GCommandValue : public UValue {
    CM_DECLARE_CLASS(GCommandValue, UValue)

public:
    // Null: a value without target.
    explicit GCommandValue(GCommand* command = nullptr);
    // The command the manager knows by these names, if any.
    GCommandValue(const char* category, const char* name);
    GCommandValue(const GCommandValue& other) = default;

    // The target when it is a command.
    GCommand* getCommand() const;
};
