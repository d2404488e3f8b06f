// UWindow, the root of every view tree on screen. So far it holds what the
// desktop needs to close windows when the program quits: a window is on the
// desktop from its construction until it closes, may refuse to close, and
// gives up its own reference when it closes.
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
};
