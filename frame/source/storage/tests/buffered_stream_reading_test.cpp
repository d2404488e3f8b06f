// A buffered stream built for reading: small reads come from the cached
// block, which is loaded once per block crossed; large reads go to the source
// in one call; writes are refused; and an object archive reads through it.
#include "archivetestclasses.h"
#include "recordingstream.h"
#include "services/uprogresshook.h"
#include "storage/fbufferedstream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <vector>

using Orvanta::FStreamer;

namespace {

constexpr uint32 kBlock = 65536;

std::vector<uint8> expectedBytes(int64 from, int64 count) {
    std::vector<uint8> bytes;
    for (int64 at = from; at < from + count; ++at) bytes.push_back(uint8(at));
    return bytes;
}

TEST(BufferedStreamReading, ASmallReadAcrossBlocksLoadsEachOnce) {
    RecordingStream source(100000);
    FBufferedStream stream(&source, kBlock, false);
    EXPECT_EQ(stream.seek(65530, FStreamer::kSeekSet), 65530);
    std::vector<uint8> bytes(10);
    EXPECT_EQ(stream.readRaw(bytes.data(), 10), 10);
    EXPECT_EQ(bytes, expectedBytes(65530, 10));
    EXPECT_EQ(source.reads, 2);
    EXPECT_EQ(stream.tell(), 65540);

    // Further small reads in the second block come from memory.
    for (int32 step = 0; step < 100; ++step) stream.readRaw(bytes.data(), 10);
    EXPECT_EQ(source.reads, 2);
    EXPECT_EQ(stream.tell(), 66540);
}

TEST(BufferedStreamReading, ALargeReadGoesToTheSourceInOneCall) {
    RecordingStream source(100000);
    FBufferedStream stream(&source, kBlock, false);
    std::vector<uint8> bytes(70000);
    EXPECT_EQ(stream.readRaw(bytes.data(), 70000), 70000);
    EXPECT_EQ(source.reads, 1);
    EXPECT_EQ(bytes, expectedBytes(0, 70000));
    EXPECT_EQ(stream.tell(), 70000);
}

TEST(BufferedStreamReading, TheEndOfTheDataEndsARead) {
    RecordingStream source(100);
    FBufferedStream stream(&source, 64, false);
    stream.seek(90, FStreamer::kSeekSet);
    std::vector<uint8> bytes(20);
    EXPECT_EQ(stream.readRaw(bytes.data(), 20), 10);
    EXPECT_EQ(stream.readRaw(bytes.data(), 20), 0);
    EXPECT_EQ(stream.seek(0, FStreamer::kSeekEnd), 100);
}

TEST(BufferedStreamReading, ASeekAwayAndBackKeepsTheBlock) {
    RecordingStream source(1000);
    FBufferedStream stream(&source, 256, false);
    uint8 byte = 0;
    stream.readUInt8(byte);
    stream.seek(900, FStreamer::kSeekSet);
    stream.seek(1, FStreamer::kSeekSet);
    stream.readUInt8(byte);
    EXPECT_EQ(byte, 1);
    EXPECT_EQ(source.reads, 1);
}

TEST(BufferedStreamReading, WritesAreRefused) {
    RecordingStream source(100);
    FBufferedStream stream(&source, 64, false);
    const uint8 bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(stream.writeRaw(bytes, 4), -1);
    stream.flush();
    EXPECT_TRUE(source.writes.empty());
    EXPECT_EQ(stream.tell(), 0);
}

TEST(BufferedStreamReading, StartsAtTheSourcesPositionInItsByteOrder) {
    RecordingStream source(100);
    source.byteOrder = FStreamer::kBigEndian;
    source.seek(10, FStreamer::kSeekSet);
    FBufferedStream stream(&source, 64, false);
    EXPECT_EQ(stream.tell(), 10);
    EXPECT_EQ(stream.byteOrder, FStreamer::kBigEndian);
    uint16 value = 0;
    EXPECT_TRUE(stream.readUInt16(value));
    EXPECT_EQ(value, 0x0A0B);
}

TEST(BufferedStreamReading, WithoutSourceOrBlockMemory) {
    FBufferedStream empty;
    uint8 bytes[8] = {};
    EXPECT_EQ(empty.readRaw(bytes, 8), 0);
    EXPECT_EQ(empty.writeRaw(bytes, 8), -1);
    EXPECT_EQ(empty.getSource(), nullptr);

    RecordingStream source(100);
    FBufferedStream direct(&source, 0, false);
    EXPECT_EQ(direct.readRaw(bytes, 1), 1);
    EXPECT_EQ(direct.readRaw(bytes, 1), 1);
    EXPECT_EQ(source.reads, 2);
}

TEST(BufferedStreamReading, UnknownModesAndNegativeTargetsDoNotMove) {
    RecordingStream source(100);
    FBufferedStream stream(&source, 64, false);
    stream.seek(5, FStreamer::kSeekSet);
    EXPECT_EQ(stream.seek(0, 7), -1);
    EXPECT_EQ(stream.seek(-10, FStreamer::kSeekCurrent), -1);
    EXPECT_EQ(stream.tell(), 5);
}

class CancellingHook : public UProgressHook {
public:
    bool isCancelled() const override { return cancelled; }
    void setText(const char*) override {}
    void setMinimum(int32) override {}
    void setMaximum(int32) override {}
    void setValue(int32 newValue) override { value = newValue; }
    int32 getValue() const override { return value; }

    bool cancelled = false;
    int32 value = 0;
};

TEST(BufferedStreamReading, AProgressHookFollowsSeeksAndCanCancel) {
    RecordingStream source(100);
    FBufferedStream stream(&source, 64, false);
    CancellingHook hook;
    EXPECT_EQ(stream.setProgressHook(&hook), &stream);
    stream.seek(70, FStreamer::kSeekSet);
    EXPECT_EQ(hook.value, 70);
    hook.cancelled = true;
    uint8 byte = 0;
    EXPECT_EQ(stream.readRaw(&byte, 1), -1);
    EXPECT_EQ(source.reads, 0);
}

TEST(BufferedStreamReading, AnObjectArchiveReadsThroughIt) {
    auto* file = new FMemoryStream;
    {
        FNewArchive archive(file, true);
        for (int32 value = 0; value < 2000; ++value) {
            ArchP object(value);
            archive.writeObject(&object, false);
        }
    }
    file->rewind();
    auto* stream = new FBufferedStream(file, 2048, false);
    file->release();
    FNewArchive archive(stream, false);
    for (int32 value = 0; value < 2000; ++value) {
        CmObject* object = archive.readObject(ArchP::kClassName);
        ASSERT_TRUE(object);
        EXPECT_EQ(static_cast<ArchP*>(object)->a, value);
        object->release();
    }
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    stream->release();
}

}  // namespace
