// Byte blocks in attribute lists: copied, borrowed, or kept in a memory
// stream; their data, sizes and bounded copies.
#include "base/cmbuffer.h"
#include "base/fattributes.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(AttributeBinary, ACopiedBlockIsIndependentOfTheCaller) {
    FAttributes attributes;
    std::array<unsigned char, 4> bytes{1, 2, 3, 4};
    ASSERT_TRUE(attributes.setBinary("b", bytes.data(), 4, true));
    bytes[0] = 9;
    EXPECT_EQ(attributes.binarySize("b"), 4u);
    EXPECT_EQ(static_cast<const unsigned char*>(attributes.binaryData("b"))[0], 1);
    EXPECT_TRUE(attributes.getObject("b", "CmBuffer") != nullptr);
    attributes.getEntries().find("b")->getObject()->release();  // the reference getObject added
}

TEST(AttributeBinary, ABorrowedBlockPointsAtTheCallersBytes) {
    FAttributes attributes;
    std::array<unsigned char, 3> bytes{1, 2, 3};
    ASSERT_TRUE(attributes.setBinary("b", bytes.data(), 3, false));
    EXPECT_EQ(attributes.binaryData("b"), bytes.data());
    EXPECT_EQ(attributes.binarySize("b"), 3u);
}

TEST(AttributeBinary, CopyBinaryCopiesOnlyWhatIsThere) {
    FAttributes attributes;
    const unsigned char bytes[] = {5, 6, 7};
    attributes.setBinary("b", bytes, 3, true);
    attributes.setInt("i", 1);

    std::array<unsigned char, 4> out{0, 0, 0, 0};
    EXPECT_FALSE(attributes.copyBinary("b", out.data(), 4));
    EXPECT_EQ(out, (std::array<unsigned char, 4>{0, 0, 0, 0}));
    EXPECT_TRUE(attributes.copyBinary("b", out.data(), 2));
    EXPECT_EQ(out, (std::array<unsigned char, 4>{5, 6, 0, 0}));
    EXPECT_FALSE(attributes.copyBinary("i", out.data(), 1));
    EXPECT_FALSE(attributes.copyBinary("missing", out.data(), 0));
    EXPECT_FALSE(attributes.copyBinary("b", nullptr, 1));

    EXPECT_EQ(attributes.getBinaryData("b", out.data(), 3), kResultOk);
    EXPECT_EQ(attributes.getBinaryData("b", out.data(), 4), kResultFalse);
    EXPECT_EQ(attributes.getBinarySize("b"), 3u);
}

TEST(AttributeBinary, MemoryStreamsCountAsBlocks) {
    FAttributes attributes;
    auto* stream = new FMemoryStream;
    stream->writeRaw("abcde", 5);
    attributes.setObject("s", stream, true);
    EXPECT_EQ(attributes.binarySize("s"), 5u);
    EXPECT_EQ(attributes.binaryData("s"), stream->getData());
}

TEST(AttributeBinary, TheInterfaceStoresCopiedAndBorrowedBlocks) {
    FAttributes attributes;
    const char text[] = "xyz";
    EXPECT_EQ(attributes.setBinaryData("copied", text, 3, true), kResultOk);
    EXPECT_EQ(attributes.setBinaryData("borrowed", text, 3, false), kResultOk);
    EXPECT_NE(attributes.binaryData("copied"), text);
    EXPECT_EQ(attributes.binaryData("borrowed"), text);
}

}  // namespace
