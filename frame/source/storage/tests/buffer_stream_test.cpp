// The stream over a byte buffer: the fill mark is the position, writes
// append and grow, reads run to the end of the allocation.
#include "base/cmbuffer.h"
#include "storage/fbufferstream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(BufferStream, WritesAppendAtTheFillMark) {
    CmBuffer buffer;
    FBufferStream stream(&buffer);
    EXPECT_EQ(stream.writeRaw("abc", 3), 3);
    EXPECT_TRUE(stream.writeInt16(0x0102));
    EXPECT_EQ(stream.tell(), 5);
    EXPECT_EQ(buffer.getBuffer().getFillSize(), 5u);
    EXPECT_GE(buffer.getBuffer().getSize(), 5u);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer.getBuffer().getData()), 3), "abc");
}

TEST(BufferStream, ReadsUpToTheAllocationThenStartsOver) {
    CmBuffer buffer(10);
    buffer.getBuffer().fill('r');
    buffer.getBuffer().setFillSize(4);
    FBufferStream stream(&buffer);
    char bytes[20];
    EXPECT_EQ(stream.readRaw(bytes, 20), 6);
    EXPECT_EQ(stream.tell(), 10);
    EXPECT_EQ(stream.readRaw(bytes, 20), 0);
    EXPECT_EQ(stream.tell(), 0);
}

TEST(BufferStream, EmptyTransfersMoveNothing) {
    CmBuffer buffer(10);
    buffer.getBuffer().setFillSize(10);
    FBufferStream stream(&buffer);
    char byte = 0;
    EXPECT_EQ(stream.readRaw(&byte, 0), 0);
    EXPECT_EQ(stream.writeRaw(&byte, -1), 0);
    EXPECT_EQ(stream.tell(), 10);
}

struct SeekCase {
    const char* what;
    int64 offset;
    int32 mode;
    int64 position;
    uint32 allocatedAtLeast;
};

TEST(BufferStream, SeeksGrowTheBuffer) {
    const SeekCase cases[] = {
        {"from the start, beyond the allocation", 50, 0, 50, 50},
        {"from the fill mark", 5, 1, 25, 25},
        {"back from the end of the allocation", 4, 2, 16, 20},
        {"past the end from the end", -4, 2, 20, 20},
        {"below 0", -1, 0, 20, 20},
        {"unknown mode", 3, 9, 20, 20},
    };
    for (const SeekCase& c : cases) {
        CmBuffer buffer(20);
        buffer.getBuffer().setFillSize(20);
        FBufferStream stream(&buffer);
        EXPECT_EQ(stream.seek(c.offset, c.mode), c.position) << c.what;
        EXPECT_EQ(stream.tell(), c.position) << c.what;
        EXPECT_GE(buffer.getBuffer().getSize(), c.allocatedAtLeast) << c.what;
    }
}

TEST(BufferStream, WithoutABufferNothingMoves) {
    CmObject* made = FBufferStream::classRecord.createInstance();
    ASSERT_NE(made, nullptr);
    auto* stream = static_cast<FBufferStream*>(made);
    char bytes[4] = {};
    EXPECT_EQ(stream->writeRaw("abc", 3), 0);
    EXPECT_EQ(stream->readRaw(bytes, 4), 0);
    EXPECT_EQ(stream->seek(5, 0), 0);
    EXPECT_EQ(stream->tell(), 0);
    stream->rewind();
    made->release();
}

}  // namespace
