// CmBitSet: growth on set and clear, resizing within and across words, the
// queries that ignore bits beyond the size, and comparison.
#include "base/cmbitset.h"

#include <gtest/gtest.h>

namespace {

TEST(BitSet, StartsClearAndGrowsOnSetAndClear) {
    CmBitSet bits(40);
    EXPECT_EQ(bits.getSize(), 40);
    EXPECT_TRUE(bits.isEmpty());
    bits.set(70);
    EXPECT_EQ(bits.getSize(), 71);
    EXPECT_EQ(bits.firstSetBit(), 70);
    EXPECT_EQ(bits.countSetBits(-1), 1);

    CmBitSet small(10);
    small.clear(100);
    EXPECT_EQ(small.getSize(), 101);
    EXPECT_TRUE(small.isEmpty());
}

TEST(BitSet, NegativeIndexesAreIgnored) {
    CmBitSet bits(8);
    bits.set(-1);
    bits.clear(-1);
    bits.toggle(-5);
    EXPECT_EQ(bits.getSize(), 8);
    EXPECT_FALSE(bits.isSet(-1));
    EXPECT_FALSE(bits.isSet(8));
}

TEST(BitSet, ToggleFlipsAndGrows) {
    CmBitSet bits(4);
    bits.toggle(2);
    EXPECT_TRUE(bits.isSet(2));
    bits.toggle(2);
    EXPECT_FALSE(bits.isSet(2));
    bits.toggle(9);
    EXPECT_EQ(bits.getSize(), 10);
    EXPECT_TRUE(bits.isSet(9));
}

TEST(BitSet, ResizeAnswersWordsWhenTheyChangeElseBits) {
    CmBitSet bits;
    EXPECT_EQ(bits.resize(40), 2);
    EXPECT_EQ(bits.resize(50), 50);
    EXPECT_EQ(bits.resize(65), 3);
    EXPECT_EQ(bits.resize(-3), 65);
    EXPECT_EQ(bits.resize(0), 0);
    EXPECT_EQ(bits.getSize(), 0);
}

TEST(BitSet, ShrinkAcrossWordsKeepsStrayBitsThatQueriesIgnore) {
    CmBitSet bits(40);
    bits.setAll();
    bits.resize(8);
    EXPECT_FALSE(bits.isSet(9));
    EXPECT_FALSE(bits.isEmpty());
    EXPECT_EQ(bits.countSetBits(-1), 8);
    EXPECT_EQ(bits.lastSetBit(), 7);
    EXPECT_EQ(bits.firstClearBit(), -1);
}

TEST(BitSet, ShrinkWithinAWordClearsTheBitsCutOff) {
    CmBitSet bits(30);
    bits.setAll();
    bits.resize(10);
    bits.resize(30);
    EXPECT_EQ(bits.countSetBits(-1), 10);
    EXPECT_FALSE(bits.isSet(10));
}

TEST(BitSet, FirstAndLastBits) {
    CmBitSet bits(64);
    EXPECT_EQ(bits.firstSetBit(), -2);
    EXPECT_EQ(bits.lastSetBit(), -2);
    EXPECT_EQ(bits.firstClearBit(), 0);
    bits.set(3);
    bits.set(35);
    EXPECT_EQ(bits.firstSetBit(), 3);
    EXPECT_EQ(bits.lastSetBit(), 35);
    EXPECT_EQ(bits.firstClearBit(), 0);

    CmBitSet full(32);
    full.setAll();
    EXPECT_EQ(full.firstClearBit(), -1);
    full.clear(31);
    EXPECT_EQ(full.firstClearBit(), 31);
    EXPECT_EQ(CmBitSet().firstClearBit(), -2);
}

struct CountCase {
    int32 limit;
    int32 expected;
};

class BitSetCount : public testing::TestWithParam<CountCase> {};

TEST_P(BitSetCount, CountsSetBitsBelowTheLimit) {
    CmBitSet bits(40);
    for (int32 index : {0, 5, 31, 32, 39}) bits.set(index);
    EXPECT_EQ(bits.countSetBits(GetParam().limit), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Limits, BitSetCount,
                         testing::Values(CountCase{-1, 5}, CountCase{0, 0}, CountCase{-2, 0}, CountCase{1, 1},
                                         CountCase{6, 2}, CountCase{32, 3}, CountCase{33, 4},
                                         CountCase{1000, 5}));

TEST(BitSet, CopiesAndComparesWholeWords) {
    CmBitSet bits(40);
    bits.set(33);
    CmBitSet copy(bits);
    EXPECT_FALSE(copy != bits);
    copy.set(1);
    EXPECT_TRUE(copy != bits);
    copy = bits;
    EXPECT_FALSE(copy != bits);
    EXPECT_TRUE(CmBitSet(41) != CmBitSet(40));
    EXPECT_FALSE(CmBitSet() != CmBitSet());

    CmBitSet* clone = bits.clone();
    EXPECT_TRUE(clone->isSet(33));
    clone->release();
}

TEST(BitSet, ClearAllKeepsTheSize) {
    CmBitSet bits(12);
    bits.setAll();
    bits.clearAll();
    EXPECT_EQ(bits.getSize(), 12);
    EXPECT_TRUE(bits.isEmpty());
}

}  // namespace
