// The stored form of messages: the identifier, the count of the entries that
// follow and the entries in key order, without raw pointers and entries kept
// out of stored forms.
#include "attributetestobjects.h"
#include "base/fmessage.h"
#include "storedbytes.h"

#include <gtest/gtest.h>

namespace {

Bytes written(const FMessage& message, bool* result = nullptr) {
    auto stream = bigEndianStream();
    TestObjectArchive archive(stream.get(), true);
    const bool ok = message.write(&archive);
    if (result) *result = ok;
    return bytesOf(*stream);
}

bool readInto(FMessage& message, const Bytes& bytes) {
    auto stream = streamHolding(bytes);
    TestObjectArchive archive(stream.get(), false);
    return message.read(&archive);
}

const Bytes kIntegerEntryB = textBytes("b") + int16Bytes(1) + int64Bytes(2);

TEST(MessageArchive, CountsOnlyTheEntriesItWrites) {
    int target = 0;
    FMessage message("Go");
    message.putInt("b", 2);
    message.putFloat("a", 0.5);
    message.putPointer("p", &target);
    message.putPointer("hidden", nullptr);
    message.putInt("hidden", 4);
    message.putString("c", "x");

    bool result = false;
    const Bytes bytes = written(message, &result);
    EXPECT_TRUE(result);
    EXPECT_EQ(bytes, textBytes("Go") + int32Bytes(3) +                                         //
                         textBytes("a") + int16Bytes(4) + int64Bytes(0x3FE0000000000000) +   //
                         kIntegerEntryB +                                                     //
                         textBytes("c") + int16Bytes(8) + objectFrame("CmString") + textBytes("x"));
}

TEST(MessageArchive, AnEmptyMessageWritesItsIdentifierAndZero) {
    EXPECT_EQ(written(FMessage()), int32Bytes(0) + int32Bytes(0));
    EXPECT_EQ(written(FMessage("")), int32Bytes(0) + int32Bytes(0));
}

TEST(MessageArchive, ReadsWhatItWrote) {
    FMessage message("Go");
    message.putInt("b", 2);
    message.putString("c", "text");
    message.putFloat("a", -1.5);

    FMessage copy;
    ASSERT_TRUE(readInto(copy, written(message)));
    EXPECT_STREQ(copy.getMessageId(), "Go");
    EXPECT_EQ(copy.intValue("b"), 2);
    EXPECT_STREQ(copy.stringValue("c"), "text");
    EXPECT_EQ(copy.floatValue("a"), -1.5);
    EXPECT_EQ(copy.getAttributes().size(), 3);
}

TEST(MessageArchive, EntriesOfUnknownClassesAreDropped) {
    FMessage message;
    ASSERT_TRUE(readInto(message, textBytes("Go") + int32Bytes(3) +                               //
                                      textBytes("a") + int16Bytes(1) + int64Bytes(1) +             //
                                      textBytes("u") + int16Bytes(2) + objectFrame("NoSuchClass") +  //
                                      textBytes("z") + int16Bytes(1) + int64Bytes(3)));
    EXPECT_EQ(message.getAttributes().size(), 2);
    EXPECT_EQ(message.intValue("a"), 1);
    EXPECT_EQ(message.intValue("z"), 3);
    EXPECT_FALSE(message.hasAttribute("u"));
}

TEST(MessageArchive, ACutRecordFailsKeepingWhatWasRead) {
    FMessage message;
    EXPECT_FALSE(readInto(message, textBytes("Go") + int32Bytes(3) + kIntegerEntryB + textBytes("c")));
    EXPECT_EQ(message.intValue("b"), 2);
    EXPECT_FALSE(message.hasAttribute("c"));

    FMessage huge;
    EXPECT_FALSE(readInto(huge, textBytes("Go") + int32Bytes(0x7FFFFFFF) + kIntegerEntryB));
    EXPECT_EQ(huge.getAttributes().size(), 1);
}

TEST(MessageArchive, AKeyStoredTwiceKeepsTheLaterValue) {
    FMessage message;
    ASSERT_TRUE(readInto(message, textBytes("Go") + int32Bytes(2) + kIntegerEntryB +  //
                                      textBytes("b") + int16Bytes(1) + int64Bytes(9)));
    EXPECT_EQ(message.getAttributes().size(), 1);
    EXPECT_EQ(message.intValue("b"), 9);
}

TEST(MessageArchive, ReadingReplacesTheEntriesHeld) {
    FMessage message("Old");
    message.putInt("old", 1);
    ASSERT_TRUE(readInto(message, textBytes("Go") + int32Bytes(1) + kIntegerEntryB));
    EXPECT_STREQ(message.getMessageId(), "Go");
    EXPECT_FALSE(message.hasAttribute("old"));
}

}  // namespace
