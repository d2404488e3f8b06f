// One writer thread and one reader thread on each ring buffer: every value
// arrives, once, in order (also run under ThreadSanitizer).
#include "base/cmringbuffer.h"
#include "base/cmtringbuffer.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

constexpr uint32 kValues = 1'000'000;

TEST(RingBufferThreads, TypedRingDeliversAMillionInOrder) {
    Orvanta::CmTRingBuffer<uint32> ring(64);
    std::thread writer([&] {
        for (uint32 i = 0; i < kValues;) {
            if (ring.push(i)) ++i;
            else std::this_thread::yield();
        }
    });
    uint32 expected = 0;
    bool inOrder = true;
    while (expected < kValues) {
        uint32 value = 0;
        if (!ring.pop(value)) {
            std::this_thread::yield();
            continue;
        }
        inOrder = inOrder && value == expected;
        ++expected;
    }
    writer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_TRUE(ring.isEmpty());
}

// Chunks of changing length keep both sides crossing the end at every offset.
TEST(RingBufferThreads, ByteRingDeliversEveryByteInOrder) {
    constexpr uint32 kBytes = 1 << 20;
    CmRingBuffer ring(61);
    std::thread writer([&] {
        std::vector<uint8> chunk(17);
        for (uint32 sent = 0, length = 1; sent < kBytes; length = length % 17 + 1) {
            const uint32 count = std::min(length, kBytes - sent);
            for (uint32 k = 0; k < count; ++k) chunk[k] = uint8((sent + k) * 7);
            for (uint32 done = 0; done < count;) {
                const uint32 moved = ring.write(chunk.data() + done, count - done);
                if (moved == 0) std::this_thread::yield();
                done += moved;
            }
            sent += count;
        }
    });
    std::vector<uint8> chunk(23);
    uint32 received = 0;
    bool inOrder = true;
    for (uint32 length = 1; received < kBytes; length = length % 23 + 1) {
        const uint32 moved = ring.read(chunk.data(), length);
        if (moved == 0) std::this_thread::yield();
        for (uint32 k = 0; k < moved; ++k) inOrder = inOrder && chunk[k] == uint8((received + k) * 7);
        received += moved;
    }
    writer.join();
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(ring.getUsedSize(), 0u);
}

}  // namespace
