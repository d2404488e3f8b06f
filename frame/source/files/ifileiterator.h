// The folder listing handed to plug-ins: made by its identifier through the
// host classes, pointed at a folder with init, walked with next. An iterator
// is used by one thread at a time.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IPath2;

class IFileIterator : public FUnknown {
public:
    static constexpr FUID iid{0x0E02C7B9, 0xED1D4612, 0xAEFCDB68, 0x382D04ED};

    // [any-thread] Lists the folder; 2 unless it is a native path.
    virtual tresult init(IPath2* folder, bool resolveAliases) = 0;
    // [any-thread] The next item, or null at the end; the iterator's own,
    // valid until the next call (copy what you keep).
    virtual IPath2* next() = 0;
    // [any-thread] Back to the first item.
    virtual tresult reset() = 0;

protected:
    ~IFileIterator() = default;
};

}  // namespace Orvanta
