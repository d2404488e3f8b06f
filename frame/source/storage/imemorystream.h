// The interface that marks an object as a memory stream. It adds nothing to
// FUnknown: a plug-in asks the host for a memory stream by this identifier
// and then queries its stream interface.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IMemoryStream : public FUnknown {
public:
    static constexpr FUID iid{0x0E7533ED, 0x80DA4E2B, 0x9DC36529, 0xC304A5DF};

protected:
    ~IMemoryStream() = default;
};

}  // namespace Orvanta
