// Size-prefixed blocks: the stored count, skipping what a reader leaves, and
// counts from a file that are cut short, negative or run past the stream.
#include "storage/fmemorystream.h"
#include "storage/streamsizeblock.h"

#include <gtest/gtest.h>

#include <vector>

using Orvanta::FStreamer;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes contents(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
    return Bytes(data, data + stream.getSize());
}

void put(FMemoryStream& stream, const Bytes& bytes) {
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
}

const Bytes kTen = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

TEST(StreamSizeBlock, WritesTheCountOfTheContentsBeforeThem) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kBigEndian;
    stream.writeUInt8(0xAA);
    StreamSizeBlock block(stream);
    block.beginWrite();
    stream.writeRaw(kTen.data(), int64(kTen.size()));
    EXPECT_EQ(block.endWrite(), 10);
    EXPECT_EQ(stream.tell(), 15);
    Bytes expected = {0xAA, 0, 0, 0, 10};
    expected.insert(expected.end(), kTen.begin(), kTen.end());
    EXPECT_EQ(contents(stream), expected);
}

TEST(StreamSizeBlock, CountFollowsTheStreamsByteOrder) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    StreamSizeBlock block(stream);
    block.beginWrite();
    stream.writeInt16(7);
    EXPECT_EQ(block.endWrite(), 2);
    EXPECT_EQ(contents(stream), (Bytes{2, 0, 0, 0, 7, 0}));
}

TEST(StreamSizeBlock, EndReadSkipsWhatTheReaderLeft) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kBigEndian;
    Bytes data = {0, 0, 0, 10};
    data.insert(data.end(), kTen.begin(), kTen.end());
    data.push_back(0x77);
    put(stream, data);

    StreamSizeBlock block(stream);
    ASSERT_EQ(block.beginRead(), 10);
    uint8 byte = 0;
    for (int i = 0; i < 3; ++i) stream.readUInt8(byte);
    block.endRead();
    ASSERT_TRUE(stream.readUInt8(byte));
    EXPECT_EQ(byte, 0x77);
}

TEST(StreamSizeBlock, AnEmptyBlockAtTheEndIsValid) {
    FMemoryStream stream;
    put(stream, {0, 0, 0, 0});
    StreamSizeBlock block(stream);
    EXPECT_EQ(block.beginRead(), 0);
    block.endRead();
    EXPECT_EQ(stream.tell(), 4);
}

struct BadCount {
    const char* name;
    Bytes data;
};

class StreamSizeBlockRefuses : public testing::TestWithParam<BadCount> {};

TEST_P(StreamSizeBlockRefuses, AndEndReadDoesNotMove) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kBigEndian;
    put(stream, GetParam().data);
    StreamSizeBlock block(stream);
    EXPECT_EQ(block.beginRead(), -1);
    const int64 after = stream.tell();
    block.endRead();
    EXPECT_EQ(stream.tell(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Counts, StreamSizeBlockRefuses,
    testing::Values(BadCount{"CutShort", {0, 0}}, BadCount{"MinusFour", {0xFF, 0xFF, 0xFF, 0xFC, 1, 2}},
                    BadCount{"Negative", {0x80, 0, 0, 0}}, BadCount{"OneBeyondTheEnd", {0, 0, 0, 3, 1, 2}},
                    BadCount{"Huge", {0x7F, 0xFF, 0xFF, 0xFF, 1}}),
    [](const testing::TestParamInfo<BadCount>& info) { return info.param.name; });

TEST(StreamSizeBlock, EndingABlockNeverBegunDoesNothing) {
    FMemoryStream stream;
    stream.writeInt32(5);
    StreamSizeBlock block(stream);
    EXPECT_EQ(block.endWrite(), 0);
    block.endRead();
    EXPECT_EQ(stream.tell(), 4);
    EXPECT_EQ(stream.getSize(), 4);
}

}  // namespace
