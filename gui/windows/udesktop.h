// UDesktop, the open windows of the program, made by the event controller.
// It keeps one list of windows, front first, closes them all when the
// program quits, and holds the window planes (index 2 is the panel plane).
#pragma once

#include "base/cmobject.h"
#include "values/urect.h"
#include "windows/uwindowplane.h"

#include <vector>

class IController;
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

    // ---- look-ups, front first; null when no window matches ----------------------------
    // [main-thread] A null title counts as the empty one.
    UWindow* findWindowByTitle(const char* title) const;
    UWindow* findWindowByController(const IController* controller) const;
    // The stored-state name (UWindow::getStateName).
    UWindow* findWindowByName(const char* name) const;
    // The window, or its first child view, passes the class test.
    UWindow* findWindowOfClass(const char* className) const;
    // [main-thread] Closes the windows of the class one at a time, for at most
    // 1000 passes; true when one was closed.
    bool closeWindowsOfClass(const char* className);
    // [main-thread] Broadcast: every window open when it starts and still open
    // when its turn comes gets the message; answers 1.
    int32 receiveMessage(FMessage* message) override;

private:
    static constexpr int32 kPanelPlane = 2;

    std::vector<UWindow*> windows;  // front first
    UWindowPlane planes[3];
};
