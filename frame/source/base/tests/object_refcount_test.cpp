// Reference counting of CmObject: counts, deletion by the last owner, and
// exactly one deletion when many threads add and remove owners at once.
#include "base/cmobject.h"

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>
#include <vector>

namespace {

class Counted : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(Counted, CmObject)
public:
    explicit Counted(std::atomic<int>* destroyed) : destroyed(destroyed) {}
    ~Counted() override { destroyed->fetch_add(1); }

private:
    std::atomic<int>* destroyed;
};

TEST(ObjectRefCount, NewObjectStartsAtOneAndTheLastReleaseDeletes) {
    std::atomic<int> destroyed{0};
    auto* object = new Counted(&destroyed);
    EXPECT_EQ(object->getRefCount(), 1);
    EXPECT_EQ(object->addRef(), 2);
    EXPECT_EQ(object->getRefCount(), 2);
    EXPECT_EQ(object->release(), 1);
    EXPECT_EQ(destroyed.load(), 0);
    EXPECT_EQ(object->release(), 0);
    EXPECT_EQ(destroyed.load(), 1);
}

TEST(ObjectRefCount, IncRefAndDecRefAnswerTheCountAfterTheChange) {
    auto* object = new CmObject;
    EXPECT_EQ(object->incRef(), 2);
    EXPECT_EQ(object->incRef(), 3);
    EXPECT_EQ(object->decRef(), 2);
    EXPECT_EQ(object->decRef(), 1);
    EXPECT_EQ(object->decRef(), 0);
}

TEST(ObjectRefCount, CopiesAndClonesStartWithTheirOwnCount) {
    std::atomic<int> destroyed{0};
    auto* original = new Counted(&destroyed);
    original->addRef();
    CmObject* copy = original->clone();
    EXPECT_EQ(copy->getRefCount(), 1);
    copy->release();
    EXPECT_EQ(destroyed.load(), 1);
    EXPECT_EQ(original->getRefCount(), 2);
    original->release();
    original->release();
    EXPECT_EQ(destroyed.load(), 2);
}

// Every thread holds one owner of every object, adds and removes owners
// 100,000 times, then drops its owner; whichever thread is last deletes.
TEST(ObjectRefCount, ConcurrentOwnersDeleteEachObjectExactlyOnce) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 100000;
    constexpr int kObjects = 4;
    std::array<std::atomic<int>, kObjects> destroyed{};
    std::array<Counted*, kObjects> objects{};
    for (int i = 0; i < kObjects; ++i) {
        objects[i] = new Counted(&destroyed[i]);
        for (int t = 1; t < kThreads; ++t) objects[i]->addRef();
    }

    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go.load()) std::this_thread::yield();
            for (int round = 0; round < kRounds; ++round) {
                Counted* object = objects[(round + t) % kObjects];
                object->addRef();
                object->release();
            }
            for (Counted* object : objects) object->release();
        });
    }
    go.store(true);
    for (std::thread& thread : threads) thread.join();

    for (const std::atomic<int>& count : destroyed) EXPECT_EQ(count.load(), 1);
}

}  // namespace
