// Posting and delivery: posting order, unique posts, cancelling, skipping and
// suspending, nested posts, the two kinds of receivers, and the receiver
// reference that a waiting message holds.
#include "messagelog.h"

#include "base/imessagereceiver.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class MessengerDelivery : public testing::Test {
protected:
    void TearDown() override {
        messenger().setSuspended(false);
        messenger().dispatchPostedMessages();
        EXPECT_FALSE(messenger().hasPendingMessages(nullptr));
        EXPECT_EQ(CountedMessage::alive.load(), 0);
    }

    void post(CmObject* receiver, const char* id, bool unique = false) {
        messenger().postMessage(receiver, new CountedMessage(id), unique);
    }

    MessageLog log;
    LoggingReceiver first{&log, "first"};
    LoggingReceiver second{&log, "second"};
};

TEST_F(MessengerDelivery, DeliversInPostingOrder) {
    post(&first, "A");
    post(&second, "B");
    post(&first, "C");
    EXPECT_TRUE(log.empty());
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"first:A", "second:B", "first:C"}));
}

TEST_F(MessengerDelivery, UniquePostIsDroppedWhileAnEqualOneWaitsInTheInbox) {
    post(&first, "X");
    post(&first, "X", true);
    post(&second, "X", true);
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"first:X", "second:X"}));
}

TEST_F(MessengerDelivery, UniquePostIsQueuedWhileTheEarlierOneIsBeingDelivered) {
    // The trigger is delivered while first's X sits in the work list.
    second.onMessage = [&](FMessage* message) {
        if (message->hasId("trigger")) post(&first, "X", true);
    };
    post(&second, "trigger");
    post(&first, "X");
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"second:trigger", "first:X"}));
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"second:trigger", "first:X", "first:X"}));
}

TEST_F(MessengerDelivery, CancelWithAPatternClearsBothQueuesOfThatReceiverOnly) {
    second.onMessage = [&](FMessage* message) {
        if (!message->hasId("trigger")) return;
        post(&first, "X");  // in the inbox now
        FMessage pattern("X");
        messenger().cancelMessages(&first, &pattern);
    };
    post(&second, "trigger");
    post(&first, "X");
    post(&first, "Y");
    post(&second, "X");
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"second:trigger", "first:Y", "second:X"}));
    EXPECT_FALSE(messenger().hasPendingMessages(&first));
    EXPECT_EQ(CountedMessage::alive.load(), 0);
}

TEST_F(MessengerDelivery, CancelWithoutPatternRemovesEverythingOfTheReceiver) {
    post(&first, "A");
    post(&second, "B");
    post(&first, "C");
    EXPECT_TRUE(messenger().hasPendingMessages(&first));
    messenger().cancelMessages(&first);
    EXPECT_FALSE(messenger().hasPendingMessages(&first));
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"second:B"}));
}

TEST_F(MessengerDelivery, SkipNextDispatchSkipsOneDispatch) {
    post(&first, "A");
    messenger().skipNextDispatch();
    messenger().dispatchPostedMessages();
    EXPECT_TRUE(log.empty());
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"first:A"}));
}

TEST_F(MessengerDelivery, NothingIsDeliveredWhileSuspended) {
    post(&first, "A");
    EXPECT_FALSE(messenger().setSuspended(true));
    messenger().dispatchPostedMessages();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(messenger().setSuspended(false));
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"first:A"}));
}

TEST_F(MessengerDelivery, AMessagePostedByAReceiverWaitsForTheNextDispatch) {
    first.onMessage = [&](FMessage* message) {
        if (message->hasId("A")) post(&second, "B");
    };
    post(&first, "A");
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"first:A"}));
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"first:A", "second:B"}));
}

TEST_F(MessengerDelivery, ANestedDispatchDeliversTheRestInOrder) {
    first.onMessage = [&](FMessage* message) {
        if (!message->hasId("modal")) return;
        post(&second, "inner");
        messenger().dispatchPostedMessages();
    };
    post(&first, "modal");
    post(&second, "outer");
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"first:modal", "second:outer", "second:inner"}));
}

TEST_F(MessengerDelivery, PendingWithNullLooksAtTheInboxOnly) {
    EXPECT_FALSE(messenger().hasPendingMessages(nullptr));
    bool inboxPending = true;
    bool secondPending = false;
    first.onMessage = [&](FMessage*) {
        inboxPending = messenger().hasPendingMessages(nullptr);
        secondPending = messenger().hasPendingMessages(&second);
    };
    post(&first, "A");
    post(&second, "B");
    EXPECT_TRUE(messenger().hasPendingMessages(nullptr));
    messenger().dispatchPostedMessages();
    EXPECT_FALSE(inboxPending);
    EXPECT_TRUE(secondPending);
}

TEST_F(MessengerDelivery, AThrowingReceiverLeavesTheRestInTheWorkList) {
    first.onMessage = [](FMessage* message) {
        if (message->hasId("boom")) throw std::runtime_error("boom");
    };
    post(&first, "boom");
    post(&second, "B");
    EXPECT_THROW(messenger().dispatchPostedMessages(), std::runtime_error);
    EXPECT_TRUE(messenger().hasPendingMessages(&second));
    // The work list moves on once the inbox has something again.
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"first:boom"}));
    post(&first, "C");
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"first:boom", "second:B", "first:C"}));
}

TEST_F(MessengerDelivery, SendMessageDeliversAtOnceAndLeavesTheMessageToTheCaller) {
    CountedMessage message("now");
    EXPECT_EQ(messenger().sendMessage(&first, &message), 1);
    EXPECT_EQ(messenger().sendMessage(nullptr, &message), 0);
    EXPECT_EQ(log, (MessageLog{"first:now"}));
    EXPECT_EQ(message.getRefCount(), 1);
}

TEST_F(MessengerDelivery, AWaitingMessageHoldsItsReceiver) {
    auto* receiver = new LoggingReceiver(&log, "held");
    post(receiver, "A");
    EXPECT_EQ(receiver->getRefCount(), 2);
    receiver->release();  // the owner lets go; the message keeps it alive
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"held:A"}));
}

TEST_F(MessengerDelivery, AReceiverBeingDestroyedGetsNothing) {
    class SelfPoster : public LoggingReceiver {
    public:
        using LoggingReceiver::LoggingReceiver;
        ~SelfPoster() override { messenger().postMessage(this, new CountedMessage("late"), false); }
    };
    auto* receiver = new SelfPoster(&log, "dying");
    receiver->release();
    EXPECT_FALSE(messenger().hasPendingMessages(nullptr));
    EXPECT_EQ(CountedMessage::alive.load(), 0);
}

TEST_F(MessengerDelivery, NullReceiverOrMessageQueuesNothing) {
    messenger().postMessage(nullptr, new CountedMessage("A"), false);
    messenger().postMessage(&first, nullptr, false);
    EXPECT_FALSE(messenger().hasPendingMessages(nullptr));
}

class InterfaceReceiver : public Orvanta::IMessageReceiver {
public:
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (Orvanta::IMessageReceiver::iid.matches(id) || Orvanta::kFUnknownIID.matches(id)) {
            addRef();
            *obj = static_cast<Orvanta::IMessageReceiver*>(this);
            return kResultOk;
        }
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++count; }
    int32 release() override { return --count; }
    void notify(Orvanta::IMessage* message) override { ids.emplace_back(message->getMessageId()); }

    int32 count = 1;
    std::vector<std::string> ids;
};

class Deaf : public Orvanta::FUnknown {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++count; }
    int32 release() override { return --count; }
    int32 count = 1;
};

TEST_F(MessengerDelivery, ReceiversThatAreNoObjectsAreToldThroughTheirInterface) {
    InterfaceReceiver receiver;
    Deaf deaf;
    messenger().postMessage(&receiver, new CountedMessage("A"), false);
    messenger().postMessage(&deaf, new CountedMessage("B"), false);
    EXPECT_EQ(receiver.count, 2);
    EXPECT_EQ(deaf.count, 2);
    messenger().dispatchPostedMessages();
    EXPECT_EQ(receiver.ids, (std::vector<std::string>{"A"}));
    EXPECT_EQ(receiver.count, 1);
    EXPECT_EQ(deaf.count, 1);
}

}  // namespace
