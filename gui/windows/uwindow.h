// UWindow, the root of every view tree on screen. So far it holds what the
// desktop needs to close windows when the program quits (a window is on the
// desktop from its construction until it closes, may refuse to close, and
// gives up its own reference when it closes) and what its views need of
// their root: window coordinates start at its client origin, and it is shown
// while it is visible.
#pragma once

#include "values/uview.h"

class UWindow : public UView {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UWindow, UView)

public:
    // [main-thread] Puts the window on the controller's desktop.
    UWindow();
    // Takes the window off the desktop when it is still there.
    ~UWindow() override;

    // [main-thread] Whether the window agrees to close (a document with
    // unsaved changes may ask the user); true by default.
    virtual bool canClose();
    // [main-thread] Takes the window off the desktop and releases the
    // window's own reference.
    virtual void close();

    // The root of its views.
    UView* getWindow() override { return this; }
    bool getWindowOffset(UPoint& offset) override;
    bool isShown() override { return hasFlag(kVisible); }
    bool isInWindow() override { return hasFlag(kVisible); }
    // Rectangles in window coordinates; without a native window there is
    // nothing to mark, and both succeed.
    bool invalidateRect(const URect& rect) override;
    bool updateRect(const URect& rect) override;
};
