// The stored form of a bit set: the count in the stream's order, the words
// always little-endian, and records from a file that claim more than they hold.
#include "base/cmbitset.h"
#include "scriptedstream.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <vector>

using Orvanta::FStreamer;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes contents(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
    return Bytes(data, data + stream.getSize());
}

// Raw bytes read back in little-endian order.
void put(FMemoryStream& stream, const Bytes& bytes) {
    stream.byteOrder = FStreamer::kLittleEndian;
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
}

CmBitSet fortyBits() {
    CmBitSet bits(40);
    bits.set(0);
    bits.set(33);
    return bits;
}

struct OrderCase {
    int16 byteOrder;
    Bytes bytes;
};

class BitSetRecord : public testing::TestWithParam<OrderCase> {};

TEST_P(BitSetRecord, WordsAreLittleEndianWhateverTheStreamsOrder) {
    FMemoryStream stream;
    stream.byteOrder = GetParam().byteOrder;
    FNewArchive writing(&stream, true);
    EXPECT_TRUE(fortyBits().write(&writing));
    EXPECT_EQ(contents(stream), GetParam().bytes);
    EXPECT_EQ(stream.byteOrder, GetParam().byteOrder);

    stream.rewind();
    CmBitSet read(3);
    FNewArchive reading(&stream, false);
    EXPECT_TRUE(read.read(&reading));
    EXPECT_FALSE(read != fortyBits());
    EXPECT_EQ(stream.byteOrder, GetParam().byteOrder);
}

INSTANTIATE_TEST_SUITE_P(Orders, BitSetRecord,
                         testing::Values(OrderCase{FStreamer::kBigEndian, {0, 0, 0, 0x28, 1, 0, 0, 0, 2, 0, 0, 0}},
                                         OrderCase{FStreamer::kLittleEndian,
                                                   {0x28, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}}));

TEST(BitSetRecordRead, ZeroCountEmptiesTheSet) {
    FMemoryStream stream;
    put(stream, {0, 0, 0, 0});
    CmBitSet bits = fortyBits();
    FNewArchive archive(&stream, false);
    EXPECT_TRUE(bits.read(&archive));
    EXPECT_EQ(bits.getSize(), 0);
}

TEST(BitSetRecordRead, NegativeCountKeepsTheSizeAndReadsTheWords) {
    FMemoryStream stream;
    put(stream, {0xFF, 0xFF, 0xFF, 0xFF, 4, 0, 0, 0});
    CmBitSet bits(8);
    FNewArchive archive(&stream, false);
    EXPECT_TRUE(bits.read(&archive));
    EXPECT_EQ(bits.getSize(), 8);
    EXPECT_EQ(bits.firstSetBit(), 2);
}

struct DamagedCase {
    const char* name;
    Bytes data;
};

class BitSetRecordDamaged : public testing::TestWithParam<DamagedCase> {};

TEST_P(BitSetRecordDamaged, FailsAndLeavesTheSetAsItWas) {
    FMemoryStream stream;
    put(stream, GetParam().data);
    CmBitSet bits = fortyBits();
    FNewArchive archive(&stream, false);
    EXPECT_FALSE(bits.read(&archive));
    EXPECT_FALSE(bits != fortyBits());
}

INSTANTIATE_TEST_SUITE_P(
    Records, BitSetRecordDamaged,
    testing::Values(DamagedCase{"CountCutShort", {0x28, 0}}, DamagedCase{"WordsCutShort", {0x28, 0, 0, 0, 1, 0, 0, 0, 2}},
                    DamagedCase{"CountClaimsTwoBillionBits", {0xFF, 0xFF, 0xFF, 0x7F, 1, 0, 0, 0, 2, 0, 0, 0}}),
    [](const testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(BitSetRecordWrite, ReportsAStreamThatTakesNoMore) {
    ScriptedStream stream;
    stream.writeLimit = 6;
    FNewArchive archive(&stream, true);
    EXPECT_FALSE(fortyBits().write(&archive));
}

}  // namespace
