// Memory streams laid over memory they do not own, sizes set from outside,
// and the sticky error of a growth that cannot be made.
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(MemoryStreamForeign, ReadsAndWritesInPlace) {
    char block[100];
    std::memset(block, 'a', sizeof block);
    FMemoryStream stream(block, 100);
    EXPECT_EQ(stream.getSize(), 100);
    EXPECT_FALSE(stream.ownsData());
    EXPECT_EQ(stream.writeRaw("xyz", 3), 3);
    EXPECT_EQ(std::string(block, 4), "xyza");
    char read[10];
    EXPECT_EQ(stream.readRaw(read, 10), 10);
    EXPECT_EQ(stream.tell(), 13);
}

TEST(MemoryStreamForeign, AWritePastTheBlockFailsForGood) {
    char block[100];
    std::memset(block, 'a', sizeof block);
    FMemoryStream stream(block, 100);
    stream.seek(98, FMemoryStream::kSeekSet);
    EXPECT_EQ(stream.writeRaw("xyz", 3), 0);
    EXPECT_FALSE(stream.isGood());
    EXPECT_EQ(stream.getSize(), 100);
    EXPECT_EQ(stream.getData(), block);
    EXPECT_EQ(std::string(block, 100), std::string(100, 'a'));
    // Sticky: even a write that fits is refused now.
    stream.rewind();
    EXPECT_EQ(stream.writeRaw("x", 1), 0);
    EXPECT_EQ(block[0], 'a');
}

TEST(MemoryStreamForeign, ResizingTheBlockSetsTheError) {
    char block[100] = {};
    FMemoryStream stream(block, 100);
    stream.setSize(50);
    EXPECT_FALSE(stream.isGood());
    EXPECT_EQ(stream.getSize(), 100);
}

TEST(MemoryStreamForeign, ASizeWithinWholeStepsNeedsNoAllocation) {
    std::string block(8192, 'b');
    FMemoryStream stream(block.data(), 8192);
    stream.setSize(4000);
    EXPECT_TRUE(stream.isGood());
    EXPECT_EQ(stream.getSize(), 4000);
    EXPECT_EQ(stream.getData(), block.data());
    EXPECT_FALSE(stream.shrinkToSize());
}

TEST(MemoryStreamForeign, DroppedMemoryIsNeverFreedAndTheStreamThenOwnsWhatItGrows) {
    char block[100] = {};
    FMemoryStream stream(block, 100);
    stream.setSize(0);
    EXPECT_EQ(stream.getData(), nullptr);
    EXPECT_EQ(stream.writeRaw("abc", 3), 3);
    EXPECT_TRUE(stream.ownsData());
    EXPECT_EQ(stream.getCapacity(), 4096);
}

TEST(MemoryStreamForeign, NoMemoryMeansAnEmptyStream) {
    FMemoryStream stream(nullptr, 100);
    EXPECT_EQ(stream.getSize(), 0);
    EXPECT_EQ(stream.writeRaw("abc", 3), 3);
    EXPECT_TRUE(stream.ownsData());
}

TEST(MemoryStreamSize, SettingTheSizeKeepsWholeSteps) {
    FMemoryStream stream;
    stream.writeRaw(std::string(4097, 'x').data(), 4097);
    EXPECT_EQ(stream.getCapacity(), 8192);
    stream.setSize(100);
    EXPECT_EQ(stream.getSize(), 100);
    EXPECT_EQ(stream.getCapacity(), 8192);
    stream.setSize(200);
    EXPECT_EQ(std::string(stream.getData() + 100, 100), std::string(100, '\0'));
    stream.setSize(-1);
    EXPECT_EQ(stream.getData(), nullptr);
    EXPECT_EQ(stream.getCapacity(), 0);
    EXPECT_EQ(stream.tell(), 0);
    EXPECT_TRUE(stream.isGood());
}

TEST(MemoryStreamSize, AnImpossibleGrowthKeepsTheData) {
    FMemoryStream stream;
    stream.writeRaw("abc", 3);
    stream.seek(INT64_MAX - 2, FMemoryStream::kSeekSet);
    EXPECT_EQ(stream.writeRaw("x", 1), 0);
    EXPECT_FALSE(stream.isGood());
    EXPECT_EQ(std::string(stream.getData(), size_t(stream.getSize())), "abc");
}

TEST(MemoryStreamSize, TruncateEndsTheDataAtThePosition) {
    FMemoryStream stream;
    stream.writeRaw("abcdef", 6);
    stream.seek(4, FMemoryStream::kSeekSet);
    EXPECT_TRUE(stream.truncate());
    EXPECT_EQ(stream.getSize(), 4);
    EXPECT_EQ(stream.getCapacity(), 4);
    EXPECT_EQ(std::string(stream.getData(), 4), "abcd");

    stream.seek(10, FMemoryStream::kSeekSet);
    EXPECT_FALSE(stream.truncate());
    stream.seek(-1, FMemoryStream::kSeekSet);
    EXPECT_FALSE(stream.truncate());
    EXPECT_EQ(stream.getSize(), 4);

    stream.rewind();
    EXPECT_TRUE(stream.truncate());
    EXPECT_EQ(stream.getData(), nullptr);
}

}  // namespace
