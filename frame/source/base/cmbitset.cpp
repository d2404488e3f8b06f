// CmBitSet: growth, the bit queries over whole words, and the stored forms.
#include "base/cmbitset.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <vector>

CM_DEFINE_CLASS(CmBitSet)

namespace {

int32 wordsFor(int32 bits) { return int32((int64(bits) + 31) / 32); }

std::unique_ptr<uint32[]> zeroedWords(int32 count) { return std::make_unique<uint32[]>(size_t(count)); }

// The words of a bit set are little-endian in every stream.
class LittleEndianScope {
public:
    explicit LittleEndianScope(Orvanta::FStreamer& streamer) : streamer(streamer), saved(streamer.byteOrder) {
        streamer.byteOrder = Orvanta::FStreamer::kLittleEndian;
    }
    ~LittleEndianScope() { streamer.byteOrder = saved; }
    LittleEndianScope(const LittleEndianScope&) = delete;
    LittleEndianScope& operator=(const LittleEndianScope&) = delete;

private:
    Orvanta::FStreamer& streamer;
    int16 saved;
};

constexpr int32 kWordBytes = 4;

void putWord(uint32 word, uint8* bytes) {
    for (int32 i = 0; i < kWordBytes; ++i) bytes[i] = uint8(word >> (8 * i));
}

uint32 wordAt(const uint8* bytes) {
    uint32 word = 0;
    for (int32 i = 0; i < kWordBytes; ++i) word |= uint32(bytes[i]) << (8 * i);
    return word;
}

}  // namespace

CmBitSet::CmBitSet(int32 bitCount) { resize(bitCount); }

CmBitSet::CmBitSet(const CmBitSet& other) : CmObject(other) { *this = other; }

CmBitSet& CmBitSet::operator=(const CmBitSet& other) {
    if (&other == this) return *this;
    auto copy = other.wordCount ? zeroedWords(other.wordCount) : nullptr;
    if (copy) std::copy_n(other.words.get(), other.wordCount, copy.get());
    adopt(other.bitCount, other.wordCount, std::move(copy));
    return *this;
}

CmBitSet::~CmBitSet() = default;

void CmBitSet::adopt(int32 bits, int32 count, std::unique_ptr<uint32[]> array) {
    bitCount = bits;
    wordCount = count;
    words = std::move(array);
}

int32 CmBitSet::resize(int32 newBitCount) {
    if (newBitCount < 0) return bitCount;
    if (newBitCount == 0) {
        adopt(0, 0, nullptr);
        return 0;
    }
    const int32 needed = wordsFor(newBitCount);
    if (needed == wordCount) {
        for (int32 index = newBitCount; index < bitCount; ++index) wordOf(index) &= ~maskOf(index);
        bitCount = newBitCount;
        return newBitCount;
    }
    auto grown = zeroedWords(needed);
    std::copy_n(words.get(), std::min(needed, wordCount), grown.get());
    adopt(newBitCount, needed, std::move(grown));
    return needed;
}

bool CmBitSet::reach(int32 index) {
    if (index < 0 || index == std::numeric_limits<int32>::max()) return false;
    if (index >= bitCount) resize(index + 1);
    return true;
}

bool CmBitSet::isSet(int32 index) const {
    return index >= 0 && index < bitCount && words && (wordOf(index) & maskOf(index));
}

void CmBitSet::set(int32 index) {
    if (reach(index)) wordOf(index) |= maskOf(index);
}

void CmBitSet::clear(int32 index) {
    if (reach(index)) wordOf(index) &= ~maskOf(index);
}

void CmBitSet::toggle(int32 index) {
    if (reach(index)) wordOf(index) ^= maskOf(index);
}

void CmBitSet::clearAll() { std::fill_n(words.get(), wordCount, 0u); }

void CmBitSet::setAll() { std::fill_n(words.get(), wordCount, ~0u); }

uint32 CmBitSet::bitsBelow(int32 limit, int32 wordIndex) {
    const int32 inWord = limit - wordIndex * kWordBits;
    if (inWord >= kWordBits) return ~0u;
    return inWord > 0 ? (uint32(1) << inWord) - 1 : 0u;
}

bool CmBitSet::isEmpty() const { return firstSetBit() < 0; }

int32 CmBitSet::countSetBits(int32 limit) const {
    if (limit == -1) limit = bitCount;
    limit = std::min(limit, bitCount);
    int32 setBits = 0;
    for (int32 word = 0; word < wordsFor(std::max(limit, 0)); ++word)
        setBits += std::popcount(words[word] & bitsBelow(limit, word));
    return setBits;
}

int32 CmBitSet::firstSetBit() const {
    for (int32 word = 0; word < wordCount; ++word) {
        if (const uint32 bits = words[word] & bitsBelow(bitCount, word))
            return word * kWordBits + std::countr_zero(bits);
    }
    return -2;
}

int32 CmBitSet::lastSetBit() const {
    for (int32 word = wordCount - 1; word >= 0; --word) {
        if (const uint32 bits = words[word] & bitsBelow(bitCount, word))
            return word * kWordBits + kWordBits - 1 - std::countl_zero(bits);
    }
    return -2;
}

int32 CmBitSet::firstClearBit() const {
    if (bitCount == 0) return -2;
    for (int32 word = 0; word < wordCount; ++word) {
        if (const uint32 bits = ~words[word] & bitsBelow(bitCount, word))
            return word * kWordBits + std::countr_zero(bits);
    }
    return -1;
}

bool CmBitSet::operator!=(const CmBitSet& other) const {
    if (bitCount != other.bitCount) return true;
    return wordCount && !std::equal(words.get(), words.get() + wordCount, other.words.get());
}

bool CmBitSet::write(FArchive* archive) const {
    FStream& stream = *archive->getStream();
    bool written = stream.writeInt32(bitCount);
    LittleEndianScope order(stream);
    return stream.writeUInt32Array(words.get(), wordCount) && written;
}

bool CmBitSet::read(FArchive* archive) {
    FStream& stream = *archive->getStream();
    int32 stored = 0;
    if (!stream.readInt32(stored)) return false;
    // A negative count keeps the size and reads the words anew.
    const int32 bits = stored < 0 ? bitCount : stored;
    const int32 count = wordsFor(bits);
    // Collected word by word, so that a count the stream cannot back never
    // allocates more than what was actually read.
    std::vector<uint32> collected;
    LittleEndianScope order(stream);
    for (int32 word = 0; word < count; ++word) {
        uint32 value = 0;
        if (!stream.readUInt32(value)) return false;
        collected.push_back(value);
    }
    auto array = count ? zeroedWords(count) : nullptr;
    std::copy(collected.begin(), collected.end(), array.get());
    adopt(bits, count, std::move(array));
    return true;
}

bool CmBitSet::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    if (bitCount < 1) return true;
    std::vector<uint8> bytes(size_t(wordCount) * kWordBytes);
    for (int32 word = 0; word < wordCount; ++word) putWord(words[word], &bytes[size_t(word) * kWordBytes]);
    attributes->setInt(kBitSizeKey, bitCount);
    attributes->setBinary(kBitsKey, bytes.data(), uint32(bytes.size()), true);
    return true;
}

bool CmBitSet::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    int64 stored = 0;
    attributes->getInt(kBitSizeKey, stored);
    if (stored < 0 || stored > std::numeric_limits<int32>::max()) return false;
    const int32 count = wordsFor(int32(stored));
    auto array = count ? zeroedWords(count) : nullptr;
    // Only the bytes of whole words the set can hold are taken.
    const uint32 held = attributes->binarySize(kBitsKey);
    std::vector<uint8> bytes(std::min<uint64>(held, uint64(count) * kWordBytes));
    if (count && held && !attributes->copyBinary(kBitsKey, bytes.data(), uint32(bytes.size()))) return false;
    for (size_t word = 0; word < bytes.size() / kWordBytes; ++word) array[word] = wordAt(&bytes[word * kWordBytes]);
    adopt(int32(stored), count, std::move(array));
    return true;
}
