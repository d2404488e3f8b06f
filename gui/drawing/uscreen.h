// UScreen, the physical device over the content of one window. A screen
// device adopts a context handed to it (it leaves the context's state as it
// found it), or begins one on the window's content pixels and ends it when
// it goes, or is a bare device without a context. While it exists it is its
// window's current screen device. One made during the event loop's idle pass
// is kept until the pass ends, so that the context it began stays open for
// the rest of the pass. A window that goes first detaches every screen
// device still drawing into it. Main thread only.
#pragma once

#include "drawing/uphysicaldrawdevice.h"

#include <memory>

class UWindow;

class UScreen : public UPhysicalDrawDevice {
    CM_DECLARE_CLASS_NO_RECORD(UScreen, UPhysicalDrawDevice)

public:
    // A bare device for the window: no context.
    explicit UScreen(UWindow* window);
    // Adopts the context when there is one, else begins one on the window's
    // content pixels (none without a platform window).
    UScreen(UWindow* window, plat::draw::Canvas* adopted);
    // Shares the context; only the original ends or restores it.
    UScreen(const UScreen& other);
    ~UScreen() override;

    UWindow* getWindow() const { return window; }
    bool isContextBegunHere() const { return contextBegunHere; }

    // [main-thread] The event loop marks its idle pass; screens that begin a
    // context meanwhile are kept until releaseDeferred.
    static void setIdlePassRunning(bool running);
    static bool isIdlePassRunning();
    // [main-thread] Lets go of the screens kept during the idle pass.
    static void releaseDeferred();
    static int32 countDeferred();
    // [main-thread] Called by a window as it goes: its screen devices end
    // their contexts and forget it.
    static void detachWindow(UWindow* window);

private:
    void attach(UWindow* to);
    void endContext();

    UWindow* window = nullptr;
    bool contextBegunHere = true;
    // The original ends or restores the context; copies do neither.
    bool isCopy = false;
    // The context this device began (copies share it).
    std::shared_ptr<plat::draw::Canvas> begunContext;
};
