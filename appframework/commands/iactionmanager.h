// The command system as plug-ins see it: the action manager they register
// commands and handlers with, and the handlers they offer back. Texts handed
// out belong to the manager and stay valid until the command or category
// goes. Every operation is [main-thread] except fireCommand, which is
// [thread-safe] (it posts to the main thread).
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IActionHandler : public FUnknown {
public:
    static constexpr FUID iid{0x9FC17BEB, 0x3A514077, 0xA25A7726, 0xD3D3D711};

    // 0 done (or possible, with checkOnly), 4 known but refused, anything
    // else not handled.
    virtual tresult interpret(const char* category, const char* name, bool checkOnly) = 0;

protected:
    ~IActionHandler() = default;
};

class IEditorActionHandler : public FUnknown {
public:
    static constexpr FUID iid{0x6B9BCBD8, 0xB24F4DFA, 0xA50E2FB9, 0xEC5D18F7};

    // 0 when the handler's editor takes the action.
    virtual tresult canInterpret(const char* category, const char* name) = 0;

protected:
    ~IEditorActionHandler() = default;
};

// Answers are result codes (0 ok, 1 false, 2 invalid argument, 4 internal
// error) unless stated otherwise.
class IActionManager : public FUnknown {
public:
    static constexpr FUID iid{0x762F3F61, 0x11D14115, 0x92F97AC6, 0xF239460F};

    // The command is made when missing and can no longer be disabled.
    virtual tresult addCommand(const char* category, const char* name) = 0;
    virtual tresult removeCommand(const char* category, const char* name) = 0;
    // Each call adds one receiver holding a reference to handler.
    virtual tresult addActionHandler(IActionHandler* handler) = 0;
    // Removes the first receiver of handler; 1 when there is none.
    virtual tresult removeActionHandler(IActionHandler* handler) = 0;
    // 0 performed, 4 refused or disabled, 1 nobody took it. [thread-safe]
    virtual tresult fireCommand(const char* category, const char* name) = 0;
    // 0 when the command can fire now, else 1.
    virtual tresult canExecute(const char* category, const char* name) = 0;
    // A count, not a code.
    virtual int32 getCategoryCount() = 0;
    virtual tresult getCategoryName(int32 index, const char** name) = 0;
    // An index, -1 when unknown.
    virtual int32 indexOfCategory(const char* name) = 0;
    virtual tresult getCategoryTitle(int32 index, const char** title) = 0;
    // A count; -1 for an unknown category.
    virtual int32 getCommandCount(int32 categoryIndex) = 0;
    virtual tresult getCommandName(int32 categoryIndex, int32 commandIndex, const char** name) = 0;
    virtual tresult getCommandTitle(int32 categoryIndex, int32 commandIndex, const char** title) = 0;
    // An index or -1; 2 for an unknown category or a null name.
    virtual int32 indexOfCommand(int32 categoryIndex, const char* name) = 0;
    // 1 while no command was fired yet.
    virtual tresult getLastCommand(const char** category, const char** name) = 0;

protected:
    ~IActionManager() = default;
};

}  // namespace Orvanta
