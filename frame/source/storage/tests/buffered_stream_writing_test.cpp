// A buffered stream built for writing: written stretches collect in the block
// and go back to the source exactly as written, when the position leaves the
// block, on flush, when the source is replaced and when the stream goes.
#include "recordingstream.h"
#include "storage/fbufferedstream.h"

#include <gtest/gtest.h>

#include <vector>

using Orvanta::FStreamer;
using Write = RecordingStream::Write;

namespace {

constexpr uint32 kBlock = 65536;
const std::vector<uint8> kTen(10, 0xEE);

TEST(BufferedStreamWriting, LeavingTheBlockWritesBackExactlyWhatWasWritten) {
    RecordingStream source(100000);
    FBufferedStream stream(&source, kBlock, true);
    stream.seek(100, FStreamer::kSeekSet);
    EXPECT_EQ(stream.writeRaw(kTen.data(), 10), 10);
    EXPECT_TRUE(source.writes.empty());
    EXPECT_EQ(stream.seek(70000, FStreamer::kSeekSet), 70000);
    EXPECT_EQ(source.writes, (std::vector<Write>{{100, 10}}));
    EXPECT_EQ(source.tell(), 70000);
    EXPECT_EQ(source.byteAt(99), 99);
    EXPECT_EQ(source.byteAt(100), 0xEE);
    EXPECT_EQ(source.byteAt(110), 110);
}

TEST(BufferedStreamWriting, SeparateStretchesOfABlockLeaveTheBytesBetweenThem) {
    RecordingStream source(1000);
    FBufferedStream stream(&source, 512, true);
    stream.seek(200, FStreamer::kSeekSet);
    stream.writeRaw(kTen.data(), 10);
    stream.seek(100, FStreamer::kSeekSet);
    stream.writeRaw(kTen.data(), 10);
    stream.writeRaw(kTen.data(), 5);  // joins the stretch before it
    stream.flush();
    EXPECT_EQ(source.writes, (std::vector<Write>{{100, 15}, {200, 10}}));
    for (int64 at = 115; at < 200; ++at) ASSERT_EQ(source.byteAt(at), uint8(at));
    EXPECT_EQ(source.tell(), 115);

    stream.flush();
    EXPECT_EQ(source.writes.size(), 2u);
}

TEST(BufferedStreamWriting, ALargeWriteSendsEarlierSmallWritesFirst) {
    RecordingStream source;
    FBufferedStream stream(&source, 1024, true);
    stream.writeRaw(kTen.data(), 10);
    stream.seek(5, FStreamer::kSeekSet);
    const std::vector<uint8> large(2000, 0x55);
    EXPECT_EQ(stream.writeRaw(large.data(), 2000), 2000);
    EXPECT_EQ(source.writes, (std::vector<Write>{{0, 10}, {5, 2000}}));
    EXPECT_EQ(source.byteAt(4), 0xEE);
    EXPECT_EQ(source.byteAt(5), 0x55);
    EXPECT_EQ(stream.tell(), 2005);
    stream.flush();
    EXPECT_EQ(source.writes.size(), 2u);
}

TEST(BufferedStreamWriting, WritesAcrossBlocksGoBackBlockByBlock) {
    RecordingStream source;
    FBufferedStream stream(&source, 16, true);
    std::vector<uint8> bytes(16);
    for (uint8 at = 0; at < 16; ++at) bytes[at] = uint8(0xA0 + at);
    stream.seek(8, FStreamer::kSeekSet);
    stream.writeRaw(bytes.data(), 16);
    EXPECT_EQ(source.writes, (std::vector<Write>{{8, 8}}));
    stream.flush();
    EXPECT_EQ(source.writes, (std::vector<Write>{{8, 8}, {16, 8}}));
    EXPECT_EQ(source.byteAt(8), 0xA0);
    EXPECT_EQ(source.byteAt(23), 0xAF);
}

TEST(BufferedStreamWriting, ReadingBackSeesWhatWasWritten) {
    RecordingStream source(100);
    FBufferedStream stream(&source, 64, true);
    stream.seek(10, FStreamer::kSeekSet);
    stream.writeInt32(0x11223344);
    stream.seek(10, FStreamer::kSeekSet);
    int32 value = 0;
    EXPECT_TRUE(stream.readInt32(value));
    EXPECT_EQ(value, 0x11223344);
    EXPECT_EQ(stream.tell(), 14);
}

TEST(BufferedStreamWriting, TheEndIsTheSourcesWithPendingBytes) {
    RecordingStream source;
    FBufferedStream stream(&source, 64, true);
    stream.writeRaw(kTen.data(), 10);
    EXPECT_EQ(stream.seek(0, FStreamer::kSeekEnd), 10);
    EXPECT_EQ(stream.bytesLeft(), 0);
}

TEST(BufferedStreamWriting, PendingBytesReachTheOldSourceWhenItIsReplacedOrTheStreamGoes) {
    RecordingStream first, second;
    {
        FBufferedStream stream(&first, 64, true);
        stream.writeRaw(kTen.data(), 10);
        stream.setSource(&second);
        EXPECT_EQ(first.writes, (std::vector<Write>{{0, 10}}));
        stream.writeRaw(kTen.data(), 4);
        EXPECT_TRUE(second.writes.empty());
    }
    EXPECT_EQ(second.writes, (std::vector<Write>{{0, 4}}));
    EXPECT_EQ(first.writes.size(), 1u);
    EXPECT_EQ(first.getRefCount(), 1);
    EXPECT_EQ(second.getRefCount(), 1);
}

TEST(BufferedStreamWriting, AFailedWriteBackTurnsTheStreamBad) {
    RecordingStream source;
    source.writesFail = true;
    FBufferedStream stream(&source, 64, true);
    EXPECT_EQ(stream.writeRaw(kTen.data(), 10), 10);
    EXPECT_TRUE(stream.isGood());
    stream.flush();
    EXPECT_FALSE(stream.isGood());
    const std::vector<uint8> large(100, 1);
    EXPECT_EQ(stream.writeRaw(large.data(), 100), -1);
}

TEST(BufferedStreamWriting, AClonePassesThroughTheSameSource) {
    RecordingStream source(100);
    FBufferedStream stream(&source, 64, true);
    stream.seek(30, FStreamer::kSeekSet);
    FBufferedStream* clone = stream.clone();
    EXPECT_EQ(clone->getSource(), &source);
    EXPECT_EQ(source.getRefCount(), 3);
    EXPECT_EQ(clone->tell(), 30);
    clone->writeRaw(kTen.data(), 2);
    clone->release();
    EXPECT_EQ(source.writes, (std::vector<Write>{{30, 2}}));
    EXPECT_EQ(source.getRefCount(), 2);
}

}  // namespace
