// CmBitSet, a growable set of bits for selections, channel and port masks and
// similar flags. Bit i is bit (i mod 32) of word i / 32. Bits of the last word
// beyond the bit count may be set (after setAll, or a shrink within the same
// number of words): queries ignore them, but the stored form and != see whole
// words. Stored words are always little-endian, whatever the stream's order or
// the host's.
#pragma once

#include "base/cmobject.h"

#include <memory>

class CmBitSet : public CmObject {
    CM_DECLARE_CLASS(CmBitSet, CmObject)

public:
    CmBitSet() = default;
    // bitCount bits, all clear.
    explicit CmBitSet(int32 bitCount);
    CmBitSet(const CmBitSet& other);
    CmBitSet& operator=(const CmBitSet& other);
    ~CmBitSet() override;

    int32 getSize() const { return bitCount; }
    // False outside 0..size-1.
    bool isSet(int32 index) const;
    // An index beyond the set first grows it to index + 1 bits; a negative index is ignored.
    void set(int32 index);
    void clear(int32 index);
    void toggle(int32 index);
    void clearAll();
    // Every word all ones, the bits beyond the size in the last word included.
    void setAll();
    // Keeps the bits below bitCount (and, when the number of words stays, clears
    // the ones it cuts off). Answers the new word count, or the new bit count
    // when the number of words did not change; a negative count changes nothing.
    int32 resize(int32 bitCount);

    // True when no bit below the size is set.
    bool isEmpty() const;
    // Set bits among the first limit bits (-1: all); 0 for any other limit below 1.
    int32 countSetBits(int32 limit) const;
    // -2 when no bit is set.
    int32 firstSetBit() const;
    int32 lastSetBit() const;
    // The lowest clear bit; -1 when every bit is set, -2 for a set without bits.
    int32 firstClearBit() const;
    // Different sizes or any different word.
    bool operator!=(const CmBitSet& other) const;

    // int32 bit count in the stream's order, then the words little-endian.
    bool write(FArchive* archive) const override;
    // Replaces the set with the one stored; false, leaving the set as it was,
    // when the record is cut short or claims more words than the stream holds.
    bool read(FArchive* archive) override;
    // kBitSizeKey: the bit count; kBitsKey: a copy of the words as bytes, least
    // significant first. A set without bits stores nothing.
    bool storeAttributes(FAttributes* attributes) const override;
    // Replaces the set with kBitSizeKey clear bits (none when missing), then
    // fills the words that kBitsKey holds. False, leaving the set as it was,
    // for a bit count outside 0..INT32_MAX or bytes that cannot be copied.
    bool restoreAttributes(FAttributes* attributes) override;

    static constexpr const char* kBitSizeKey = "Bitsize";
    static constexpr const char* kBitsKey = "Bits";

private:
    static constexpr int32 kWordBits = 32;

    uint32& wordOf(int32 index) const { return words[index / kWordBits]; }
    static uint32 maskOf(int32 index) { return uint32(1) << (index % kWordBits); }
    // Grows the set to hold index; false for an index no set can hold.
    bool reach(int32 index);
    // The word's bits that lie below limit.
    static uint32 bitsBelow(int32 limit, int32 wordIndex);
    void adopt(int32 bits, int32 count, std::unique_ptr<uint32[]> array);

    int32 bitCount = 0;
    int32 wordCount = 0;
    std::unique_ptr<uint32[]> words;
};
