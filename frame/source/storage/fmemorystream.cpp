// FMemoryStream. Growth is linear: every write beyond the capacity takes the
// memory to the next multiple of 4096 bytes; shrinking never reallocates
// except through shrinkToSize and truncate.
#include "storage/fmemorystream.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/hostclasses.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

CM_DEFINE_CLASS(FMemoryStream)

namespace {

constexpr const char* kDataKey = "Data";

// The largest size whose capacity, rounded up to a whole step, still fits.
constexpr int64 kMaxSize = INT64_MAX - FMemoryStream::kGrowStep + 1;

Orvanta::FUnknown* createMemoryStream() { return static_cast<Orvanta::IMemoryStream*>(new FMemoryStream); }

void registerHostClass() { FHostClasses::registerClass(Orvanta::IMemoryStream::iid.toTUID(), &createMemoryStream); }

FDeferredRegistrar hostClass(&registerHostClass);

}  // namespace

FMemoryStream::FMemoryStream(void* memory, int32 length)
    : data(static_cast<char*>(memory)), ownsMemory(false) {
    // No memory to lay over is an empty stream that owns what it grows.
    if (data && length > 0)
        capacity = size = length;
    else
        data = nullptr;
}

FMemoryStream::FMemoryStream(const FMemoryStream& other) : FStream(other), IMemoryStream() {
    writeRaw(other.data, other.size);
}

FMemoryStream& FMemoryStream::operator=(const FMemoryStream& other) {
    if (&other == this)
        return *this;
    dropMemory();
    ownsMemory = true;
    byteOrder = other.byteOrder;
    writeRaw(other.data, other.size);
    return *this;
}

FMemoryStream::~FMemoryStream() { dropMemory(); }

tresult FMemoryStream::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IMemoryStream::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IMemoryStream*>(this);
        return kResultOk;
    }
    return FStream::queryInterface(id, obj);
}

void FMemoryStream::take(FMemoryStream& other) {
    if (&other == this)
        return;
    dropMemory();
    data = std::exchange(other.data, nullptr);
    capacity = std::exchange(other.capacity, 0);
    size = std::exchange(other.size, 0);
    ownsMemory = std::exchange(other.ownsMemory, true);
    position = std::exchange(other.position, 0);
    byteOrder = other.byteOrder;
}

// ---- memory ----------------------------------------------------------------------------

void FMemoryStream::dropMemory() {
    if (ownsMemory)
        std::free(data);
    data = nullptr;
    capacity = size = position = 0;
}

void FMemoryStream::zeroBetween(int64 from, int64 to) {
    if (to > from)
        std::memset(data + from, 0, size_t(to - from));
}

bool FMemoryStream::reserve(int64 wanted) {
    int64 needed = std::max(capacity, wanted);
    if (needed > kMaxSize) {
        error = true;
        return false;
    }
    int64 grown = (needed - 1) / kGrowStep * kGrowStep + kGrowStep;
    if (grown == capacity)
        return true;
    // Somebody else's memory cannot be moved.
    if (data && !ownsMemory) {
        error = true;
        return false;
    }
    auto* block = static_cast<char*>(std::realloc(data, size_t(grown)));
    if (!block) {
        error = true;
        return false;
    }
    data = block;
    capacity = grown;
    ownsMemory = true;
    return true;
}

void FMemoryStream::setSize(int64 newSize) {
    if (newSize <= 0) {
        dropMemory();
        return;
    }
    if (!reserve(newSize))
        return;
    zeroBetween(size, newSize);
    size = newSize;
}

bool FMemoryStream::shrinkToSize() {
    if (!ownsMemory)
        return false;
    if (capacity == size)
        return true;
    if (size == 0) {
        std::free(data);
        data = nullptr;
    } else if (auto* block = static_cast<char*>(std::realloc(data, size_t(size)))) {
        data = block;
    }
    capacity = size;
    return true;
}

bool FMemoryStream::truncate() {
    if (position < 0 || position > size)
        return false;
    size = position;
    return shrinkToSize();
}

// ---- raw operations --------------------------------------------------------------------

int64 FMemoryStream::writeRaw(const void* buffer, int64 count) {
    if (error || !buffer || count <= 0 || position < 0)
        return 0;
    int64 end = 0;
    if (__builtin_add_overflow(position, count, &end)) {
        error = true;
        return 0;
    }
    if (end > size) {
        if (end > capacity && !reserve(end))
            return 0;
        zeroBetween(size, position);
        size = end;
    }
    std::memcpy(data + position, buffer, size_t(count));
    position = end;
    return count;
}

int64 FMemoryStream::readRaw(void* buffer, int64 count) {
    if (!data || !buffer || count <= 0 || position < 0)
        return 0;
    if (position >= size) {
        position = size;
        return 0;
    }
    count = std::min(count, size - position);
    std::memcpy(buffer, data + position, size_t(count));
    position += count;
    return count;
}

int64 FMemoryStream::seek(int64 offset, int32 mode) {
    int64 target = position;
    bool overflow = false;
    switch (mode) {
    case kSeekSet:
        target = offset;
        break;
    case kSeekCurrent:
        overflow = __builtin_add_overflow(position, offset, &target);
        break;
    case kSeekEnd:
        overflow = __builtin_add_overflow(size, offset, &target);
        target = std::min(target, size);
        break;
    default:
        break;
    }
    if (overflow)
        return -1;
    position = target;
    return position;
}

// ---- whole copies and the binary form ---------------------------------------------------

bool FMemoryStream::copyTo(FStream& destination) {
    position = 0;
    return destination.writeRaw(data, size) == size;
}

bool FMemoryStream::write(FArchive* archive) const {
    FStream* stream = archive ? archive->getStream() : nullptr;
    // The count is 32 bits: a larger block cannot be stored whole.
    if (!stream || size > INT32_MAX)
        return false;
    if (!stream->writeInt32(data ? int32(size) : 0))
        return false;
    return !data || size == 0 || stream->writeRaw(data, size) == size;
}

bool FMemoryStream::read(FArchive* archive) {
    FStream* stream = archive ? archive->getStream() : nullptr;
    int32 count = 0;
    if (!stream || !stream->readInt32(count) || count < 0)
        return false;
    if (count == 0)
        return true;
    int64 left = stream->bytesLeft();
    if (left >= 0 && count > left)
        return false;
    setSize(count);
    if (size != count)
        return false;
    rewind();
    bool complete = copyBytesFrom(*stream, uint32(count));
    rewind();
    return complete;
}

// ---- attribute form -----------------------------------------------------------------------

bool FMemoryStream::storeAttributes(FAttributes* attributes) const {
    if (!attributes || size > int64(UINT32_MAX))
        return false;
    return attributes->setBinary(kDataKey, data, uint32(size), true);
}

bool FMemoryStream::restoreAttributes(FAttributes* attributes) {
    return attributes && restoreFromAttribute(kDataKey, *attributes);
}

bool FMemoryStream::restoreFromAttribute(const char* key, FAttributes& attributes) {
    const uint32 count = attributes.binarySize(key);
    setSize(count);
    if (count == 0)
        return true;
    if (size != int64(count))
        return false;
    rewind();
    return attributes.copyBinary(key, data, count);
}
