// Byte and typed ring buffers: capacity, wrap-around, refusal when full or
// empty, and the interface the host lends to plug-ins.
#include "base/cmringbuffer.h"
#include "base/cmtringbuffer.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <array>
#include <numeric>
#include <vector>

namespace {

std::vector<uint8> sequence(uint8 first, size_t count) {
    std::vector<uint8> bytes(count);
    std::iota(bytes.begin(), bytes.end(), first);
    return bytes;
}

TEST(ByteRingBuffer, FillsToCapacityThenWrapsAfterARead) {
    CmRingBuffer ring(8);
    EXPECT_EQ(ring.getSize(), 8u);
    const auto bytes = sequence(1, 11);
    EXPECT_EQ(ring.write(bytes.data(), 8), 8u);
    EXPECT_EQ(ring.getFreeSize(), 0u);
    EXPECT_EQ(ring.getUsedSize(), 8u);
    EXPECT_EQ(ring.write(bytes.data(), 1), 0u);

    std::array<uint8, 8> out{};
    EXPECT_EQ(ring.read(out.data(), 3), 3u);
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[2], 3);
    EXPECT_EQ(ring.write(bytes.data() + 8, 5), 3u);  // cut to what is free, across the end
    EXPECT_EQ(ring.getFreeSize(), 0u);

    EXPECT_EQ(ring.read(out.data(), 100), 8u);
    EXPECT_EQ(std::vector<uint8>(out.begin(), out.end()), sequence(4, 8));
    EXPECT_EQ(ring.getUsedSize(), 0u);
}

TEST(ByteRingBuffer, WriteSplitsAtTheEndWithoutPassingTheReader) {
    CmRingBuffer ring(8);  // 9 bytes of storage
    const auto first = sequence(1, 7);
    std::array<uint8, 16> out{};
    ASSERT_EQ(ring.write(first.data(), 7), 7u);
    ASSERT_EQ(ring.read(out.data(), 4), 4u);  // writePos 7 (2 before the end), readPos 4
    ASSERT_EQ(ring.getFreeSize(), 5u);

    const auto second = sequence(8, 5);
    EXPECT_EQ(ring.write(second.data(), 5), 5u);  // 2 bytes at the end, 3 at the start
    EXPECT_EQ(ring.getFreeSize(), 0u);
    EXPECT_EQ(ring.read(out.data(), 16), 8u);
    EXPECT_EQ(std::vector<uint8>(out.begin(), out.begin() + 8), sequence(5, 8));
}

TEST(ByteRingBuffer, FillWritesCopiesOfOneByte) {
    CmRingBuffer ring(4);
    EXPECT_EQ(ring.fill(0xAB, 10), 4u);
    std::array<uint8, 4> out{};
    EXPECT_EQ(ring.read(out.data(), 4), 4u);
    EXPECT_EQ(out, (std::array<uint8, 4>{0xAB, 0xAB, 0xAB, 0xAB}));
}

TEST(ByteRingBuffer, WithoutStorageOrPointersNothingMoves) {
    CmRingBuffer empty;
    uint8 byte = 7;
    EXPECT_EQ(empty.getSize(), 0u);
    EXPECT_EQ(empty.getFreeSize(), 0u);
    EXPECT_EQ(empty.getUsedSize(), 0u);
    EXPECT_EQ(empty.write(&byte, 1), 0u);
    EXPECT_EQ(empty.read(&byte, 1), 0u);

    CmRingBuffer ring(4);
    EXPECT_EQ(ring.write(nullptr, 2), 0u);
    ASSERT_EQ(ring.write(&byte, 1), 1u);
    EXPECT_EQ(ring.read(nullptr, 1), 0u);
    EXPECT_EQ(ring.getUsedSize(), 1u);
}

TEST(ByteRingBuffer, SetSizeAndResetEmptyTheBuffer) {
    CmRingBuffer ring;
    EXPECT_EQ(ring.setSize(16), kResultOk);
    EXPECT_EQ(ring.getSize(), 16u);
    const auto bytes = sequence(0, 5);
    ring.write(bytes.data(), 5);
    ring.reset();
    EXPECT_EQ(ring.getUsedSize(), 0u);
    EXPECT_EQ(ring.getFreeSize(), 16u);
    EXPECT_EQ(ring.setSize(0xFFFFFFFFu), kResultOk);  // beyond what positions can address
    EXPECT_EQ(ring.getSize(), 0u);
    EXPECT_EQ(ring.write(bytes.data(), 1), 0u);
}

TEST(ByteRingBuffer, AnswersItsInterfaceWithAReference) {
    auto* ring = new CmRingBuffer;
    void* found = nullptr;
    ASSERT_EQ(ring->queryInterface(Orvanta::IRingBuffer::iid.toTUID(), &found), kResultOk);
    auto* api = static_cast<Orvanta::IRingBuffer*>(found);
    EXPECT_EQ(ring->getRefCount(), 2);

    uint8 byte = 42;
    EXPECT_EQ(api->write(&byte, 1), 0u);  // unsized, as a plug-in first receives it
    EXPECT_EQ(api->setSize(2), kResultOk);
    EXPECT_EQ(api->write(&byte, 1), 1u);
    uint8 out = 0;
    EXPECT_EQ(api->read(&out, 1), 1u);
    EXPECT_EQ(out, 42);

    EXPECT_EQ(api->release(), 1);
    EXPECT_EQ(ring->queryInterface(Orvanta::kCmObjectIID.toTUID(), &found), kResultOk);
    EXPECT_EQ(found, static_cast<CmObject*>(ring));
    ring->release();
}

TEST(ByteRingBuffer, HostClassMakesAnUnsizedBuffer) {
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::IRingBuffer::iid.toTUID());
    ASSERT_NE(made, nullptr);
    void* found = nullptr;
    ASSERT_EQ(made->queryInterface(Orvanta::IRingBuffer::iid.toTUID(), &found), kResultOk);
    auto* api = static_cast<Orvanta::IRingBuffer*>(found);
    uint8 byte = 1;
    EXPECT_EQ(api->getSize(), 0u);
    EXPECT_EQ(api->write(&byte, 1), 0u);
    EXPECT_EQ(api->read(&byte, 1), 0u);
    EXPECT_EQ(api->release(), 1);
    EXPECT_EQ(made->release(), 0);
}

TEST(TypedRingBuffer, CapacityFourHoldsThree) {
    Orvanta::CmTRingBuffer<int32> ring(4);
    EXPECT_TRUE(ring.push(1));
    EXPECT_TRUE(ring.push(2));
    EXPECT_TRUE(ring.push(3));
    EXPECT_FALSE(ring.push(4));
}

TEST(TypedRingBuffer, PopsInPushOrderAcrossTheWrap) {
    Orvanta::CmTRingBuffer<int32> ring(4);
    std::vector<int32> popped;
    int32 next = 0;
    for (int32 round = 0; round < 5; ++round) {
        while (ring.push(next)) ++next;
        int32 value = -1;
        ASSERT_TRUE(ring.pop(value));
        popped.push_back(value);
        ASSERT_TRUE(ring.pop(value));
        popped.push_back(value);
    }
    std::vector<int32> expected(popped.size());
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(popped, expected);
}

TEST(TypedRingBuffer, PopOnEmptyLeavesTheOutValue) {
    Orvanta::CmTRingBuffer<int32> ring(4);
    int32 out = 99;
    EXPECT_TRUE(ring.isEmpty());
    EXPECT_FALSE(ring.pop(out));
    EXPECT_EQ(out, 99);
}

TEST(TypedRingBuffer, SetSizeDropsContentsAndResizes) {
    Orvanta::CmTRingBuffer<int32> ring;
    EXPECT_EQ(ring.getCapacity(), 0);
    EXPECT_FALSE(ring.push(1));
    EXPECT_TRUE(ring.setSize(2));
    EXPECT_TRUE(ring.push(1));
    EXPECT_FALSE(ring.push(2));
    EXPECT_TRUE(ring.setSize(8));
    EXPECT_EQ(ring.getCapacity(), 8);
    EXPECT_TRUE(ring.isEmpty());
    EXPECT_TRUE(ring.setSize(0));
    EXPECT_FALSE(ring.push(1));
}

}  // namespace
