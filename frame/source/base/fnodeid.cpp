#include "base/fnodeid.h"

#include <cstring>

CM_DEFINE_CLASS(FNodeID)

namespace {

// Puts a stream's byte order back when the reading is over.
class ByteOrderScope {
public:
    explicit ByteOrderScope(FStream& stream) : stream(stream), saved(stream.byteOrder) {}
    ~ByteOrderScope() { stream.byteOrder = saved; }
    ByteOrderScope(const ByteOrderScope&) = delete;
    ByteOrderScope& operator=(const ByteOrderScope&) = delete;

private:
    FStream& stream;
    int16 saved;
};

int32 reversed(int32 value) { return int32(__builtin_bswap32(uint32(value))); }

}  // namespace

FNodeID::FNodeID() { byteOrder = kBigEndian; }

bool FNodeID::getPath(Orvanta::String& out, bool includeFirst) {
    const ByteOrderScope scope(*this);
    rewind();
    int32 marker;
    if (!readInt32(marker)) return false;
    if (marker != kContinueMarker) {
        if (reversed(marker) != kContinueMarker) return false;
        byteOrder = byteOrder == kBigEndian ? kLittleEndian : kBigEndian;
    }
    Orvanta::String element;
    if (!element.readFromStream(*this)) return true;
    if (includeFirst) out.assign(element);
    while (readInt32(marker) && marker == kContinueMarker && element.readFromStream(*this)) {
        if (!out.isEmpty()) out.append("\\");
        out.append(element);
    }
    return true;
}

bool FNodeID::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return FMemoryStream::isEqual(other);
    const auto* path = static_cast<const FNodeID*>(other);
    if (path->getSize() != getSize()) return false;
    return getSize() == 0 || std::memcmp(path->getData(), getData(), size_t(getSize())) == 0;
}
