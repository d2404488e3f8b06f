// The periodic task interface: an object that wants to be called on every
// idle pass of the host's main loop, whether it lives in the host or in a
// plug-in, registers it with the event controller (addPeriodicTask).
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IIdleHandler : public FUnknown {
public:
    static constexpr FUID iid{0xD70BBB58, 0xC80545B8, 0xAB826418, 0x0B673A84};

    // [main-thread] Called once per idle pass while registered.
    virtual void onIdle() = 0;

protected:
    ~IIdleHandler() = default;
};

}  // namespace Orvanta
