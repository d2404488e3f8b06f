// UDesktop, the open windows of the program, made by the event controller.
// So far it keeps one list of windows, front first, and closes them all when
// the program quits.
#pragma once

#include "base/cmobject.h"

#include <vector>

class UWindow;

class UDesktop : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UDesktop, CmObject)

public:
    UDesktop() = default;
    UDesktop(const UDesktop&) = delete;
    UDesktop& operator=(const UDesktop&) = delete;

    // [main-thread] A new window goes in front; the desktop does not own it.
    void addWindow(UWindow* window);
    // [main-thread] False when the window is not on the desktop.
    bool removeWindow(UWindow* window);
    bool containsWindow(const UWindow* window) const;
    int32 countWindows() const { return static_cast<int32>(windows.size()); }

    // [main-thread] Asks every window whether it may close; when all agree,
    // closes them all and answers true. When one refuses, none is closed and
    // the answer is false.
    bool closeAllForQuit();

private:
    std::vector<UWindow*> windows;  // front first
};
