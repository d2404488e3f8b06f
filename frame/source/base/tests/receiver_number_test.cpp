// Receiver numbers: unique while their receivers live, from 1000 upward, the
// lowest free one first, reused after release.
#include "base/freceiver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

struct Receivers {
    ~Receivers() {
        for (FReceiver* receiver : all)
            if (receiver) receiver->release();
    }
    std::vector<FReceiver*> all;
};

TEST(ReceiverNumber, CountsUpFromAThousandAndGrowsPastTheFirstBlock) {
    Receivers receivers;
    for (int32 i = 0; i < 129; ++i) receivers.all.push_back(new FReceiver(uint32(i)));
    EXPECT_EQ(receivers.all.front()->getNumber(), 1000);
    EXPECT_EQ(receivers.all[127]->getNumber(), 1127);
    EXPECT_EQ(receivers.all[128]->getNumber(), 1128);
    EXPECT_EQ(receivers.all[128]->getValue(), 128u);

    receivers.all[5]->release();
    receivers.all[5] = new FReceiver;
    EXPECT_EQ(receivers.all[5]->getNumber(), 1005);
    receivers.all.push_back(new FReceiver);
    EXPECT_EQ(receivers.all.back()->getNumber(), 1129);
}

TEST(ReceiverNumber, ACopyDrawsANumberOfItsOwn) {
    FReceiver original(7);
    auto* copy = original.clone();
    EXPECT_NE(copy->getNumber(), original.getNumber());
    EXPECT_EQ(copy->getValue(), 7u);
    // The copy drew the higher number.
    EXPECT_EQ(original.compare(copy), -1);
    EXPECT_EQ(copy->compare(&original), 1);
    EXPECT_EQ(copy->compare(copy), 0);
    copy->release();
}

TEST(ReceiverNumber, ReceiversMadeOnManyThreadsGetDistinctNumbers) {
    constexpr int32 kThreads = 4;
    constexpr int32 kEach = 50;
    std::vector<std::vector<FReceiver*>> made(kThreads);
    std::vector<std::thread> threads;
    for (int32 t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int32 i = 0; i < kEach; ++i) made[size_t(t)].push_back(new FReceiver);
        });
    for (std::thread& thread : threads) thread.join();

    std::vector<int32> numbers;
    Receivers receivers;
    for (const auto& list : made)
        for (FReceiver* receiver : list) {
            receivers.all.push_back(receiver);
            numbers.push_back(receiver->getNumber());
        }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());
    EXPECT_EQ(numbers.front(), 1000);
    EXPECT_EQ(numbers.back(), 1000 + kThreads * kEach - 1);
}

}  // namespace
