// Messages: the identifier, typed values with their conversions, objects
// and interfaces with their references, raw pointers and copies.
#include "attributetestobjects.h"
#include "base/fmessage.h"

#include <gtest/gtest.h>

namespace {

TEST(Message, ANullOrEmptyTextGivesTheEmptyIdentifier) {
    for (const char* text : {static_cast<const char*>(nullptr), ""}) {
        FMessage message(text);
        ASSERT_NE(message.getMessageId(), nullptr);
        EXPECT_STREQ(message.getMessageId(), "");
        EXPECT_TRUE(message.isMessage(""));
        EXPECT_FALSE(message.isMessage("Execute"));
    }
    FMessage message("Execute");
    EXPECT_TRUE(message.hasId("Execute"));
    EXPECT_EQ(message.setMessageId("Stop"), kResultOk);
    EXPECT_TRUE(message.isMessage("Stop"));
}

TEST(Message, ReadsValuesWithConversions) {
    FMessage message("m");
    message.setString("text", "42");
    message.setFloat("real", 2.75);
    message.setInt("integer", -3);

    int64 integer = -1;
    EXPECT_EQ(message.getInt("text", &integer), kResultOk);
    EXPECT_EQ(integer, 42);
    EXPECT_EQ(message.getInt("real", &integer), kResultOk);
    EXPECT_EQ(integer, 2);
    EXPECT_EQ(message.getInt("missing", &integer), kResultFalse);
    EXPECT_EQ(integer, 0);

    double real = -1.0;
    EXPECT_EQ(message.getFloat("integer", &real), kResultOk);
    EXPECT_EQ(real, -3.0);
    EXPECT_EQ(message.getFloat("missing", &real), kResultFalse);
    EXPECT_EQ(real, 0.0);
    EXPECT_EQ(message.getInt("missing", nullptr), kResultFalse);

    EXPECT_EQ(message.intValue("real"), 2);
    EXPECT_EQ(message.floatValue("text"), 42.0);
    EXPECT_STREQ(message.stringValue("text"), "42");
    EXPECT_EQ(message.getString("missing"), nullptr);
}

TEST(Message, InterfacesAreSharedAndRemovedByNull) {
    auto* plug = new PlugThing;
    {
        FMessage message("m");
        EXPECT_EQ(message.setObject("o", plug->unknown()), kResultOk);
        EXPECT_EQ(plug->references, 2);
        EXPECT_EQ(message.getObject("o"), plug->unknown());
        EXPECT_EQ(message.getCmObject("o"), nullptr);

        EXPECT_EQ(message.setObject("o", nullptr), kResultOk);
        EXPECT_EQ(plug->references, 1);
        EXPECT_EQ(message.getObject("o"), nullptr);
        EXPECT_FALSE(message.hasAttribute("o"));

        message.setObject("again", plug->unknown());
    }
    EXPECT_EQ(plug->references, 1);
    plug->release();
}

TEST(Message, PutObjectHoldsByMode) {
    struct Case {
        uint8 mode;
        int32 whileHeld;
        int32 afterwards;
    };
    const Case cases[] = {{FMessage::kTakeOver, 2, 1}, {FMessage::kShare, 3, 2}, {FMessage::kReferTo, 2, 2}};
    for (const Case& c : cases) {
        auto* thing = new NumberedThing;
        thing->incRef();  // the test's own, beside the one handed over
        {
            FMessage message("m");
            message.putObject("o", thing, c.mode);
            EXPECT_EQ(thing->getRefCount(), c.whileHeld) << int(c.mode);
            EXPECT_EQ(message.getCmObject("o"), thing);
            EXPECT_EQ(message.getObject("o"), static_cast<Orvanta::FUnknown*>(thing));
        }
        EXPECT_EQ(thing->getRefCount(), c.afterwards) << int(c.mode);
        while (thing->release() > 0) {
        }
    }
}

TEST(Message, HostObjectsBehindInterfacesAreFound) {
    auto* thing = new NumberedThing;
    FMessage message("m");
    message.setObject("o", thing);
    EXPECT_EQ(message.getCmObject("o"), thing);
    thing->release();
}

TEST(Message, CopiesKeepPointersAndLeaveOutMark128) {
    int target = 0;
    FMessage message("m");
    message.putPointer("p", &target);
    message.putInt("kept", 1);
    message.getAttributes().setInt("private", 2, 2);

    auto* copy = static_cast<FMessage*>(message.clone());
    EXPECT_STREQ(copy->getMessageId(), "m");
    EXPECT_EQ(copy->pointerValue("p"), &target);
    EXPECT_EQ(copy->intValue("kept"), 1);
    EXPECT_FALSE(copy->hasAttribute("private"));
    copy->release();
}

TEST(Message, APointerEntryKeepsItsMarksWhenReplaced) {
    FMessage message("m");
    message.putPointer("p", nullptr);
    message.putInt("p", 5);
    EXPECT_TRUE(message.getAttributes().find("p")->hasMark(FAttributeValue::kNotExported));
    EXPECT_EQ(message.pointerValue("p"), nullptr);
    EXPECT_TRUE(message.removeAttribute("p"));
    EXPECT_FALSE(message.removeAttribute("p"));
}

TEST(Message, EntriesAreKeptSortedByKey) {
    FMessage message("m");
    for (const char* key : {"b", "a", "c", "B"}) message.putInt(key, 1);
    const FMessage::List& entries = message.getAttributes();
    ASSERT_EQ(entries.size(), 4);
    const char* expected[] = {"B", "a", "b", "c"};
    for (int32 i = 0; i < 4; ++i) EXPECT_STREQ(entries.at(i)->getKey(), expected[i]);
    EXPECT_EQ(entries.indexOf("c"), 3);
}

TEST(Message, AnswersItsInterface) {
    FMessage message("m");
    void* found = nullptr;
    ASSERT_EQ(message.queryInterface(Orvanta::IMessage::iid.toTUID(), &found), kResultOk);
    EXPECT_EQ(found, static_cast<Orvanta::IMessage*>(&message));
    EXPECT_EQ(message.getRefCount(), 2);
    static_cast<Orvanta::IMessage*>(found)->release();
}

}  // namespace
