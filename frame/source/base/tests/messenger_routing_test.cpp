// Names and groups: registering, sending and posting by name with and without
// forwarding, and groups whose numbers stay put when other groups go.
#include "messagelog.h"

#include <gtest/gtest.h>

namespace {

class RecordingForwarder : public IMessageForwarder {
public:
    void forwardMessage(const char* name, FMessage* message) override {
        forwarded.push_back(std::string(name) + ":" + message->getMessageId());
    }
    std::vector<std::string> forwarded;
};

class MessengerRouting : public testing::Test {
protected:
    void SetUp() override { FMessenger::setForwarder(&forwarder); }
    void TearDown() override {
        FMessenger::setForwarder(nullptr);
        messenger().unregisterName("one");
        messenger().dispatchPostedMessages();
        EXPECT_EQ(CountedMessage::alive.load(), 0);
    }

    MessageLog log;
    LoggingReceiver one{&log, "one"};
    LoggingReceiver two{&log, "two"};
    LoggingReceiver three{&log, "three"};
    RecordingForwarder forwarder;
};

TEST_F(MessengerRouting, ANameIsRegisteredOnce) {
    EXPECT_TRUE(messenger().registerName("one", &one));
    EXPECT_FALSE(messenger().registerName("one", &two));
    EXPECT_FALSE(messenger().registerName(nullptr, &two));
    CountedMessage message("hello");
    EXPECT_EQ(messenger().sendToName("one", &message, false), 1);
    EXPECT_EQ(log, (MessageLog{"one:hello"}));
}

TEST_F(MessengerRouting, SendingToAnUnknownNameAnswersZero) {
    CountedMessage message("hello");
    EXPECT_EQ(messenger().sendToName("nobody", &message, true), 0);
    EXPECT_TRUE(forwarder.forwarded.empty());
}

TEST_F(MessengerRouting, ForwardingHappensOnlyWhenAskedAndAForwarderIsSet) {
    messenger().registerName("one", &one);
    CountedMessage message("hello");
    messenger().sendToName("one", &message, false);
    messenger().sendToName("one", &message, true);
    messenger().postToName("one", new CountedMessage("later"), true);
    FMessenger::setForwarder(nullptr);
    messenger().sendToName("one", &message, true);
    EXPECT_EQ(forwarder.forwarded, (std::vector<std::string>{"one:hello", "one:later"}));
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"one:hello", "one:hello", "one:hello", "one:later"}));
}

TEST_F(MessengerRouting, PostingToAnUnknownNameReleasesTheMessage) {
    messenger().postToName("nobody", new CountedMessage("lost"), false);
    EXPECT_EQ(CountedMessage::alive.load(), 0);
    EXPECT_FALSE(messenger().hasPendingMessages(nullptr));
}

TEST_F(MessengerRouting, UnregisteringCancelsTheReceiversMessages) {
    messenger().registerName("one", &one);
    messenger().postToName("one", new CountedMessage("a"), false);
    messenger().postMessage(&one, new CountedMessage("b"), false);
    EXPECT_TRUE(messenger().unregisterName("one"));
    EXPECT_FALSE(messenger().unregisterName("one"));
    EXPECT_FALSE(messenger().hasPendingMessages(&one));
    CountedMessage message("hello");
    EXPECT_EQ(messenger().sendToName("one", &message, false), 0);
}

TEST_F(MessengerRouting, GroupNumbersStayWhenAnEarlierGroupIsRemoved) {
    const int32 first = messenger().createGroup();
    const int32 second = messenger().createGroup();
    ASSERT_GT(second, first);
    messenger().addToGroup(first, &one);
    messenger().addToGroup(second, &two);
    EXPECT_TRUE(messenger().removeGroup(first));
    EXPECT_FALSE(messenger().removeGroup(first));

    messenger().postToGroup(second, new CountedMessage("news"));
    messenger().postToGroup(first, new CountedMessage("gone"));
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"two:news"}));
    // A new group never takes a number used before.
    EXPECT_GT(messenger().createGroup(), second);
    messenger().removeGroup(second);
}

TEST_F(MessengerRouting, PostingToAGroupPostsOneCopyPerMember) {
    const int32 group = messenger().createGroup();
    for (LoggingReceiver* member : {&one, &two, &three}) EXPECT_TRUE(messenger().addToGroup(group, member));
    auto* message = new CountedMessage("news");
    message->putInt("value", 7);
    int64 seen = 0;
    two.onMessage = [&](FMessage* copy) {
        seen = copy->intValue("value");
        EXPECT_NE(copy, message);
    };
    messenger().postToGroup(group, message);
    EXPECT_EQ(CountedMessage::alive.load(), 0);  // the original went at once
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"one:news", "two:news", "three:news"}));
    EXPECT_EQ(seen, 7);
    messenger().removeGroup(group);
}

TEST_F(MessengerRouting, SendingToAGroupSkipsMembersThatLeftMeanwhile) {
    const int32 group = messenger().createGroup();
    messenger().addToGroup(group, &one);
    messenger().addToGroup(group, &two);
    messenger().addToGroup(group, &three);
    one.onMessage = [&](FMessage*) { messenger().removeFromGroup(group, &two); };
    CountedMessage message("now");
    EXPECT_TRUE(messenger().sendToGroup(group, &message));
    EXPECT_EQ(log, (MessageLog{"one:now", "three:now"}));
    EXPECT_TRUE(messenger().sendToGroup(group + 1000, &message));
    messenger().removeGroup(group);
}

TEST_F(MessengerRouting, MembershipNeedsAGroup) {
    EXPECT_FALSE(messenger().addToGroup(-5, &one));
    const int32 group = messenger().createGroup();
    EXPECT_FALSE(messenger().addToGroup(group, nullptr));
    EXPECT_FALSE(messenger().removeFromGroup(group, &one));
    EXPECT_TRUE(messenger().addToGroup(group, &one));
    EXPECT_TRUE(messenger().removeFromGroup(group, &one));
    messenger().removeGroup(group);
}

}  // namespace
