// Read-once queues under a key: appending, reading in order with the wrap at
// the end, the copy and ownership rules, and the same queues through the
// plug-in interface.
#include "attributetestobjects.h"
#include "base/cmstring.h"
#include "base/fattributes.h"

#include <gtest/gtest.h>

namespace {

TEST(AttributeQueue, ReadsInOrderReportsTheEndAndStartsOver) {
    FAttributes attributes;
    for (int64 value : {1, 2, 3}) ASSERT_TRUE(attributes.queueInt("k", value));

    int64 out = 0;
    for (int64 expected : {1, 2, 3}) {
        ASSERT_TRUE(attributes.unqueueInt("k", out));
        EXPECT_EQ(out, expected);
        EXPECT_EQ(attributes.queueItemCount("k"), 3);
    }
    out = -1;
    EXPECT_FALSE(attributes.unqueueInt("k", out));
    EXPECT_EQ(out, -1);
    ASSERT_TRUE(attributes.unqueueInt("k", out));
    EXPECT_EQ(out, 1);
}

TEST(AttributeQueue, NarrowReadsKeepTheLowBits) {
    FAttributes attributes;
    attributes.queueInt("k", 70000);
    attributes.queueInt("k", (int64(1) << 32) + 5);
    int16 shortValue = 0;
    int32 word = 0;
    ASSERT_TRUE(attributes.unqueueInt16("k", shortValue));
    ASSERT_TRUE(attributes.unqueueInt32("k", word));
    EXPECT_EQ(shortValue, 4464);
    EXPECT_EQ(word, 5);
}

TEST(AttributeQueue, AQueueWithAnotherCopyOrOwnershipRuleRefusesTheItem) {
    FAttributes attributes;
    static const char text[] = "pointed";
    ASSERT_TRUE(attributes.queueString("s", "copied", true));
    EXPECT_FALSE(attributes.queueString("s", text, false));
    EXPECT_FALSE(attributes.queueString("s", nullptr, true));
    EXPECT_EQ(attributes.queueItemCount("s"), 1);

    ASSERT_TRUE(attributes.queueObject("o", new NumberedThing(1), true));
    NumberedThing pointed(2);
    EXPECT_FALSE(attributes.queueObject("o", &pointed, false));
    EXPECT_EQ(attributes.queueItemCount("o"), 1);
}

TEST(AttributeQueue, QueueingReplacesAValueOfAnotherKind) {
    FAttributes attributes;
    attributes.setInt("k", 5);
    ASSERT_TRUE(attributes.queueFloat("k", 0.5));
    double out = 0.0;
    ASSERT_TRUE(attributes.unqueueFloat("k", out));
    EXPECT_EQ(out, 0.5);
    EXPECT_EQ(attributes.queueItemCount("k"), 1);
    int64 integer = 0;
    EXPECT_FALSE(attributes.unqueueInt("k", integer));
}

TEST(AttributeQueue, AnObjectOfTheWrongClassIsPassedOver) {
    FAttributes attributes;
    attributes.queueObject("o", new CmString("text"), true);
    attributes.queueObject("o", new NumberedThing(4), true);

    EXPECT_EQ(attributes.unqueueObject("o", "NumberedThing"), nullptr);
    CmObject* next = attributes.unqueueObject("o", "NumberedThing");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(static_cast<NumberedThing*>(next)->number, 4);
    EXPECT_EQ(next->getRefCount(), 2);
    next->release();
}

TEST(AttributeQueue, OwnedTextsAreCopiedWithTheList) {
    FAttributes attributes;
    attributes.queueString("s", "one");
    attributes.queueString("s", "two");
    auto* copy = static_cast<FAttributes*>(attributes.clone());
    Orvanta::String out;
    ASSERT_TRUE(copy->unqueueString("s", out));
    EXPECT_STREQ(out.text(), "one");
    copy->release();
    ASSERT_TRUE(attributes.unqueueString("s", out));
    EXPECT_STREQ(out.text(), "one");
}

TEST(AttributeQueue, ObjectsStoreThemselvesAsQueuedLists) {
    FAttributes attributes;
    for (int64 number : {5, 6}) {
        const NumberedThing thing(number);
        ASSERT_TRUE(attributes.queueObjectAttributes("things", &thing));
    }
    const CmObject plain;
    EXPECT_FALSE(attributes.queueObjectAttributes("things", &plain));
    EXPECT_EQ(attributes.queueItemCount("things"), 2);

    NumberedThing restored;
    ASSERT_TRUE(attributes.unqueueObjectAttributes("things", &restored));
    EXPECT_EQ(restored.number, 5);
    ASSERT_TRUE(attributes.unqueueObjectAttributes("things", &restored));
    EXPECT_EQ(restored.number, 6);
    EXPECT_FALSE(attributes.unqueueObjectAttributes("things", &restored));
}

TEST(AttributeQueue, RewindReachesNestedListsAndSubLists) {
    FAttributes attributes;
    attributes.queueInt("top", 1);
    auto* nested = new FAttributes;
    nested->queueInt("inner", 2);
    attributes.setObject("nested", nested, true);
    auto* item = new FAttributes;
    item->queueInt("deep", 3);
    attributes.queueAttributes("subs", item);

    int64 out = 0;
    attributes.unqueueInt("top", out);
    nested->unqueueInt("inner", out);
    item->unqueueInt("deep", out);
    attributes.unqueueAttributes("subs")->release();

    attributes.rewind();
    ASSERT_TRUE(attributes.unqueueInt("top", out));
    EXPECT_EQ(out, 1);
    ASSERT_TRUE(nested->unqueueInt("inner", out));
    EXPECT_EQ(out, 2);
    ASSERT_TRUE(item->unqueueInt("deep", out));
    EXPECT_EQ(out, 3);
    FAttributes* first = attributes.unqueueAttributes("subs");
    EXPECT_EQ(first, item);
    first->release();
    EXPECT_TRUE(attributes.rewindQueue("subs"));
    EXPECT_FALSE(attributes.rewindQueue("nested"));
}

// ---- through the interface -----------------------------------------------------------

TEST(AttributeQueueInterface, ReadsEveryKindOfQueue) {
    FAttributes attributes;
    Orvanta::IAttributes* plug = &attributes;
    attributes.queueInt("i", 7);
    attributes.queueFloat("f", 0.25);
    attributes.queueString("s", "text");
    auto* item = new FAttributes;
    attributes.queueAttributes("l", item);

    FVariantValue out;
    ASSERT_EQ(plug->unqueue("i", out), kResultOk);
    EXPECT_EQ(out.type, FVariantValue::kInteger);
    EXPECT_EQ(out.intValue, 7);
    ASSERT_EQ(plug->unqueue("f", out), kResultOk);
    EXPECT_EQ(out.type, FVariantValue::kFloat);
    EXPECT_EQ(out.floatValue, 0.25);
    ASSERT_EQ(plug->unqueue("s", out), kResultOk);
    EXPECT_EQ(out.type, FVariantValue::kString);
    EXPECT_STREQ(out.string, "text");
    ASSERT_EQ(plug->unqueue("l", out), kResultOk);
    EXPECT_EQ(out.type, FVariantValue::kObject | FVariantValue::kOwner);
    EXPECT_EQ(cmObjectCast(out.object, "FAttributes"), item);
    EXPECT_EQ(item->getRefCount(), 2);
    out.clear();
    EXPECT_EQ(item->getRefCount(), 1);

    EXPECT_EQ(plug->unqueue("i", out), kResultFalse);
    EXPECT_EQ(plug->unqueue("missing", out), kResultFalse);
    EXPECT_EQ(plug->getQueueItemCount("i"), 1);
    attributes.setInt("plain", 1);
    EXPECT_EQ(plug->unqueue("plain", out), kResultFalse);
}

TEST(AttributeQueueInterface, ATextObjectIsCopiedOutAndStaysInTheQueue) {
    FAttributes attributes;
    auto* text = new CmString("kept");
    attributes.queueObject("o", text, true);

    FVariantValue out;
    ASSERT_EQ(attributes.unqueue("o", out), kResultOk);
    EXPECT_EQ(out.type, FVariantValue::kString | FVariantValue::kOwner);
    EXPECT_STREQ(out.string, "kept");
    EXPECT_NE(out.string, text->text());
    EXPECT_EQ(text->getRefCount(), 1);

    ASSERT_EQ(attributes.resetQueue("o"), kResultOk);
    FVariantValue again;
    ASSERT_EQ(attributes.unqueue("o", again), kResultOk);
    EXPECT_STREQ(again.string, "kept");
}

TEST(AttributeQueueInterface, OtherQueuedObjectsAreHandedOutWithAReference) {
    FAttributes attributes;
    auto* thing = new NumberedThing(1);
    attributes.queueObject("o", thing, true);
    FVariantValue out;
    ASSERT_EQ(attributes.unqueue("o", out), kResultOk);
    EXPECT_EQ(out.type, FVariantValue::kObject | FVariantValue::kOwner);
    EXPECT_EQ(thing->getRefCount(), 2);
}

TEST(AttributeQueueInterface, QueueingAnOwnedListHandsItOverOnce) {
    auto* item = new FAttributes;
    item->incRef();
    {
        FAttributes attributes;
        FVariantValue value;
        value.setObject(static_cast<CmObject*>(item), true);
        ASSERT_EQ(attributes.queue("l", value), kResultOk);
        EXPECT_FALSE(value.isOwner());
        EXPECT_EQ(item->getRefCount(), 2);

        FVariantValue shared;
        shared.setObject(static_cast<CmObject*>(item), false);
        ASSERT_EQ(attributes.queue("l", shared), kResultOk);
        EXPECT_EQ(item->getRefCount(), 3);
    }
    EXPECT_EQ(item->getRefCount(), 1);
    item->release();
}

TEST(AttributeQueueInterface, RefusedItemsLeaveTheCallersVariantAlone) {
    NumberedThing pointed;
    FAttributes attributes;
    attributes.queueObject("o", &pointed, false);

    auto* thing = new NumberedThing;
    FVariantValue owning;
    owning.setObject(static_cast<CmObject*>(thing), true);
    EXPECT_EQ(attributes.queue("o", owning), kResultFalse);
    EXPECT_TRUE(owning.isOwner());
    EXPECT_EQ(attributes.queueItemCount("o"), 1);

    auto* plug = new PlugThing;
    FVariantValue foreign;
    foreign.setObject(plug->unknown(), true);
    EXPECT_EQ(attributes.queue("p", foreign), kResultFalse);
    EXPECT_TRUE(foreign.isOwner());

    FVariantValue nullText;
    nullText.setString(nullptr, false);
    FVariantValue empty;
    EXPECT_EQ(attributes.queue("s", nullText), kResultFalse);
    EXPECT_EQ(attributes.queue("e", empty), kResultFalse);
    EXPECT_FALSE(attributes.contains("s"));
}

}  // namespace
