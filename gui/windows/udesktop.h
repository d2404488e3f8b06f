// UDesktop, the open windows of the program, made by the event controller.
// It keeps one list of windows, front first, closes them all when the
// program quits, and holds the five window planes by index: 0 pop-up
// windows, 1 the modal plane, 2 floating panels, 3 full-screen windows,
// 4 document windows and dialogs.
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
    // Front first.
    const std::vector<UWindow*>& getWindows() const { return windows; }

    // [main-thread] Asks every window whether it may close; when all agree,
    // closes them all and answers true. When one refuses, none is closed and
    // the answer is false.
    bool closeAllForQuit();

    // [main-thread] The area of the screen usable for windows, read anew.
    static URect getDesktopRect();
    static constexpr int32 kPlaneCount = 5;
    static constexpr int32 kPopupPlane = 0;
    static constexpr int32 kModalPlane = 1;
    static constexpr int32 kPanelPlane = 2;
    static constexpr int32 kFullScreenPlane = 3;
    static constexpr int32 kDocumentPlane = 4;
    // [main-thread] Null for an index outside 0 to kPlaneCount - 1.
    UWindowPlane* getPlane(int32 index) { return index >= 0 && index < kPlaneCount ? &planes[index] : nullptr; }
    // [main-thread] The front window of a plane; null when it is empty or
    // there is no such plane.
    UWindow* getFrontWindow(int32 plane) {
        const UWindowPlane* windows = getPlane(plane);
        return windows ? windows->getFront() : nullptr;
    }
    // [main-thread] The plane of the floating panels.
    UWindowPlane* getPanelPlane() { return getPlane(kPanelPlane); }
    // [main-thread] The front-most window of each plane; null when it is empty.
    UWindow* getFrontPanel() { return getPanelPlane()->getFront(); }
    UWindow* getFrontDocumentWindow() { return getFrontWindow(kDocumentPlane); }
    UWindow* getFrontModalWindow() { return getFrontWindow(kModalPlane); }
    UWindow* getFrontFullScreenWindow() { return getFrontWindow(kFullScreenPlane); }
    // [main-thread] The front-most shown window whose frame holds the point
    // (global screen coordinates): planes top first, then windows in none.
    UWindow* findWindowAt(const Orvanta::Point& where) const;
    // [main-thread] Takes the window out of every plane.
    void leavePlanes(UWindow* window);
    // [main-thread] The first open window (of the class, unless null) that
    // answers 1 to "ModelCompare" with the model under "Model"; null when none.
    UWindow* findWindowByModel(const char* className, CmObject* model) const;

private:
    std::vector<UWindow*> windows;  // front first
    UWindowPlane planes[kPlaneCount];
};
