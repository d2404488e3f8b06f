// The memory stream: growth in 4096-byte steps, shrinking, positions outside
// the data, and copies that own their memory.
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string contents(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

TEST(MemoryStream, NewStreamIsEmpty) {
    FMemoryStream stream;
    EXPECT_EQ(stream.getData(), nullptr);
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_TRUE(stream.isGood());
}

TEST(MemoryStream, GrowsInSteps) {
    FMemoryStream stream;
    std::string block(4096, 'b');
    EXPECT_EQ(stream.writeRaw("a", 1), 1);
    EXPECT_EQ(stream.getSize(), 1);
    EXPECT_EQ(stream.getCapacity(), 4096);
    EXPECT_EQ(stream.writeRaw(block.data(), 4096), 4096);
    EXPECT_EQ(stream.getSize(), 4097);
    EXPECT_EQ(stream.getCapacity(), 8192);
    EXPECT_EQ(contents(stream), "a" + block);
}

TEST(MemoryStream, ShrinkToSizeKeepsTheBytes) {
    FMemoryStream stream;
    stream.writeRaw("abc", 3);
    EXPECT_TRUE(stream.shrinkToSize());
    EXPECT_EQ(stream.getCapacity(), 3);
    EXPECT_EQ(contents(stream), "abc");
    EXPECT_EQ(stream.writeRaw("d", 1), 1);
    EXPECT_EQ(contents(stream), "abcd");
}

TEST(MemoryStream, ReadStopsAtTheEnd) {
    FMemoryStream stream;
    std::string data(100, 'x');
    stream.writeRaw(data.data(), 100);
    char buffer[50];
    EXPECT_EQ(stream.seek(80, FMemoryStream::kSeekSet), 80);
    EXPECT_EQ(stream.readRaw(buffer, 50), 20);
    EXPECT_EQ(stream.tell(), 100);
    EXPECT_EQ(stream.readRaw(buffer, 50), 0);
}

struct SeekCase {
    int64 offset;
    int32 mode;
    int64 expected;
};

class MemoryStreamSeek : public testing::TestWithParam<SeekCase> {};

TEST_P(MemoryStreamSeek, OnAHundredBytesAtForty) {
    const SeekCase& c = GetParam();
    FMemoryStream stream;
    std::string data(100, 'x');
    stream.writeRaw(data.data(), 100);
    stream.seek(40, FMemoryStream::kSeekSet);
    EXPECT_EQ(stream.seek(c.offset, c.mode), c.expected);
    EXPECT_EQ(stream.tell(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, MemoryStreamSeek,
                         testing::Values(SeekCase{10, 2, 100}, SeekCase{-10, 2, 90}, SeekCase{-5, 0, -5},
                                         SeekCase{5, 1, 45}, SeekCase{200, 0, 200}, SeekCase{3, 7, 40}));

TEST(MemoryStream, NothingMovesAtANegativePosition) {
    FMemoryStream stream;
    stream.writeRaw("abc", 3);
    stream.seek(-5, FMemoryStream::kSeekSet);
    char byte = 0;
    EXPECT_EQ(stream.readRaw(&byte, 1), 0);
    EXPECT_EQ(stream.writeRaw("z", 1), 0);
    EXPECT_EQ(contents(stream), "abc");
}

TEST(MemoryStream, WriteBeyondTheEndFillsTheGapWithZeros) {
    FMemoryStream stream;
    stream.seek(3, FMemoryStream::kSeekSet);
    EXPECT_EQ(stream.writeRaw("z", 1), 1);
    EXPECT_EQ(contents(stream), std::string("\0\0\0z", 4));
}

TEST(MemoryStream, EmptyOrNullTransfersMoveNothing) {
    FMemoryStream stream;
    EXPECT_EQ(stream.writeRaw("abc", 0), 0);
    EXPECT_EQ(stream.writeRaw("abc", -1), 0);
    EXPECT_EQ(stream.writeRaw(nullptr, 3), 0);
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.tell(), 0);
}

TEST(MemoryStream, CopyOwnsItsBytesAndStandsAtTheEnd) {
    FMemoryStream original;
    original.byteOrder = FMemoryStream::kBigEndian;
    original.writeRaw("abc", 3);
    original.rewind();

    FMemoryStream copy(original);
    EXPECT_EQ(contents(copy), "abc");
    EXPECT_NE(copy.getData(), original.getData());
    EXPECT_EQ(copy.tell(), 3);
    EXPECT_EQ(copy.byteOrder, FMemoryStream::kBigEndian);
    EXPECT_EQ(copy.getRefCount(), 1);
}

TEST(MemoryStream, IsAStreamCreatedByName) {
    FMemoryStream stream;
    EXPECT_STREQ(stream.getClassName(), "FMemoryStream");
    EXPECT_TRUE(stream.isTypeOf("FStream"));
    EXPECT_TRUE(stream.isTypeOf("CmObject"));
    CmObject* made = FMemoryStream::classRecord.createInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isExactType("FMemoryStream"));
    made->release();
}

TEST(MemoryStream, CloneCopiesTheBytes) {
    FMemoryStream stream;
    stream.writeRaw("abc", 3);
    FMemoryStream* clone = stream.clone();
    EXPECT_EQ(contents(*clone), "abc");
    clone->release();
}

}  // namespace
