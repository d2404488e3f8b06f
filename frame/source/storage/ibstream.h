// The byte-stream interface handed across module boundaries: plug-ins and
// interface clients read and write host streams through it, and the host
// reads plug-in streams through it. A stream is used by one thread at a time.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IBStream : public FUnknown {
public:
    static constexpr FUID iid{0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B};

    // Answered when an argument is missing.
    static constexpr tresult kInvalidArgument = 2;

    // Origins of seek.
    enum SeekMode : int32 { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };

    // [any-thread] Reads up to numBytes into buffer; *numBytesRead (when not
    // null) receives the count read.
    virtual tresult read(void* buffer, int32 numBytes, int32* numBytesRead) = 0;
    // [any-thread] Writes numBytes from buffer; *numBytesWritten (when not
    // null) receives the count written.
    virtual tresult write(const void* buffer, int32 numBytes, int32* numBytesWritten) = 0;
    // [any-thread] Moves to pos from the origin of mode (SeekMode); *result
    // (when not null) receives the new position.
    virtual tresult seek(int64 pos, int32 mode, int64* result) = 0;
    // [any-thread] *pos receives the current position.
    virtual tresult tell(int64* pos) = 0;

protected:
    ~IBStream() = default;
};

}  // namespace Orvanta
