// IRingBuffer: the byte ring buffer that the host lends to plug-ins (created by
// this identifier through the host classes). One writer thread and one reader
// thread may use a buffer at the same time; neither call ever blocks.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IRingBuffer : public FUnknown {
public:
    static constexpr FUID iid{0xEE4CA84A, 0xA1E24609, 0x80F9A499, 0x1415CC26};

    // [any-thread] While neither side uses the buffer: room for n bytes, contents
    // dropped. Answers kResultOk; a buffer that could not get its memory holds nothing.
    virtual tresult setSize(uint32 n) = 0;
    // [any-thread] The capacity in bytes.
    virtual uint32 getSize() = 0;
    // [any-thread] Bytes that can be written now.
    virtual uint32 getFreeSize() = 0;
    // [any-thread] Bytes that can be read now.
    virtual uint32 getUsedSize() = 0;
    // [writer-thread] Copies in what fits of n bytes; answers the bytes written.
    virtual uint32 write(const void* source, uint32 n) = 0;
    // [reader-thread] Copies out up to n bytes; answers the bytes read.
    virtual uint32 read(void* destination, uint32 n) = 0;
    // [any-thread] While neither side uses the buffer: empties it.
    virtual void reset() = 0;

protected:
    ~IRingBuffer() = default;
};

}  // namespace Orvanta
