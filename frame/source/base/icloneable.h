// The interface through which a plug-in object makes a copy of itself. An
// attribute entry that owns an interface asks for it when its list is copied,
// so that the copy owns an object of its own instead of sharing one.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class ICloneable : public FUnknown {
public:
    static constexpr FUID iid{0xD45406B9, 0x3A2D4443, 0x9DAD9BA9, 0x85A1454B};

    // [owner] A new copy of the object with one reference for the caller; null
    // when no copy can be made.
    virtual FUnknown* clone() = 0;

protected:
    ~ICloneable() = default;
};

}  // namespace Orvanta
