// Typed reads and writes of the streamer: the bytes of each width in both
// byte orders, what a read at the end of the data leaves in its variable, and
// arrays moved element by element.
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using Orvanta::FStreamer;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes contents(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
    return Bytes(data, data + stream.getSize());
}

struct WidthCase {
    const char* name;
    std::function<bool(FStreamer&)> write;
    std::function<bool(FStreamer&)> readBack;  // true when the value read equals the one written
    Bytes bigEndian;
};

class StreamerByteOrder : public testing::TestWithParam<WidthCase> {};

void checkOrder(const WidthCase& c, int16 order, const Bytes& expected) {
    FMemoryStream stream;
    stream.byteOrder = order;
    EXPECT_TRUE(c.write(stream));
    EXPECT_EQ(contents(stream), expected);
    stream.rewind();
    EXPECT_TRUE(c.readBack(stream));
}

TEST_P(StreamerByteOrder, BigEndianKeepsTheOrderLittleEndianReversesIt) {
    const WidthCase& c = GetParam();
    checkOrder(c, FStreamer::kBigEndian, c.bigEndian);
    checkOrder(c, FStreamer::kLittleEndian, Bytes(c.bigEndian.rbegin(), c.bigEndian.rend()));
}

template <typename T, bool (FStreamer::*Write)(T), bool (FStreamer::*Read)(T&)>
WidthCase widthCase(const char* name, T value, Bytes bigEndian) {
    return {name, [value](FStreamer& s) { return (s.*Write)(value); },
            [value](FStreamer& s) {
                T read{};
                return (s.*Read)(read) && read == value;
            },
            std::move(bigEndian)};
}

INSTANTIATE_TEST_SUITE_P(
    Widths, StreamerByteOrder,
    testing::Values(
        widthCase<int8, &FStreamer::writeInt8, &FStreamer::readInt8>("Int8", int8(-2), {0xFE}),
        widthCase<uint8, &FStreamer::writeUInt8, &FStreamer::readUInt8>("UInt8", uint8(0x81), {0x81}),
        widthCase<int16, &FStreamer::writeInt16, &FStreamer::readInt16>("Int16", int16(0x0102), {1, 2}),
        widthCase<uint16, &FStreamer::writeUInt16, &FStreamer::readUInt16>("UInt16", uint16(0xFF01), {0xFF, 1}),
        widthCase<int32, &FStreamer::writeInt32, &FStreamer::readInt32>("Int32", int32(0x01020304), {1, 2, 3, 4}),
        widthCase<uint32, &FStreamer::writeUInt32, &FStreamer::readUInt32>("UInt32", uint32(0xF1020304),
                                                                          {0xF1, 2, 3, 4}),
        widthCase<int64, &FStreamer::writeInt64, &FStreamer::readInt64>("Int64", int64(-2),
                                                                       {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                                        0xFE}),
        widthCase<uint64, &FStreamer::writeUInt64, &FStreamer::readUInt64>("UInt64", uint64(0x0102030405060708),
                                                                          {1, 2, 3, 4, 5, 6, 7, 8}),
        widthCase<float, &FStreamer::writeFloat, &FStreamer::readFloat>("Float", 1.0f, {0x3F, 0x80, 0, 0}),
        widthCase<double, &FStreamer::writeDouble, &FStreamer::readDouble>("Double", -2.0,
                                                                          {0xC0, 0, 0, 0, 0, 0, 0, 0}),
        widthCase<bool, &FStreamer::writeBool, &FStreamer::readBool>("Bool", true, {0, 1})),
    [](const testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

TEST(StreamerDefaults, NewStreamTakesTheHostOrder) {
    FMemoryStream stream;
    EXPECT_EQ(stream.byteOrder, FStreamer::kHostByteOrder);
    EXPECT_EQ(FStreamer::kHostByteOrder, FStreamer::kLittleEndian);
}

TEST(StreamerShortRead, WideValuesBecomeZero) {
    FMemoryStream stream;
    stream.writeRaw("\x01\x02", 2);
    stream.rewind();
    int32 value = 99;
    EXPECT_FALSE(stream.readInt32(value));
    EXPECT_EQ(value, 0);
}

TEST(StreamerShortRead, SingleBytesAreLeftAlone) {
    FMemoryStream stream;
    int8 value = 42;
    uint8 unsignedValue = 43;
    EXPECT_FALSE(stream.readInt8(value));
    EXPECT_FALSE(stream.readUInt8(unsignedValue));
    EXPECT_EQ(value, 42);
    EXPECT_EQ(unsignedValue, 43);
}

TEST(StreamerBool, AnyNonzeroValueReadsAsTrue) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kBigEndian;
    stream.writeRaw("\x00\x02", 2);
    stream.rewind();
    bool value = false;
    EXPECT_TRUE(stream.readBool(value));
    EXPECT_TRUE(value);
}

TEST(StreamerArray, WritesEachElementInTheByteOrder) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kBigEndian;
    const uint16 values[] = {0x0102, 0x0304};
    EXPECT_TRUE(stream.writeUInt16Array(values, 2));
    EXPECT_EQ(contents(stream), (Bytes{1, 2, 3, 4}));
    EXPECT_TRUE(stream.writeUInt16Array(values, 0));
    EXPECT_EQ(stream.getSize(), 4);
}

TEST(StreamerArray, ShortReadZeroesTheCutElementAndLeavesTheRest) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    stream.writeRaw("\x01\x00\x02\x00\x03\x00\x04", 7);
    stream.rewind();
    uint16 values[5] = {9, 9, 9, 9, 9};
    EXPECT_FALSE(stream.readUInt16Array(values, 5));
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 2);
    EXPECT_EQ(values[2], 3);
    EXPECT_EQ(values[3], 0);
    EXPECT_EQ(values[4], 9);
}

TEST(StreamerArray, CountBelowOneReadsNothing) {
    FMemoryStream stream;
    stream.writeRaw("\x01\x00", 2);
    stream.rewind();
    int32 value = 5;
    EXPECT_TRUE(stream.readInt32Array(&value, 0));
    EXPECT_TRUE(stream.readInt32Array(&value, -3));
    EXPECT_EQ(value, 5);
    EXPECT_EQ(stream.tell(), 0);
}

}  // namespace
