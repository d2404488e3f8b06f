#include "base/obuffer.h"

#include "base/orvantastring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Orvanta::Buffer;

std::string used(const Buffer& buffer) {
    return std::string(reinterpret_cast<const char*>(buffer.getData()), buffer.getFillSize());
}

TEST(ByteBufferGrowth, PutGrowsBySizePlusCountPlusDelta) {
    Buffer buffer(8);
    ASSERT_TRUE(buffer.setFillSize(4));
    const char bytes[10] = {};
    ASSERT_TRUE(buffer.put(bytes, 10));
    EXPECT_EQ(buffer.getSize(), 4114u);
    EXPECT_EQ(buffer.getFillSize(), 14u);
}

TEST(ByteBufferGrowth, PutByteGrowsByTheDelta) {
    Buffer buffer;
    ASSERT_TRUE(buffer.putByte(1));
    EXPECT_EQ(buffer.getSize(), Buffer::kDefaultDelta);
    for (uint32 i = 1; i < Buffer::kDefaultDelta; ++i) ASSERT_TRUE(buffer.putByte(uint8(i)));
    EXPECT_EQ(buffer.getSize(), 4096u);
    ASSERT_TRUE(buffer.putByte(0));
    EXPECT_EQ(buffer.getSize(), 8192u);
    EXPECT_EQ(buffer.getFillSize(), 4097u);
}

TEST(ByteBufferGrowth, PutRefusesNullBytesAndNegativeCounts) {
    Buffer buffer;
    const char bytes[1] = {};
    EXPECT_FALSE(buffer.put(nullptr, 3));
    EXPECT_FALSE(buffer.put(bytes, -1));
    EXPECT_TRUE(buffer.put(bytes, 0));
    EXPECT_EQ(buffer.getSize(), 0u);
}

TEST(ByteBufferGrowth, TextAppends) {
    Buffer buffer;
    EXPECT_TRUE(buffer.appendString(Orvanta::String()));
    EXPECT_EQ(buffer.getFillSize(), 1u);
    EXPECT_TRUE(buffer.appendText(""));
    EXPECT_EQ(buffer.getFillSize(), 1u);
    EXPECT_FALSE(buffer.appendText(nullptr));
    EXPECT_TRUE(buffer.appendString(Orvanta::String("ab")));
    EXPECT_TRUE(buffer.appendText("cd"));
    EXPECT_EQ(used(buffer), std::string("\0ab\0cd", 6));
}

TEST(ByteBufferGrowth, FillPositionStaysWithinTheSize) {
    Buffer buffer(4, 0xAA);
    EXPECT_FALSE(buffer.setFillSize(5));
    EXPECT_EQ(buffer.getFillSize(), 0u);
    ASSERT_TRUE(buffer.setFillSize(4));
    ASSERT_TRUE(buffer.setSize(2));
    EXPECT_EQ(buffer.getFillSize(), 2u);
    buffer.resetFill();
    EXPECT_EQ(buffer.getFillSize(), 0u);
    EXPECT_EQ(buffer.getSize(), 2u);
    ASSERT_TRUE(buffer.setSize(0));
    EXPECT_EQ(buffer.getData(), nullptr);
}

TEST(ByteBufferGrowth, FillingWholeAddedOrRemainder) {
    Buffer buffer(2, 1);
    ASSERT_TRUE(buffer.setSizeAndFill(4, 7, false));
    EXPECT_EQ(std::memcmp(buffer.getData(), "\1\1\7\7", 4), 0);
    ASSERT_TRUE(buffer.setFillSize(1));
    buffer.fillRemainder(9);
    EXPECT_EQ(std::memcmp(buffer.getData(), "\1\11\11\11", 4), 0);
    ASSERT_TRUE(buffer.setSizeAndFill(3, 5, true));
    EXPECT_EQ(std::memcmp(buffer.getData(), "\5\5\5", 3), 0);
    EXPECT_TRUE(buffer.grow(2));
    EXPECT_EQ(buffer.getSize(), 3u);
}

TEST(ByteBufferGrowth, InsertingAtTheFront) {
    Buffer buffer;
    ASSERT_TRUE(buffer.put("cd", 2));
    const uint32 size = buffer.getSize();
    ASSERT_TRUE(buffer.prependByte('b'));
    ASSERT_TRUE(buffer.prependText("a"));
    EXPECT_FALSE(buffer.prependText(""));
    EXPECT_FALSE(buffer.prependText(nullptr));
    EXPECT_EQ(used(buffer), "abcd");
    EXPECT_EQ(buffer.getSize(), size + 2);
    ASSERT_TRUE(buffer.insertFront(2, true));
    EXPECT_EQ(used(buffer), std::string("\0\0abcd", 6));
}

TEST(ByteBufferGrowth, OutOfRangeIndexGivesASpareZero) {
    Buffer buffer(2, 0x11);
    buffer.at(1) = 0x22;
    EXPECT_EQ(buffer.getData()[1], 0x22);
    buffer.at(2) = 0x33;
    EXPECT_EQ(buffer.at(2), 0);
    EXPECT_EQ(buffer.at(uint32(-1)), 0);
}

TEST(ByteBufferGrowth, EqualityComparesWholeAllocations) {
    Buffer a("abcd", 4);
    Buffer b("abcd", 4);
    Buffer longer("abcd\0", 5);
    ASSERT_TRUE(a.setFillSize(4));
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == longer);
    EXPECT_TRUE(a == a);
    EXPECT_TRUE(Buffer() == Buffer());
}

TEST(ByteBufferGrowth, CopyAssignAndTake) {
    Buffer source("wxyz", 4);
    ASSERT_TRUE(source.setFillSize(3));
    Buffer copy(source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.getFillSize(), 3u);
    Buffer assigned(9);
    assigned = source;
    EXPECT_TRUE(assigned == source);
    EXPECT_EQ(assigned.getFillSize(), 3u);
    const auto& itself = assigned;
    assigned = itself;
    EXPECT_EQ(assigned.getSize(), 4u);
    Buffer taker(2);
    taker.take(source);
    EXPECT_EQ(used(taker), "wxy");
    EXPECT_EQ(source.getData(), nullptr);
    EXPECT_EQ(source.getSize(), 0u);
    EXPECT_EQ(source.getFillSize(), 0u);
    EXPECT_EQ(source.getDelta(), Buffer::kDefaultDelta);
}

// Growth beyond 4 GiB is refused, not wrapped around, and keeps the data.
TEST(ByteBufferGrowth, GrowthPastTheSizeLimitKeepsTheData) {
    Buffer buffer;
    ASSERT_TRUE(buffer.put("keep", 4));
    const uint32 size = buffer.getSize();
    EXPECT_FALSE(buffer.insertFront(UINT32_MAX - 2, false));
    EXPECT_EQ(buffer.getSize(), size);
    EXPECT_EQ(used(buffer), "keep");
}

}  // namespace
