// CmBuffer: a byte buffer (Orvanta::Buffer) as a CmObject, so that a block of
// bytes can live in containers and attribute lists, be compared, copied and
// stored in the binary object archive.
//
// Binary record, in the stream's byte order: uint32 size, uint32 fill
// position, then the whole allocation of size bytes, raw.
#pragma once

#include "base/cmobject.h"
#include "base/obuffer.h"

class FStream;

class CmBuffer : public CmObject {
    CM_DECLARE_CLASS(CmBuffer, CmObject)

    CmBuffer() = default;
    // size bytes (size 0 when memory runs out), fill 0.
    explicit CmBuffer(uint32 size);
    CmBuffer(uint32 size, uint8 value);
    CmBuffer(const void* bytes, uint32 size);

    // Another CmBuffer of the same size and with the same bytes over it; the
    // fill positions do not count.
    bool isEqual(const CmObject* other) const override;

    // Both answer false when the stream fails. A record whose fill position
    // lies beyond its size, or whose bytes are cut short, is refused and the
    // buffer keeps what it held.
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;
    bool writeToStream(FStream* stream) const;
    bool readFromStream(FStream* stream);

    Orvanta::Buffer& getBuffer() { return buffer; }
    const Orvanta::Buffer& getBuffer() const { return buffer; }

private:
    Orvanta::Buffer buffer;
};
