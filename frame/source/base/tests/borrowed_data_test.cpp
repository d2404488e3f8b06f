// Making an attribute list self-contained: borrowed texts and bytes become
// copies, objects become placeholders that carry their attribute form, and
// an object met twice becomes a reference to its first placeholder.
#include "attributetestobjects.h"
#include "base/cmbuffer.h"
#include "base/fattributes.h"
#include "base/fxmlobject.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

TEST(BorrowedData, BorrowedTextsAndBytesBecomeCopies) {
    char text[] = "borrowed";
    std::array<unsigned char, 3> bytes{1, 2, 3};
    FAttributes attributes;
    attributes.setString("t", text, false);
    attributes.setBinary("b", bytes.data(), 3, false);

    ASSERT_TRUE(attributes.copyBorrowedData());
    text[0] = 'X';
    bytes[0] = 9;
    EXPECT_STREQ(attributes.getString("t"), "borrowed");
    EXPECT_FALSE(attributes.getEntries().find("t")->isBorrowedText());
    ASSERT_TRUE(attributes.getEntries().find("b")->getObject()->isExactType("FMemoryStream"));
    EXPECT_EQ(attributes.binarySize("b"), 3u);
    EXPECT_EQ(static_cast<const unsigned char*>(attributes.binaryData("b"))[0], 1);
}

TEST(BorrowedData, PointedAtBlocksAndListsGainAReferenceOfTheirOwn) {
    auto* buffer = new CmBuffer(4u);
    auto* nested = new FAttributes;
    FAttributes attributes;
    attributes.setObject("buffer", buffer, false);
    attributes.setObject("nested", nested, false);

    ASSERT_TRUE(attributes.copyBorrowedData());
    EXPECT_EQ(buffer->getRefCount(), 2);
    EXPECT_EQ(nested->getRefCount(), 2);
    EXPECT_EQ(attributes.getEntries().find("buffer")->holding(), FAttributeValue::kHeld);
    buffer->release();
    nested->release();
}

TEST(BorrowedData, ObjectsBecomePlaceholdersThatMakeEqualObjects) {
    auto* thing = new NumberedThing(21);
    FAttributes attributes;
    attributes.setObject("first", thing, false);
    attributes.setObject("second", thing, false);
    attributes.queueObject("queue", thing, false);

    ASSERT_TRUE(attributes.copyBorrowedData());
    thing->release();

    CmObject* first = attributes.getEntries().find("first")->getObject();
    CmObject* second = attributes.getEntries().find("second")->getObject();
    ASSERT_TRUE(first->isExactType("FXmlInstance"));
    ASSERT_TRUE(second->isExactType("FXmlReference"));
    EXPECT_EQ(static_cast<FXmlReference*>(second)->getTarget(), first);
    EXPECT_STREQ(static_cast<FXmlInstance*>(first)->getStoredClassName(), "NumberedThing");
    EXPECT_EQ(attributes.getPlaceholderAttributes("first")->intValue("n"), 21);

    CmObject* made = attributes.getObject("second", "NumberedThing");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<NumberedThing*>(made)->number, 21);
    EXPECT_EQ(attributes.getPlaceholderAttributes("first"), nullptr);
    made->release();

    CmObject* queued = attributes.unqueueObject("queue", "NumberedThing");
    EXPECT_EQ(queued, made);
    queued->release();
}

TEST(BorrowedData, QueuedTextsAndNestedListsBecomeSelfContained) {
    char text[] = "queued";
    FAttributes attributes;
    attributes.queueString("texts", text, false);
    auto* item = new FAttributes;
    item->setString("inner", text, false);
    attributes.queueAttributes("lists", item);
    Orvanta::String out;
    attributes.unqueueString("texts", out);

    ASSERT_TRUE(attributes.copyBorrowedData());
    std::strcpy(text, "change");
    ASSERT_TRUE(attributes.unqueueString("texts", out));
    EXPECT_STREQ(out.text(), "queued");
    EXPECT_STREQ(item->getString("inner"), "queued");
}

TEST(BorrowedData, AnObjectWithoutAttributeFormFailsTheRun) {
    CmObject plain;
    FAttributes attributes;
    char text[] = "later";
    attributes.setObject("plain", &plain, false);
    attributes.setString("text", text, false);
    EXPECT_FALSE(attributes.copyBorrowedData());
    EXPECT_EQ(attributes.getEntries().find("plain")->getObject(), &plain);
    EXPECT_TRUE(attributes.getEntries().find("text")->isBorrowedText());
}

TEST(BorrowedData, PlaceholdersOfOneIdentityAreEqual) {
    FXmlReference reference(42);
    FXmlInstance instance(42, nullptr, "NumberedThing");
    FXmlReference other(-1);
    EXPECT_TRUE(reference.isEqual(&instance));
    EXPECT_EQ(reference.hash(7), instance.hash(7));
    EXPECT_EQ(reference.compare(&instance), 0);
    // The whole identity orders them, not the low half.
    EXPECT_EQ(other.compare(&reference), -1);
    EXPECT_EQ(FXmlReference(int64(1) << 40).compare(&reference), 1);
    EXPECT_EQ(instance.getObject(), nullptr);
}

}  // namespace
