// The base interface of a plug-in object that runs once started: services are
// initialised with a context object and terminated when they stop.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IPluginBase : public FUnknown {
public:
    static constexpr FUID iid{0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625};

    // [main-thread] kResultOk when the object runs; context may be null.
    virtual tresult initialize(FUnknown* context) = 0;
    // [main-thread] kResultOk when the object stopped; any other result
    // means it refuses and keeps running.
    virtual tresult terminate() = 0;

protected:
    ~IPluginBase() = default;
};

}  // namespace Orvanta
