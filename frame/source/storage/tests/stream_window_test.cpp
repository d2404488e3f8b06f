// A window over another stream: positions from the window's start, transfers
// cut at its end, seeks clipped to it, and windows sharing one source.
#include "storage/fmemorystream.h"
#include "storage/fstreamproxy.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A memory stream holding bytes 0, 1, 2, ... (mod 256).
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 1000; ++i) {
            const uint8 byte = uint8(i);
            source.writeRaw(&byte, 1);
        }
    }

    FMemoryStream source;
};

TEST_F(WindowTest, ReadStopsAtTheWindowsEnd) {
    FStreamProxy window(&source, 100, 50, 1);
    EXPECT_EQ(window.tell(), 0);

    uint8 bytes[80] = {};
    ASSERT_EQ(window.readRaw(bytes, 80), 50);
    EXPECT_EQ(bytes[0], 100);
    EXPECT_EQ(bytes[49], 149);
    EXPECT_EQ(window.tell(), 50);
    EXPECT_EQ(window.readRaw(bytes, 80), 0);
}

TEST_F(WindowTest, SeeksAreClippedToTheWindow) {
    struct Case {
        int64 offset;
        int32 mode;
        int64 expected;
    };
    const Case cases[] = {
        {-10, FStream::kSeekSet, 0}, {70, FStream::kSeekSet, 50}, {-5, FStream::kSeekEnd, 45},
        {20, FStream::kSeekSet, 20}, {10, FStream::kSeekCurrent, 30}, {-100, FStream::kSeekCurrent, 0},
        {7, 99, 0},
    };
    FStreamProxy window(&source, 100, 50, 1);
    for (const Case& c : cases)
        EXPECT_EQ(window.seek(c.offset, c.mode), c.expected) << c.offset << " mode " << c.mode;
}

TEST_F(WindowTest, OpenWindowReachesTheSourcesEnd) {
    FStreamProxy window(&source, 900, 0, 1);
    EXPECT_EQ(window.seek(0, FStream::kSeekEnd), 100);
    window.rewind();
    uint8 bytes[200] = {};
    EXPECT_EQ(window.readRaw(bytes, 200), 100);
    EXPECT_EQ(bytes[99], uint8(999));
}

TEST_F(WindowTest, TwoWindowsOnOneSourceKeepTheirOwnPositions) {
    FStreamProxy first(&source, 0, 10, 1);
    FStreamProxy second(&source, 500, 10, 1);
    uint8 a = 0;
    uint8 b = 0;
    for (int i = 0; i < 10; ++i) {
        ASSERT_EQ(first.readRaw(&a, 1), 1);
        ASSERT_EQ(second.readRaw(&b, 1), 1);
        EXPECT_EQ(a, uint8(i));
        EXPECT_EQ(b, uint8(500 + i));
    }
}

TEST_F(WindowTest, WritesLandInsideTheWindowOnly) {
    FStreamProxy window(&source, 10, 4, 1);
    const std::string text = "abcdef";
    EXPECT_EQ(window.writeRaw(text.data(), 6), 4);
    EXPECT_EQ(std::string(source.getData() + 10, 4), "abcd");
    EXPECT_EQ(uint8(source.getData()[14]), 14);
    EXPECT_EQ(window.writeRaw(text.data(), 1), 0);
}

TEST_F(WindowTest, WindowTakesTheSourcesByteOrder) {
    source.byteOrder = FStream::kBigEndian;
    FStreamProxy window(&source, 0x10, 4, 1);
    uint32 value = 0;
    ASSERT_TRUE(window.readUInt32(value));
    EXPECT_EQ(value, 0x10111213u);
}

TEST(WindowWithoutSourceTest, EveryOperationFails) {
    FStreamProxy window;
    char byte = 0;
    EXPECT_EQ(window.readRaw(&byte, 1), -1);
    EXPECT_EQ(window.writeRaw(&byte, 1), -1);
    EXPECT_EQ(window.seek(0, FStream::kSeekSet), -1);
    EXPECT_EQ(window.tell(), -1);
}

TEST(WindowByNameTest, ClassRecordCreatesAProxy) {
    CmObject* object = FStreamProxy::classRecord.createInstance();
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->isTypeOf("FStream"));
    object->release();
}

}  // namespace
