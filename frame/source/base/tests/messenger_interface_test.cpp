// The messenger as plug-ins reach it: created as a host class by its
// identifier, posting and cancelling through Orvanta::IMessenger.
#include "messagelog.h"

#include "storage/hostclasses.h"

#include <gtest/gtest.h>

namespace {

Orvanta::IMessenger* hostMessenger() {
    runDeferredRegistrations();
    return static_cast<Orvanta::IMessenger*>(FHostClasses::createObject(Orvanta::IMessenger::iid.toTUID()));
}

// A message of some other implementation.
class ForeignMessage : public Orvanta::IMessage {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++count; }
    int32 release() override { return --count; }
    bool isMessage(const char*) override { return false; }
    const char* getMessageId() override { return "foreign"; }
    tresult setMessageId(const char*) override { return kResultFalse; }
    tresult setInt(const char*, int64) override { return kResultFalse; }
    tresult getInt(const char*, int64*) override { return kResultFalse; }
    tresult setFloat(const char*, double) override { return kResultFalse; }
    tresult getFloat(const char*, double*) override { return kResultFalse; }
    tresult setString(const char*, const char*) override { return kResultFalse; }
    const char* getString(const char*) override { return nullptr; }
    tresult setObject(const char*, Orvanta::FUnknown*) override { return kResultFalse; }
    Orvanta::FUnknown* getObject(const char*) override { return nullptr; }

    int32 count = 1;
};

TEST(MessengerInterface, TheHostClassIsTheProcessWideMessenger) {
    Orvanta::IMessenger* face = hostMessenger();
    ASSERT_NE(face, nullptr);
    void* again = nullptr;
    ASSERT_EQ(face->queryInterface(Orvanta::IMessenger::iid.toTUID(), &again), kResultOk);
    EXPECT_EQ(again, face);
    EXPECT_EQ(static_cast<Orvanta::IMessenger*>(&messenger()), face);
    face->release();
    face->release();
}

TEST(MessengerInterface, PostsAndCancelsHostMessages) {
    Orvanta::IMessenger* face = hostMessenger();
    ASSERT_NE(face, nullptr);
    MessageLog log;
    LoggingReceiver receiver(&log, "plug");
    EXPECT_EQ(face->postMessage(&receiver, static_cast<Orvanta::IMessage*>(new CountedMessage("A"))), kResultOk);
    EXPECT_EQ(face->postMessage(&receiver, static_cast<Orvanta::IMessage*>(new CountedMessage("B"))), kResultOk);
    EXPECT_TRUE(face->hasPendingMessages(&receiver));
    CountedMessage pattern("A");
    EXPECT_EQ(face->cancelMessages(&receiver, &pattern), kResultOk);
    messenger().dispatchPostedMessages();
    EXPECT_EQ(log, (MessageLog{"plug:B"}));
    face->release();
}

TEST(MessengerInterface, AMessageOfAnotherMakeIsLeftToTheCaller) {
    Orvanta::IMessenger* face = hostMessenger();
    ASSERT_NE(face, nullptr);
    MessageLog log;
    LoggingReceiver receiver(&log, "plug");
    ForeignMessage foreign;
    EXPECT_EQ(face->postMessage(&receiver, &foreign), kResultFalse);
    EXPECT_EQ(foreign.count, 1);
    EXPECT_FALSE(face->hasPendingMessages(&receiver));
    face->release();
}

}  // namespace
