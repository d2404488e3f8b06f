#include "base/cmbuffer.h"

#include "storage/fmemorystream.h"
#include "storage/fstreamer.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using Orvanta::FStreamer;

std::vector<uint8> bytesOf(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const uint8*>(stream.getData());
    return std::vector<uint8>(data, data + stream.getSize());
}

// A stream holding the given bytes, positioned at the start.
FMemoryStream* streamOf(const std::vector<uint8>& bytes) {
    auto* stream = new FMemoryStream;
    stream->writeRaw(bytes.data(), int64(bytes.size()));
    stream->rewind();
    return stream;
}

TEST(ByteBufferRecord, WritesSizeFillAndTheWholeAllocation) {
    CmBuffer buffer("\1\2\3", 3);
    ASSERT_TRUE(buffer.getBuffer().setFillSize(2));
    auto* stream = new FMemoryStream;
    stream->byteOrder = FStreamer::kBigEndian;
    StreamOnlyArchive archive(stream, true);
    ASSERT_TRUE(buffer.write(&archive));
    EXPECT_EQ(bytesOf(*stream), (std::vector<uint8>{0, 0, 0, 3, 0, 0, 0, 2, 1, 2, 3}));
    stream->release();
}

TEST(ByteBufferRecord, ReadsBackWhatWasWritten) {
    CmBuffer original("abcdef", 6);
    ASSERT_TRUE(original.getBuffer().setFillSize(4));
    auto* stream = new FMemoryStream;
    ASSERT_TRUE(original.writeToStream(stream));
    stream->rewind();
    CmBuffer copy;
    ASSERT_TRUE(copy.readFromStream(stream));
    EXPECT_TRUE(copy.isEqual(&original));
    EXPECT_EQ(copy.getBuffer().getFillSize(), 4u);
    stream->release();
}

TEST(ByteBufferRecord, EmptyBufferIsJustTwoNumbers) {
    CmBuffer empty;
    auto* stream = new FMemoryStream;
    ASSERT_TRUE(empty.writeToStream(stream));
    EXPECT_EQ(stream->getSize(), 8);
    stream->rewind();
    CmBuffer read(5);
    ASSERT_TRUE(read.readFromStream(stream));
    EXPECT_EQ(read.getBuffer().getSize(), 0u);
    stream->release();
}

struct BadRecord {
    const char* name;
    std::vector<uint8> bytes;  // little-endian
};

const BadRecord kBadRecords[] = {
    {"fill beyond the size", {2, 0, 0, 0, 3, 0, 0, 0, 9, 9}},
    {"bytes cut short", {4, 0, 0, 0, 1, 0, 0, 0, 9, 9}},
    {"huge size on a short stream", {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 9}},
    {"size cut short", {4, 0}},
    {"fill missing", {4, 0, 0, 0}},
};

TEST(ByteBufferRecord, BadRecordsAreRefusedAndChangeNothing) {
    for (const BadRecord& record : kBadRecords) {
        SCOPED_TRACE(record.name);
        FMemoryStream* stream = streamOf(record.bytes);
        stream->byteOrder = FStreamer::kLittleEndian;
        CmBuffer buffer("old", 3);
        ASSERT_TRUE(buffer.getBuffer().setFillSize(1));
        EXPECT_FALSE(buffer.readFromStream(stream));
        EXPECT_EQ(buffer.getBuffer().getSize(), 3u);
        EXPECT_EQ(buffer.getBuffer().getFillSize(), 1u);
        EXPECT_EQ(std::memcmp(buffer.getBuffer().getData(), "old", 3), 0);
        stream->release();
    }
}

TEST(ByteBufferRecord, NoArchiveOrStreamIsAFailure) {
    CmBuffer buffer(2);
    EXPECT_FALSE(buffer.write(nullptr));
    EXPECT_FALSE(buffer.read(nullptr));
    EXPECT_FALSE(buffer.writeToStream(nullptr));
    EXPECT_FALSE(buffer.readFromStream(nullptr));
}

TEST(ByteBufferRecord, EqualityIgnoresTheFillPosition) {
    CmBuffer a("abcd", 4);
    CmBuffer b("abcd", 4);
    ASSERT_TRUE(b.getBuffer().setFillSize(3));
    CmBuffer longer("abcde", 5);
    CmObject other;
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_TRUE(a.isEqual(&a));
    EXPECT_FALSE(a.isEqual(&longer));
    EXPECT_FALSE(a.isEqual(&other));
    EXPECT_FALSE(a.isEqual(nullptr));
}

TEST(ByteBufferRecord, IdentityAndClone) {
    CmBuffer buffer("xy", 2);
    EXPECT_STREQ(buffer.getClassName(), "CmBuffer");
    EXPECT_TRUE(buffer.isTypeOf("CmObject"));
    CmBuffer* copy = buffer.clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isEqual(&buffer));
    EXPECT_NE(copy->getBuffer().getData(), buffer.getBuffer().getData());
    copy->release();
}

}  // namespace
