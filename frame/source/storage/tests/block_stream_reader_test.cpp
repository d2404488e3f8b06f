// The block reader: bytes handed out from a block read ahead, seeks within
// that block without the source, everything else through the source, and no
// stale bytes after reads that bypass the block.
#include "recordingstream.h"
#include "storage/fblockstreamreader.h"

#include <gtest/gtest.h>

#include <vector>

using Orvanta::FStreamer;

namespace {

TEST(BlockStreamReader, SeeksInsideTheBlockNeedNoSource) {
    RecordingStream source(10000);
    source.seek(176, FStreamer::kSeekSet);
    FBlockStreamReader reader(&source, 1024);
    EXPECT_EQ(reader.tell(), 176);
    std::vector<uint8> bytes(824);
    EXPECT_EQ(reader.readRaw(bytes.data(), 824), 824);
    EXPECT_EQ(bytes[0], 176);
    EXPECT_EQ(reader.tell(), 1000);  // 200 bytes of the block are still to come

    const int32 seeks = source.seeks;
    EXPECT_EQ(reader.seek(1150, FStreamer::kSeekSet), 1150);
    EXPECT_EQ(reader.seek(900, FStreamer::kSeekSet), 900);
    EXPECT_EQ(source.seeks, seeks);
    uint8 byte = 0;
    EXPECT_TRUE(reader.readUInt8(byte));
    EXPECT_EQ(byte, uint8(900));

    EXPECT_EQ(reader.seek(5000, FStreamer::kSeekSet), 5000);
    EXPECT_EQ(source.seeks, seeks + 1);
    EXPECT_EQ(reader.seek(-10, FStreamer::kSeekCurrent), 4990);
    EXPECT_EQ(source.seeks, seeks + 2);
    EXPECT_TRUE(reader.readUInt8(byte));
    EXPECT_EQ(byte, uint8(4990));
}

TEST(BlockStreamReader, SmallReadsCostOneSourceReadPerBlock) {
    RecordingStream source(4096);
    FBlockStreamReader reader(&source, 1024);
    uint8 byte = 0;
    for (int32 at = 0; at < 4096; ++at) {
        ASSERT_TRUE(reader.readUInt8(byte));
        ASSERT_EQ(byte, uint8(at));
    }
    EXPECT_EQ(source.reads, 4);
    EXPECT_FALSE(reader.readUInt8(byte));
}

TEST(BlockStreamReader, AReadThatBypassesTheBlockLeavesNoStaleBytesBehind) {
    RecordingStream source(10000);
    FBlockStreamReader reader(&source, 1024);
    std::vector<uint8> bytes(1948);
    reader.readRaw(bytes.data(), 100);
    EXPECT_EQ(reader.readRaw(bytes.data(), 1948), 1948);
    EXPECT_EQ(bytes[1947], uint8(2047));
    EXPECT_EQ(reader.seek(-10, FStreamer::kSeekCurrent), 2038);
    uint8 byte = 0;
    EXPECT_TRUE(reader.readUInt8(byte));
    EXPECT_EQ(byte, uint8(2038));
}

TEST(BlockStreamReader, FlushSkipsWhatWasReadAhead) {
    RecordingStream source(3000);
    FBlockStreamReader reader(&source, 1024);
    uint8 byte = 0;
    reader.readUInt8(byte);
    reader.flush();
    EXPECT_EQ(reader.tell(), 1024);
    EXPECT_TRUE(reader.readUInt8(byte));
    EXPECT_EQ(byte, uint8(1024));
}

TEST(BlockStreamReader, WritesNothingAndKnowsNoEnd) {
    RecordingStream source(100);
    FBlockStreamReader reader(&source, 64);
    const uint8 bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(reader.writeRaw(bytes, 4), 0);
    EXPECT_TRUE(source.writes.empty());
    EXPECT_EQ(reader.seek(0, FStreamer::kSeekEnd), -1);
    EXPECT_EQ(reader.seek(-1, FStreamer::kSeekSet), -1);
    EXPECT_EQ(reader.tell(), 0);
}

TEST(BlockStreamReader, StartsInTheProcessorsByteOrder) {
    RecordingStream source(100);
    source.byteOrder = FStreamer::kHostByteOrder == FStreamer::kBigEndian ? FStreamer::kLittleEndian
                                                                          : FStreamer::kBigEndian;
    FBlockStreamReader reader(&source, 64);
    EXPECT_EQ(reader.byteOrder, FStreamer::kHostByteOrder);
}

TEST(BlockStreamReader, WithoutSourceOrBlockMemory) {
    FBlockStreamReader empty;
    uint8 bytes[4] = {};
    EXPECT_EQ(empty.readRaw(bytes, 4), 0);

    RecordingStream source(100);
    FBlockStreamReader direct(&source, 0);
    EXPECT_EQ(direct.readRaw(bytes, 4), 4);
    EXPECT_EQ(bytes[3], 3);
    EXPECT_EQ(direct.tell(), 4);
}

}  // namespace
