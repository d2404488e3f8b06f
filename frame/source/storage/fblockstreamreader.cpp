// FBlockStreamReader: the source always stands where the block ends, so that
// reading ahead continues there.
#include "storage/fblockstreamreader.h"

#include <algorithm>
#include <cstring>

CM_DEFINE_CLASS(FBlockStreamReader)

FBlockStreamReader::FBlockStreamReader(FStream* source, uint32 blockSize) : source(source), block(blockSize) {
    if (!source) return;
    source->addRef();
    position = std::max<int64>(source->tell(), 0);
}

FBlockStreamReader::FBlockStreamReader(const FBlockStreamReader& other)
    : FStream(other), source(other.source), block(other.block.getBuffer().getSize()), position(other.position) {
    if (source) source->addRef();
    // A clone reads on from the source's own position, not from other's block.
    if (source && source->seek(position, kSeekSet) != position) position = std::max<int64>(source->tell(), 0);
}

FBlockStreamReader::~FBlockStreamReader() {
    if (source) source->release();
}

void FBlockStreamReader::rewind() { seek(0, kSeekSet); }

void FBlockStreamReader::dropBlock() {
    readIndex = 0;
    available = 0;
}

void FBlockStreamReader::flush() {
    if (!source) return;
    source->flush();
    dropBlock();
    position = std::max<int64>(source->tell(), 0);
}

bool FBlockStreamReader::readWholeBlocks(uint8* buffer, int64 count, int64& handed) {
    const uint32 size = block.getBuffer().getSize();
    while (size == 0 ? handed < count : count - handed >= size) {
        const int64 got = source->readRaw(buffer + handed, size == 0 ? count - handed : size);
        if (got <= 0) return false;
        handed += got;
        // The block no longer lies just behind the position.
        dropBlock();
    }
    return true;
}

int64 FBlockStreamReader::readRaw(void* buffer, int64 count) {
    if (!source || count <= 0) return 0;
    auto* bytes = static_cast<uint8*>(buffer);
    uint8* memory = block.getBuffer().getData();
    int64 handed = std::min<int64>(count, available);
    if (handed > 0) {
        std::memcpy(bytes, memory + readIndex, size_t(handed));
        readIndex += uint32(handed);
        available -= uint32(handed);
    }
    if (readWholeBlocks(bytes, count, handed)) {
        const uint32 size = block.getBuffer().getSize();
        while (handed < count) {
            const int64 got = source->readRaw(memory, size);
            if (got <= 0) break;
            const int64 piece = std::min(count - handed, got);
            std::memcpy(bytes + handed, memory, size_t(piece));
            handed += piece;
            readIndex = uint32(piece);
            available = uint32(got - piece);
        }
    }
    position += handed;
    return handed;
}

int64 FBlockStreamReader::seek(int64 offset, int32 mode) {
    int64 target = -1;
    if (mode == kSeekSet) target = offset;
    if (mode == kSeekCurrent) target = position + offset;
    if (target < 0) return -1;
    const int64 distance = target - position;
    if ((distance >= 0 && distance <= available) || (distance < 0 && -distance <= readIndex)) {
        readIndex = uint32(readIndex + distance);
        available = uint32(available - distance);
    } else {
        if (!source || source->seek(target, kSeekSet) != target) return -1;
        dropBlock();
    }
    position = target;
    return position;
}
