// The stored form of attribute entries: key, flag word and value, written in
// the stream's byte order. Reading trusts only the kind and the marks of a
// stored flag word; what it reads is always owned by the entry.
#include "attributetestobjects.h"
#include "base/cmstring.h"
#include "base/fattributevalue.h"
#include "storedbytes.h"

#include <gtest/gtest.h>

namespace {

Bytes written(const FAttributeValue& entry, bool* result = nullptr) {
    auto stream = bigEndianStream();
    TestObjectArchive archive(stream.get(), true);
    const bool ok = entry.write(&archive);
    if (result) *result = ok;
    return bytesOf(*stream);
}

// Reads bytes into entry; answers the entry's read result.
bool readInto(FAttributeValue& entry, const Bytes& bytes) {
    auto stream = streamHolding(bytes);
    TestObjectArchive archive(stream.get(), false);
    return entry.read(&archive);
}

TEST(AttributeEntryArchive, WritesKeyFlagsAndValue) {
    FStringIDAttribute integer("k");
    integer.setInt(5);
    EXPECT_EQ(written(integer), textBytes("k") + int16Bytes(1) + int64Bytes(5));

    FIntIDAttribute real(0x01020304, 1);
    real.setFloat(1.0);
    EXPECT_EQ(written(real), int32Bytes(0x01020304) + int16Bytes(0x44) + int64Bytes(0x3FF0000000000000));

    FStringIDAttribute text("t", 2);
    text.setString("hi", false);
    EXPECT_EQ(written(text), textBytes("t") + int16Bytes(0x88) + objectFrame("CmString") + textBytes("hi"));
}

TEST(AttributeEntryArchive, BorrowedTextsAndRawPointersCannotBeWritten) {
    int target = 0;
    FStringIDAttribute borrowed("b");
    borrowed.setString("text", true);
    FStringIDAttribute pointer("p");
    pointer.setPointer(&target);
    FStringIDAttribute empty("e");

    for (const FStringIDAttribute* entry : {&borrowed, &pointer, &empty}) {
        bool result = true;
        const Bytes bytes = written(*entry, &result);
        EXPECT_FALSE(result) << entry->getKey();
        // The key and the flag word are out before the value fails.
        EXPECT_EQ(bytes.size(), textBytes("b").size() + 2);
    }
}

TEST(AttributeEntryArchive, ReadingRestoresEveryKindItCanWrite) {
    FStringIDAttribute source("k", 3);
    for (auto store : {+[](FAttributeValue& v) { v.setInt(-3); }, +[](FAttributeValue& v) { v.setFloat(0.125); },
                       +[](FAttributeValue& v) { v.setString("text", false); }}) {
        store(source);
        FStringIDAttribute copy;
        ASSERT_TRUE(readInto(copy, written(source)));
        EXPECT_STREQ(copy.getKey(), "k");
        EXPECT_EQ(copy.getFlags(), source.getFlags());
        EXPECT_EQ(copy.getInt(), source.getInt());
        EXPECT_EQ(copy.getFloat(), source.getFloat());
    }
}

TEST(AttributeEntryArchive, StoredHoldingBitsAreNotTrusted) {
    // A text marked borrowed in the file is still a string object we own.
    FStringIDAttribute text;
    ASSERT_TRUE(readInto(text, textBytes("t") + int16Bytes(0xF8) + objectFrame("CmString") + textBytes("hi")));
    EXPECT_FALSE(text.isBorrowedText());
    EXPECT_STREQ(text.getString(), "hi");
    EXPECT_EQ(text.getFlags(), FAttributeValue::kText | FAttributeValue::kMarkMask);

    // An object that the writer only pointed at is owned by the reader.
    FStringIDAttribute object;
    ASSERT_TRUE(readInto(object, textBytes("o") + int16Bytes(0x02) + objectFrame("NumberedThing")));
    ASSERT_NE(object.getObject(), nullptr);
    EXPECT_EQ(object.holding(), FAttributeValue::kOwned);
    EXPECT_EQ(object.getObject()->getRefCount(), 1);
}

TEST(AttributeEntryArchive, UnknownKindsAndShortRecordsFail) {
    const Bytes cases[] = {
        textBytes("k") + int16Bytes(0x03) + int64Bytes(1),
        textBytes("k") + int16Bytes(0x00),
        textBytes("k") + int16Bytes(0x200) + int64Bytes(1),
        textBytes("k") + int16Bytes(0x01) + Bytes{0, 0, 0},
        textBytes("k") + Bytes{0},
        textBytes("k") + int16Bytes(0x08) + objectFrame("NumberedThing"),
    };
    for (const Bytes& bytes : cases) {
        FStringIDAttribute entry;
        EXPECT_FALSE(readInto(entry, bytes));
        EXPECT_EQ(entry.kind(), 0);
    }
}

TEST(AttributeEntryArchive, InterfacesTravelByClassIdentifier) {
    registerPlugThing();
    auto* plug = new PlugThing(9);
    FIntIDAttribute source(7);
    source.setInterface(plug->unknown(), FAttributeValue::kHeld);
    EXPECT_EQ(plug->references, 2);

    const Bytes bytes = written(source);
    EXPECT_EQ(plug->references, 2);

    FIntIDAttribute copy;
    ASSERT_TRUE(readInto(copy, bytes));
    EXPECT_EQ(copy.getKey(), 7u);
    EXPECT_EQ(copy.holding(), FAttributeValue::kHeld);
    void* found = nullptr;
    ASSERT_EQ(copy.getInterface()->queryInterface(Orvanta::IAttributePersistence::iid.toTUID(), &found), kResultOk);
    uint8 classId[16] = {};
    static_cast<Orvanta::IAttributePersistence*>(found)->getClassId(classId);
    EXPECT_TRUE(PlugThing::classId.matches(classId));
    static_cast<Orvanta::IAttributePersistence*>(found)->release();
    plug->release();
}

}  // namespace
