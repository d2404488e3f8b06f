// The attribute form of a bit set: the bit count under "Bitsize" and the whole
// words under "Bits", four bytes each, least significant first.
#include "base/cmbitset.h"
#include "base/fattributes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8>;

CmBitSet bitsAt(int32 size, std::initializer_list<int32> indices) {
    CmBitSet bits(size);
    for (int32 index : indices) bits.set(index);
    return bits;
}

Bytes storedBits(const FAttributes& attributes) {
    const auto* data = static_cast<const uint8*>(attributes.binaryData("Bits"));
    return data ? Bytes(data, data + attributes.binarySize("Bits")) : Bytes{};
}

std::vector<int32> setBitsOf(const CmBitSet& bits) {
    std::vector<int32> indices;
    for (int32 i = 0; i < bits.getSize(); ++i)
        if (bits.isSet(i)) indices.push_back(i);
    return indices;
}

TEST(BitSetAttributes, StoresTheCountAndTheWordsLeastSignificantByteFirst) {
    FAttributes attributes;
    ASSERT_TRUE(bitsAt(40, {0, 33}).storeAttributes(&attributes));

    const FAttributes::EntryList& entries = attributes.getEntries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_STREQ(entries.at(0)->getKey(), "Bitsize");
    EXPECT_STREQ(entries.at(1)->getKey(), "Bits");
    EXPECT_EQ(attributes.intValue("Bitsize"), 40);
    EXPECT_EQ(storedBits(attributes), (Bytes{0x01, 0, 0, 0, 0x02, 0, 0, 0}));
}

TEST(BitSetAttributes, WholeWordsAreStoredAndRestored) {
    CmBitSet bits(40);
    bits.setAll();
    FAttributes attributes;
    ASSERT_TRUE(bits.storeAttributes(&attributes));
    EXPECT_EQ(storedBits(attributes), Bytes(8, 0xFF));

    CmBitSet restored;
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_FALSE(restored != bits);
}

TEST(BitSetAttributes, ASetWithoutBitsStoresNothing) {
    FAttributes attributes;
    EXPECT_TRUE(CmBitSet().storeAttributes(&attributes));
    EXPECT_EQ(attributes.getEntries().size(), 0);
}

TEST(BitSetAttributes, RestoringReplacesTheSet) {
    FAttributes attributes;
    ASSERT_TRUE(bitsAt(70, {3, 35, 69}).storeAttributes(&attributes));
    CmBitSet restored = bitsAt(10, {1, 2});
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_EQ(restored.getSize(), 70);
    EXPECT_EQ(setBitsOf(restored), (std::vector<int32>{3, 35, 69}));
}

TEST(BitSetAttributes, WithoutBitsizeTheSetIsEmptied) {
    FAttributes attributes;
    attributes.setBinary("Bits", "\xFF\xFF\xFF\xFF", 4, true);
    CmBitSet restored = bitsAt(10, {1});
    EXPECT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_EQ(restored.getSize(), 0);
}

struct BitsCase {
    const char* name;
    int64 bitSize;
    Bytes bits;  // empty: no "Bits" value
    std::vector<int32> expected;
};

class BitSetAttributesData : public testing::TestWithParam<BitsCase> {};

TEST_P(BitSetAttributesData, FillsTheWordsTheDataHolds) {
    const BitsCase& c = GetParam();
    FAttributes attributes;
    attributes.setInt("Bitsize", c.bitSize);
    if (!c.bits.empty()) attributes.setBinary("Bits", c.bits.data(), uint32(c.bits.size()), true);
    CmBitSet restored = bitsAt(8, {0, 7});
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_EQ(restored.getSize(), c.bitSize);
    EXPECT_EQ(setBitsOf(restored), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BitSetAttributesData,
    testing::Values(BitsCase{"NoBitsValueLeavesClearBits", 40, {}, {}},
                    BitsCase{"ShortDataLeavesTheLaterWordsClear", 64, {0x10, 0, 0, 0}, {4}},
                    BitsCase{"APartialWordIsIgnored", 64, {0x01, 0, 0, 0, 0x01, 0}, {0}},
                    BitsCase{"DataBeyondTheWordsIsIgnored", 8, {0x82, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}, {1, 7}},
                    BitsCase{"ZeroBitsIgnoreTheData", 0, {0xFF, 0xFF, 0xFF, 0xFF}, {}}),
    [](const testing::TestParamInfo<BitsCase>& info) { return std::string(info.param.name); });

TEST(BitSetAttributes, ABitsizeNoSetCanHoldFailsAndKeepsTheSet) {
    for (int64 bitSize : {int64(-1), int64(INT32_MAX) + 1}) {
        SCOPED_TRACE(bitSize);
        FAttributes attributes;
        attributes.setInt("Bitsize", bitSize);
        CmBitSet restored = bitsAt(10, {4});
        EXPECT_FALSE(restored.restoreAttributes(&attributes));
        EXPECT_FALSE(restored != bitsAt(10, {4}));
    }
}

TEST(BitSetAttributes, BitsThatCannotBeCopiedFailAndKeepTheSet) {
    FAttributes attributes;
    attributes.setInt("Bitsize", 32);
    attributes.setBinary("Bits", nullptr, 4, false);
    CmBitSet restored = bitsAt(10, {4});
    EXPECT_FALSE(restored.restoreAttributes(&attributes));
    EXPECT_FALSE(restored != bitsAt(10, {4}));
}

TEST(BitSetAttributes, NoListIsAFailure) {
    CmBitSet bits(8);
    EXPECT_FALSE(bits.storeAttributes(nullptr));
    EXPECT_FALSE(bits.restoreAttributes(nullptr));
}

}  // namespace
