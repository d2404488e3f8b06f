// UDesktop, the open windows of the program, made by the event controller.
// It keeps one list of windows, front first, closes them all when the
// program quits, and holds the window planes (index 2 is the panel plane).
#pragma once

#include "base/cmobject.h"
#include "values/urect.h"
#include "windows/uwindowplane.h"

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
    // [main-thread] The front-most shown window whose frame holds the point
    // (global coordinates); null when none does.
    UWindow* findWindowAt(const Orvanta::Point& where) const;

    // [main-thread] Asks every window whether it may close; when all agree,
    // closes them all and answers true. When one refuses, none is closed and
    // the answer is false.
    bool closeAllForQuit();

    // [main-thread] The area of the screen usable for windows, read anew.
    static URect getDesktopRect();
    // [main-thread] The plane of the floating panels.
    UWindowPlane* getPanelPlane() { return &planes[kPanelPlane]; }
    // [main-thread] The front-most panel; null when there is none.
    UWindow* getFrontPanel() { return getPanelPlane()->getFront(); }
    // [main-thread] Takes the window out of every plane.
    void leavePlanes(UWindow* window);

private:
    static constexpr int32 kPanelPlane = 2;

    std::vector<UWindow*> windows;  // front first
    UWindowPlane planes[3];
};
