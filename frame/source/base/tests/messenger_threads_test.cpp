// The messenger under several threads: posting threads against the main
// thread's delivery, and receivers that lose their last owner while messages
// to them are still on the way.
#include "messagelog.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace {

constexpr int kThreads = 4;
constexpr int kPerThread = 10000;

// Checks every message it gets against the sequence of its sending thread.
class SequenceReceiver : public LoggingReceiver {
public:
    SequenceReceiver() : LoggingReceiver(&ignored, "sequence") {}

    int32 receiveMessage(FMessage* message) override {
        const auto thread = size_t(message->intValue("thread"));
        const auto sequence = message->intValue("sequence");
        if (thread >= next.size() || sequence != next[thread]) ++faults;
        if (thread < next.size()) next[thread] = sequence + 1;
        ++delivered;
        return 1;
    }

    MessageLog ignored;
    std::array<int64, kThreads> next{};
    int delivered = 0;
    int faults = 0;
};

TEST(MessengerThreads, FourPostersKeepTheirOrderWhileTheMainThreadDelivers) {
    SequenceReceiver receiver;
    std::atomic<int> finished{0};
    std::vector<std::thread> posters;
    for (int thread = 0; thread < kThreads; ++thread) {
        posters.emplace_back([&, thread] {
            for (int sequence = 0; sequence < kPerThread; ++sequence) {
                auto* message = new CountedMessage("tick");
                message->putInt("thread", thread);
                message->putInt("sequence", sequence);
                messenger().postMessage(&receiver, message, false);
            }
            finished.fetch_add(1);
        });
    }
    while (finished.load() < kThreads || messenger().hasPendingMessages(nullptr)) messenger().dispatchPostedMessages();
    for (std::thread& poster : posters) poster.join();

    EXPECT_EQ(receiver.delivered, kThreads * kPerThread);
    EXPECT_EQ(receiver.faults, 0);
    for (int64 next : receiver.next) EXPECT_EQ(next, kPerThread);
    EXPECT_EQ(CountedMessage::alive.load(), 0);
    EXPECT_EQ(receiver.getRefCount(), 1);
}

// Notes its end in a record that outlives it.
struct Fate {
    std::atomic<bool> destroyed{false};
    std::atomic<int> delivered{0};
    std::atomic<int> deliveredAfterEnd{0};
};

class MortalReceiver : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(MortalReceiver, CmObject)

public:
    explicit MortalReceiver(Fate* fate) : fate(fate) {}
    ~MortalReceiver() override {
        messenger().cancelMessages(this);
        fate->destroyed = true;
    }
    int32 receiveMessage(FMessage*) override {
        if (fate->destroyed) ++fate->deliveredAfterEnd;
        ++fate->delivered;
        return 1;
    }

private:
    Fate* fate;
};

TEST(MessengerThreads, AReceiverReleasedWhileAWorkerPostsIsNeverToldAfterItsEnd) {
    constexpr int kPosts = 2000;
    Fate fate;
    auto* receiver = new MortalReceiver(&fate);
    receiver->addRef();  // the worker's own reference
    std::atomic<bool> workerDone{false};
    std::thread worker([&] {
        for (int i = 0; i < kPosts; ++i) messenger().postMessage(receiver, new CountedMessage("work"), false);
        receiver->release();  // the last owner may now be a waiting message
        workerDone = true;
    });
    receiver->release();  // the main thread lets go at once
    while (!workerDone || messenger().hasPendingMessages(nullptr)) messenger().dispatchPostedMessages();
    worker.join();

    EXPECT_TRUE(fate.destroyed);
    EXPECT_EQ(fate.delivered, kPosts);
    EXPECT_EQ(fate.deliveredAfterEnd, 0);
    EXPECT_EQ(CountedMessage::alive.load(), 0);
}

TEST(MessengerThreads, AReceiverDestroyedWithMessagesPendingIsNotToldAnyMore) {
    Fate fate;
    {
        MortalReceiver receiver(&fate);
        std::thread worker([&] {
            for (int i = 0; i < 100; ++i) messenger().postMessage(&receiver, new CountedMessage("work"), false);
        });
        worker.join();
    }
    messenger().dispatchPostedMessages();
    EXPECT_TRUE(fate.destroyed);
    EXPECT_EQ(fate.delivered, 0);
    EXPECT_EQ(CountedMessage::alive.load(), 0);
}

TEST(MessengerThreads, CancellingFromAnotherThreadWaitsUntilTheDeliveryEnds) {
    MessageLog log;
    LoggingReceiver receiver(&log, "slow");
    std::atomic<bool> inside{false};
    std::atomic<bool> cancelled{false};
    bool cancelledWhileInside = true;
    receiver.onMessage = [&](FMessage* message) {
        if (!message->hasId("first")) return;
        inside = true;
        // Give the cancelling thread every chance to get in; it must not.
        for (int i = 0; i < 1000; ++i) std::this_thread::yield();
        cancelledWhileInside = cancelled;
    };
    messenger().postMessage(&receiver, new CountedMessage("first"), false);
    messenger().postMessage(&receiver, new CountedMessage("second"), false);
    std::thread canceller([&] {
        while (!inside) std::this_thread::yield();
        messenger().cancelMessages(&receiver);
        cancelled = true;
    });
    messenger().dispatchPostedMessages();
    canceller.join();
    EXPECT_FALSE(cancelledWhileInside);
    // The delivery had already taken both messages when the canceller came.
    EXPECT_EQ(log, (MessageLog{"slow:first", "slow:second"}));
}

}  // namespace
