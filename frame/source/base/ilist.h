// The list of objects handed across interfaces: the host makes one by the
// list's identifier through the host classes, fills it and hands it over.
// The list holds one reference to each element. A list is used by one
// thread at a time.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IList : public FUnknown {
public:
    // Also the identifier the host classes make a list under.
    static constexpr FUID iid{0x8E8562D8, 0x67F54576, 0x817561CF, 0xC2B134E3};

    // [any-thread]
    virtual int32 count() = 0;
    // [any-thread] The element at index (no reference added); null outside the list.
    virtual FUnknown* at(int32 index) = 0;
    // [any-thread] Appends the element with a reference of the list's own; null is ignored.
    virtual tresult add(FUnknown* element) = 0;
    // [any-thread] Takes the element's first occurrence out and releases it.
    virtual tresult remove(FUnknown* element) = 0;

protected:
    ~IList() = default;
};

}  // namespace Orvanta
