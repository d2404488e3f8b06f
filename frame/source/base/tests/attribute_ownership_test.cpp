// Who owns what an attribute entry holds: the release rule when a value is
// replaced or removed, the copy rule of cloned lists, and the hand-over of
// references through the plug-in interface.
#include "attributetestobjects.h"
#include "base/cmstring.h"
#include "base/fattributes.h"

#include <gtest/gtest.h>

namespace {

// An object the test keeps alive with a reference of its own.
struct Watched {
    ~Watched() { thing->release(); }
    // The references of everybody but the test.
    int32 others() const { return thing->getRefCount() - 1; }
    // A further reference, to be handed over.
    NumberedThing* reference() {
        thing->incRef();
        return thing;
    }

    NumberedThing* thing = new NumberedThing(5);
};

TEST(AttributeOwnership, AnOwnedObjectIsReleasedOnceWhenReplacedByNull) {
    Watched watched;
    FAttributes attributes;
    attributes.setObject("o", watched.reference(), true);
    EXPECT_EQ(watched.others(), 1);

    attributes.setObject("o", nullptr, true);
    EXPECT_EQ(watched.others(), 0);
    EXPECT_FALSE(attributes.contains("o"));
}

TEST(AttributeOwnership, APointedAtObjectIsNeverReleased) {
    Watched watched;
    {
        FAttributes attributes;
        attributes.setObject("o", watched.thing, false);
        attributes.setObject("o", nullptr, false);
        attributes.setObject("p", watched.thing, false);
    }
    EXPECT_EQ(watched.others(), 0);
}

TEST(AttributeOwnership, ReplacingAValueReleasesWhatItHeld) {
    Watched owned;
    Watched held;
    FAttributes attributes;
    attributes.setObject("o", owned.reference(), true);
    attributes.getEntries().setObject("h", held.thing, FAttributes::EntryList::kRetain);
    EXPECT_EQ(held.others(), 1);

    attributes.setInt("o", 1);
    attributes.setString("h", "text");
    EXPECT_EQ(owned.others(), 0);
    EXPECT_EQ(held.others(), 0);
}

TEST(AttributeOwnership, CloneCopiesOwnedObjectsSharesTheOthersAndSkipsMark128) {
    Watched owned;
    Watched held;
    Watched pointed;
    static const char borrowed[] = "borrowed";
    FAttributes source;
    source.setObject("owned", owned.reference(), true);
    source.getEntries().setObject("held", held.thing, FAttributes::EntryList::kRetain);
    source.setObject("pointed", pointed.thing, false);
    source.setString("copied", "copied");
    source.setString("borrowed", borrowed, false);
    source.getEntries().setInt("private", 1, 2);

    auto* copy = static_cast<FAttributes*>(source.clone());
    EXPECT_EQ(copy->getRefCount(), 1);
    EXPECT_FALSE(copy->contains("private"));
    EXPECT_EQ(copy->getEntries().size(), 5);

    auto* ownedCopy = static_cast<NumberedThing*>(copy->getEntries().getObject("owned", nullptr));
    EXPECT_NE(ownedCopy, owned.thing);
    EXPECT_EQ(ownedCopy->number, 5);
    EXPECT_EQ(owned.others(), 1);
    EXPECT_EQ(held.others(), 2);
    EXPECT_EQ(pointed.others(), 0);
    EXPECT_NE(copy->getString("copied"), source.getString("copied"));
    EXPECT_EQ(copy->getString("borrowed"), borrowed);

    copy->release();
    EXPECT_EQ(held.others(), 1);
    EXPECT_EQ(owned.others(), 1);
}

TEST(AttributeOwnership, StoringTheObjectAlreadyHeldKeepsItsHoldingBits) {
    Watched watched;
    FAttributeValue value;
    value.setObject(watched.thing, FAttributeValue::kHeld);
    value.setObject(watched.thing, FAttributeValue::kOwned);
    EXPECT_EQ(value.holding(), FAttributeValue::kHeld);
    EXPECT_EQ(watched.others(), 1);
}

TEST(AttributeOwnership, MarksSurviveEveryChangeOfTheValue) {
    FAttributes attributes;
    attributes.getEntries().setObject("k", new NumberedThing, FAttributes::EntryList::kTakeOver, 1);
    attributes.setInt("k", 3);
    attributes.setString("k", "text");
    const FStringIDAttribute* entry = attributes.getEntries().find("k");
    EXPECT_TRUE(entry->hasMark(FAttributeValue::kNotExported));
    EXPECT_FALSE(entry->hasMark(FAttributeValue::kNotCopied));
    EXPECT_EQ(entry->kind(), FAttributeValue::kText);
}

TEST(AttributeOwnership, RawPointerEntriesAreNeverExported) {
    FAttributes::EntryList entries;
    int target = 0;
    entries.setPointer("p", &target, 2);
    const FStringIDAttribute* entry = entries.find("p");
    EXPECT_TRUE(entry->hasMark(FAttributeValue::kNotExported));
    EXPECT_TRUE(entry->hasMark(FAttributeValue::kNotCopied));
    EXPECT_EQ(entry->getPointer(), &target);
}

TEST(AttributeOwnership, AnOwningVariantHandsItsObjectOver) {
    Watched watched;
    FAttributes attributes;
    FVariantValue value;
    value.setObject(watched.reference(), true);
    ASSERT_EQ(attributes.set("o", value), kResultOk);
    EXPECT_EQ(value.type, FVariantValue::kObject);
    EXPECT_EQ(watched.others(), 1);

    attributes.remove("o");
    EXPECT_EQ(watched.others(), 0);
}

TEST(AttributeOwnership, ForeignObjectsAreKeptInAHolderWithOneReference) {
    auto* plug = new PlugThing;
    {
        FAttributes attributes;
        FVariantValue borrowed;
        borrowed.setObject(plug->unknown(), false);
        ASSERT_EQ(attributes.set("b", borrowed), kResultOk);
        EXPECT_EQ(plug->references, 2);

        plug->addRef();
        FVariantValue owning;
        owning.setObject(plug->unknown(), true);
        ASSERT_EQ(attributes.set("o", owning), kResultOk);
        EXPECT_FALSE(owning.isOwner());
        EXPECT_EQ(plug->references, 3);

        CmObject* holder = attributes.getEntries().getObject("o", "CmDelegatingUnknown");
        ASSERT_NE(holder, nullptr);
        void* found = nullptr;
        EXPECT_EQ(holder->queryInterface(Orvanta::kCmObjectIID.toTUID(), &found), kNoInterface);
        EXPECT_EQ(found, nullptr);
    }
    EXPECT_EQ(plug->references, 1);
    plug->release();
}

TEST(AttributeOwnership, OwnedInterfacesAreClonedWhenTheyCanBe) {
    struct Case {
        bool cloneable;
        bool copyShares;
        int32 referencesAfterCopy;
    };
    for (const Case& c : {Case{true, false, 1}, Case{false, true, 2}}) {
        auto* plug = new PlugThing(4, c.cloneable);
        FAttributeValue value;
        value.setInterface(plug->unknown(), FAttributeValue::kOwned);
        auto* copy = value.clone();
        EXPECT_EQ(copy->getInterface() == plug->unknown(), c.copyShares);
        EXPECT_EQ(copy->holding(), c.copyShares ? FAttributeValue::kHeld : FAttributeValue::kOwned);
        EXPECT_EQ(plug->references, c.referencesAfterCopy);
        copy->release();
    }
}

}  // namespace
