// CmBuffer's identity, comparison and binary record.
#include "base/cmbuffer.h"

#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>

CM_DEFINE_CLASS(CmBuffer)

namespace {

constexpr uint32 kFirstReadChunk = 64 * 1024;

// Reads size bytes into a new allocation that grows by doubling as the bytes
// arrive, so that a size field larger than the stream costs no more memory
// than about twice what the stream really holds.
bool readBytes(FStream& stream, Orvanta::Buffer& into, uint32 size) {
    uint32 done = 0;
    while (done < size) {
        if (done == into.getSize()) {
            const uint64 next = std::max<uint64>(kFirstReadChunk, uint64(done) * 2);
            if (!into.setSize(uint32(std::min<uint64>(size, next)))) return false;
        }
        const int64 got = stream.readRaw(into.getData() + done, into.getSize() - done);
        if (got <= 0) return false;
        done += uint32(got);
    }
    return true;
}

}  // namespace

CmBuffer::CmBuffer(uint32 size) : buffer(size) {}

CmBuffer::CmBuffer(uint32 size, uint8 value) : buffer(size, value) {}

CmBuffer::CmBuffer(const void* bytes, uint32 size) : buffer(bytes, size) {}

bool CmBuffer::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return false;
    return buffer == static_cast<const CmBuffer*>(other)->buffer;
}

bool CmBuffer::write(FArchive* archive) const { return archive && writeToStream(archive->getStream()); }

bool CmBuffer::read(FArchive* archive) { return archive && readFromStream(archive->getStream()); }

bool CmBuffer::writeToStream(FStream* stream) const {
    if (!stream) return false;
    const uint32 size = buffer.getSize();
    if (!stream->writeUInt32(size) || !stream->writeUInt32(buffer.getFillSize())) return false;
    return size == 0 || stream->writeRaw(buffer.getData(), size) == int64(size);
}

bool CmBuffer::readFromStream(FStream* stream) {
    uint32 size = 0;
    uint32 fill = 0;
    if (!stream || !stream->readUInt32(size) || !stream->readUInt32(fill) || fill > size) return false;
    Orvanta::Buffer incoming;
    if (!readBytes(*stream, incoming, size)) return false;
    incoming.setFillSize(fill);
    buffer.take(incoming);
    return true;
}
