// A thread that reports its start on its own thread and its end through the
// messenger.
#include "messagelog.h"

#include "base/fnotifiyinthread.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

class ThreadWatcher : public LoggingReceiver {
public:
    using LoggingReceiver::LoggingReceiver;

    int32 receiveMessage(FMessage* message) override {
        if (message->hasId("threadEntry")) {
            entryId = message->intValue("id");
            entryThread = std::this_thread::get_id();
            entered = true;
            return 1;
        }
        return LoggingReceiver::receiveMessage(message);
    }

    std::atomic<bool> entered{false};
    int64 entryId = 0;
    std::thread::id entryThread;
};

TEST(NotifyInThread, TellsTheStartOnItsThreadAndTheEndInTheMainLoop) {
    MessageLog log;
    ThreadWatcher watcher(&log, "watcher");
    int64 finishedId = 0;
    watcher.onMessage = [&](FMessage* message) { finishedId = message->intValue("id"); };
    new Orvanta::FNotifiyInThread(&watcher, "notifier", 42, false);
    // The end is posted before the thread drops its hold on the watcher.
    while (log.empty() || watcher.getRefCount() > 1) messenger().dispatchPostedMessages();

    EXPECT_TRUE(watcher.entered);
    EXPECT_EQ(watcher.entryId, 42);
    EXPECT_NE(watcher.entryThread, std::this_thread::get_id());
    EXPECT_EQ(log, (MessageLog{"watcher:threadFinished"}));
    EXPECT_EQ(finishedId, 42);
}

TEST(NotifyInThread, ADeferredThreadWaitsForItsStart) {
    MessageLog log;
    ThreadWatcher watcher(&log, "watcher");
    auto* thread = new Orvanta::FNotifiyInThread(&watcher, "later", 7, true);
    EXPECT_STREQ(thread->getName(), "later");
    EXPECT_FALSE(watcher.entered);
    ASSERT_TRUE(thread->start());
    while (log.empty() || watcher.getRefCount() > 1) messenger().dispatchPostedMessages();
    EXPECT_EQ(watcher.entryId, 7);
}

}  // namespace
