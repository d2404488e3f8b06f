// UPanel, a floating tool window: it floats above the document windows, lives
// in the desktop's panel plane and comes to the front of that plane when it
// is activated. Tool and palette windows derive from it, and a view put into
// the panel state is wrapped in a plain one.
#pragma once

#include "windows/uwindow.h"

class UPanel : public UWindow {
    CM_DECLARE_CLASS_NO_RECORD(UPanel, UWindow)

public:
    // [main-thread] frame in global screen coordinates; a null or empty
    // title gives "Panel". The panel is not shown.
    UPanel(const URect& frame, int32 style, const char* title);
    UPanel(const UPanel& other);

    // Brings the panel to the front of its plane and gives it the focus,
    // unless it is in front already; the views hear of the activation.
    bool onActivate() override;
    // Always with a collapse box.
    bool createPlatformWindow() override;
};
