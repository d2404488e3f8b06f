// IPlatform and IPlatform2: the host's services that components loaded into
// the program reach through the host-class registry by these identifiers.
// Each operation says which thread may call it.
#pragma once

#include "base/funknown.h"
#include "values/iidlehandler.h"

namespace Orvanta {

class IPlatform : public FUnknown {
public:
    static constexpr FUID iid{0x759BEAA7, 0x51174612, 0xAC736F59, 0x458878A3};

    // [main-thread] Keeps the user interface alive during long work; true.
    virtual bool idle() = 0;
    // [thread-safe] 0; the task is not owned.
    virtual int32 addPeriodicTask(IIdleHandler* task) = 0;
    // [thread-safe] 0, or 2 when the task was not registered.
    virtual int32 removePeriodicTask(IIdleHandler* task) = 0;
    // [main-thread] The busy (watch) cursor.
    virtual void setBusy(bool busy) = 0;
    virtual bool isBusy() = 0;
    // [main-thread]
    virtual void showCursor(bool visible) = 0;
    // [main-thread] 0 done, 2 invalid argument, 4 a progress runs already (or
    // none runs, for endProgress).
    virtual int32 startProgress(const char* text) = 0;
    virtual int32 startProgressWindow(FUnknown* window) = 0;
    virtual int32 endProgress() = 0;
    // [main-thread]
    virtual bool isModal() = 0;
    // [thread-safe] Blocks the calling thread; negative values count as 0.
    virtual void sleep(int32 milliseconds) = 0;
    // [thread-safe] Milliseconds of the host's clock; wraps.
    virtual int32 getSystemTime() = 0;

protected:
    ~IPlatform() = default;
};

class IPlatform2 : public IPlatform {
public:
    static constexpr FUID iid{0x1BC82887, 0x0EE84A33, 0x8981D81E, 0x7B58EC93};

    // [thread-safe]
    virtual bool isQuitting() = 0;
    // [main-thread] Whether the application is the active one.
    virtual bool isActive() = 0;
    // [thread-safe]
    virtual bool isMainThread() = 0;
    // [main-thread] Whether the user asked to cancel (Escape, Ctrl+.).
    virtual bool userCancelled() = 0;
    // [main-thread] 1 shift, 2 option, 4 command, 8 control.
    virtual int32 getKeyModifiers() = 0;
    // [main-thread]
    virtual bool isDoubleClick() = 0;
    virtual bool stillDown() = 0;

protected:
    ~IPlatform2() = default;
};

}  // namespace Orvanta
