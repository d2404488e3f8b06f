// The root of every interface of the program and of the plug-in bundles: an
// interface is reached by asking for its 16-byte identifier, and its owners are
// counted by addRef and release. Every interface begins with these three
// operations, in this order.
#pragma once

#include "base/fuid.h"

namespace Orvanta {

class FUnknown {
public:
    static constexpr FUID iid = kFUnknownIID;

    // [any-thread] Stores the interface for id in *obj and answers kResultOk,
    // or stores null and answers kNoInterface.
    virtual tresult queryInterface(const TUID id, void** obj) = 0;
    // [any-thread] Adds an owner; answers the count after the change.
    virtual int32 addRef() = 0;
    // [any-thread] Removes an owner; answers the count after the change (0 once freed).
    virtual int32 release() = 0;

protected:
    // Owners release, they never delete through the interface; no virtual
    // destructor here keeps the three operations first in every table.
    ~FUnknown() = default;
};

}  // namespace Orvanta
