// Attribute lists that share one entry array, and objects stored as nested
// attribute lists.
#include "attributetestobjects.h"
#include "base/fattributes.h"

#include <gtest/gtest.h>

namespace {

TEST(AttributeSharing, StoreAttributesMakesTheTargetShareTheArray) {
    auto* a = new FAttributes;
    auto* b = new FAttributes;
    b->setInt("old", 1);
    ASSERT_TRUE(a->storeAttributes(b));

    a->setInt("x", 42);
    EXPECT_EQ(b->intValue("x"), 42);
    EXPECT_FALSE(b->contains("old"));
    b->setString("y", "from b");
    EXPECT_STREQ(a->getString("y"), "from b");

    // The array outlives the list that made it.
    a->release();
    EXPECT_EQ(b->intValue("x"), 42);
    b->release();
}

TEST(AttributeSharing, RestoreAttributesTakesTheSourcesArray) {
    FAttributes source;
    FAttributes target;
    target.setInt("old", 1);
    ASSERT_TRUE(target.restoreAttributes(&source));
    source.setInt("x", 7);
    EXPECT_EQ(target.intValue("x"), 7);
    EXPECT_FALSE(target.contains("old"));
}

TEST(AttributeSharing, ClearEmptiesEveryListThatShares) {
    FAttributes a;
    FAttributes b;
    a.storeAttributes(&b);
    a.setInt("x", 1);
    ASSERT_TRUE(b.clear());
    EXPECT_FALSE(a.contains("x"));
    a.setInt("y", 2);
    EXPECT_TRUE(b.contains("y"));
}

TEST(AttributeSharing, ObjectsStoreAndRestoreThroughNestedLists) {
    FAttributes attributes;
    const NumberedThing stored(12);
    ASSERT_TRUE(attributes.storeObjectAttributes("thing", &stored));
    ASSERT_NE(attributes.getAttributes("thing"), nullptr);
    EXPECT_EQ(attributes.getAttributes("thing")->intValue("n"), 12);

    NumberedThing restored;
    EXPECT_TRUE(attributes.restoreObjectAttributes("thing", &restored));
    EXPECT_EQ(restored.number, 12);
    EXPECT_FALSE(attributes.restoreObjectAttributes("missing", &restored));

    const CmObject plain;
    EXPECT_FALSE(attributes.storeObjectAttributes("plain", &plain));
    EXPECT_FALSE(attributes.contains("plain"));
}

TEST(AttributeSharing, GetObjectAddsAReferenceAndChecksTheClass) {
    FAttributes attributes;
    auto* thing = new NumberedThing(1);
    attributes.setObject("o", thing, true);

    EXPECT_EQ(attributes.getObject("o", "FAttributes"), nullptr);
    EXPECT_EQ(thing->getRefCount(), 1);
    CmObject* found = attributes.getObject("o", "NumberedThing");
    EXPECT_EQ(found, thing);
    EXPECT_EQ(thing->getRefCount(), 2);
    found->release();
}

}  // namespace
