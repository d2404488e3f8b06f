#include "services/frwlock.h"

#include "services/tests/eventually.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(RwLockExclusion, TwoReadersHoldTheLockTogether) {
    FRwLock lock;
    std::atomic<int> inside{0};
    std::atomic<int> sawBoth{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 2; ++i)
        readers.emplace_back([&] {
            lock.lockRead();
            ++inside;
            if (eventually([&] { return inside == 2; })) ++sawBoth;
            lock.unlockRead();
        });
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(sawBoth, 2);
}

TEST(RwLockExclusion, WriterWaitsForTheReader) {
    FRwLock lock;
    std::atomic<bool> readHeld{true};
    std::atomic<bool> writerSawReader{false};
    lock.lockRead();
    std::thread writer([&] {
        lock.lockWrite();
        writerSawReader = readHeld.load();
        lock.unlockWrite();
    });
    readHeld = false;
    lock.unlockRead();
    writer.join();
    EXPECT_FALSE(writerSawReader);
}

TEST(RwLockExclusion, WriterReentersAndReadsAndFreesOnlyAfterMatchingUnlocks) {
    FRwLock lock;
    std::atomic<bool> writeHeld{true};
    std::atomic<bool> readerSawWriter{false};
    lock.lockWrite();
    lock.lockWrite();
    lock.lockRead();  // inside its own write lock: must not block
    lock.unlockRead();
    lock.unlockWrite();
    std::thread reader([&] {
        lock.lockRead();
        readerSawWriter = writeHeld.load();
        lock.unlockRead();
    });
    writeHeld = false;
    lock.unlockWrite();
    reader.join();
    EXPECT_FALSE(readerSawWriter);
}

// Writers keep two values equal; readers must never see them differ.
TEST(RwLockExclusion, ReadersNeverSeeAHalfDoneWrite) {
    constexpr int kRounds = 2000;
    FRwLock lock;
    int first = 0;
    int second = 0;
    std::atomic<int> torn{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < 2; ++w)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                lock.lockWrite();
                ++first;
                std::this_thread::yield();
                ++second;
                lock.unlockWrite();
            }
        });
    for (int r = 0; r < 3; ++r)
        threads.emplace_back([&] {
            for (int i = 0; i < kRounds; ++i) {
                lock.lockRead();
                if (first != second) ++torn;
                lock.unlockRead();
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(torn, 0);
    EXPECT_EQ(first, 2 * kRounds);
}

}  // namespace
