// UWindowPlane, one layer of the desktop's windows (the panels float in a
// plane of their own above the documents): a list that keeps the front-most
// window first. It does not own its windows.
#pragma once

#include "base/cmobject.h"

#include <vector>

class UWindow;

class UWindowPlane : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UWindowPlane, CmObject)

public:
    UWindowPlane() = default;
    UWindowPlane(const UWindowPlane&) = delete;
    UWindowPlane& operator=(const UWindowPlane&) = delete;

    // [main-thread] At the head of the list; a window already there stays
    // where it is.
    void addView(UWindow* window);
    // [main-thread] False when the window is not in the plane.
    bool removeView(UWindow* window);
    // [main-thread] Takes the window out and puts it at the head.
    void bringToFront(UWindow* window);
    UWindow* getFront() const { return windows.empty() ? nullptr : windows.front(); }
    const std::vector<UWindow*>& getWindows() const { return windows; }

private:
    std::vector<UWindow*> windows;  // front first
};
