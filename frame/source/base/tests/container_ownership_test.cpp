// The ownership rule of the linked lists: what adding, removing, handing back,
// replacing, destroying and copying do to the elements' reference counts in
// modes 0, 1 and 2.
#include "base/cmdlinkedlist.h"
#include "base/cmlinkedlist.h"
#include "valueobject.h"

#include <gtest/gtest.h>

namespace {

struct OwnershipCase {
    uint16 mode;
    int32 onAdd;      // change of an element's count when the list takes it
    int32 onRelease;  // change when the list lets it go
};

const OwnershipCase kCases[] = {
    {CmContainer::kPointed, 0, 0},
    {CmContainer::kOwned, 0, -1},
    {CmContainer::kRetained, +1, -1},
};

// An element with a guard reference of the test's own, so that it outlives
// every mode; the guard is dropped at the end.
struct Guarded {
    Guarded() { object->addRef(); }
    ~Guarded() {
        for (int32 left = object->getRefCount(); left > 0; --left) object->release();
    }
    int32 count() const { return object->getRefCount(); }
    ValueObject* object = new ValueObject;
};

template <class List>
class ListOwnership : public testing::Test {};

using ListKinds = testing::Types<CmLinkedList, CmDLinkedList>;
TYPED_TEST_SUITE(ListOwnership, ListKinds);

TYPED_TEST(ListOwnership, AddAndRemove) {
    for (const OwnershipCase& c : kCases) {
        SCOPED_TRACE(c.mode);
        Guarded element;
        TypeParam list;
        list.setOwnership(c.mode);
        ASSERT_TRUE(list.add(element.object));
        EXPECT_EQ(element.count(), 2 + c.onAdd);
        ASSERT_TRUE(list.remove(element.object));
        EXPECT_EQ(element.count(), 2 + c.onAdd + c.onRelease);
        EXPECT_FALSE(list.remove(element.object));
    }
}

TYPED_TEST(ListOwnership, RemoveFirstHandsTheReferenceBack) {
    for (const OwnershipCase& c : kCases) {
        SCOPED_TRACE(c.mode);
        Guarded element;
        TypeParam list;
        list.setOwnership(c.mode);
        list.add(element.object);
        EXPECT_EQ(list.removeFirst(), element.object);
        EXPECT_EQ(element.count(), 2 + c.onAdd);
        EXPECT_TRUE(list.isEmpty());
        EXPECT_EQ(list.removeFirst(), nullptr);
    }
}

TYPED_TEST(ListOwnership, ReplaceAtReleasesTheOldAndTakesTheNew) {
    for (const OwnershipCase& c : kCases) {
        SCOPED_TRACE(c.mode);
        Guarded old, replacement;
        TypeParam list;
        list.setOwnership(c.mode);
        list.add(old.object);
        ASSERT_TRUE(list.replaceAt(0, replacement.object));
        EXPECT_EQ(old.count(), 2 + c.onAdd + c.onRelease);
        EXPECT_EQ(replacement.count(), 2 + c.onAdd);
        EXPECT_EQ(list.at(0), replacement.object);
        EXPECT_FALSE(list.replaceAt(1, old.object));
        EXPECT_FALSE(list.replaceAt(0, nullptr));
    }
}

TYPED_TEST(ListOwnership, DestructionReleasesUnderTheCurrentMode) {
    for (const OwnershipCase& c : kCases) {
        SCOPED_TRACE(c.mode);
        Guarded a, b;
        {
            TypeParam list;
            list.setOwnership(c.mode);
            list.add(a.object);
            list.add(b.object);
        }
        EXPECT_EQ(a.count(), 2 + c.onAdd + c.onRelease);
        EXPECT_EQ(b.count(), 2 + c.onAdd + c.onRelease);
    }
}

TYPED_TEST(ListOwnership, ModeOneSetBeforeDestructionDeletesEachElementOnce) {
    const int before = ValueObject::destroyed;
    {
        TypeParam list;
        for (int32 value = 0; value < 3; ++value) list.add(new ValueObject(value));
        list.setOwnership(CmContainer::kOwned);
    }
    EXPECT_EQ(ValueObject::destroyed - before, 3);
}

TYPED_TEST(ListOwnership, NullIsRefused) {
    TypeParam list;
    EXPECT_FALSE(list.add(nullptr));
    EXPECT_FALSE(list.prepend(nullptr));
    EXPECT_FALSE(list.insertAt(0, nullptr));
    EXPECT_FALSE(list.remove(nullptr));
    EXPECT_EQ(list.count(), 0);
}

TYPED_TEST(ListOwnership, AddAllClonesIntoModeOneAndRetainsIntoModeTwo) {
    Guarded a, b, c;
    a.object->value = 1;
    b.object->value = 2;
    c.object->value = 3;
    TypeParam source;
    for (ValueObject* element : {a.object, b.object, c.object}) source.add(element);

    const int before = ValueObject::destroyed;
    {
        TypeParam owning;
        owning.setOwnership(CmContainer::kOwned);
        ASSERT_TRUE(owning.addAll(&source));
        EXPECT_EQ(valuesOf(owning), (std::vector<int32>{1, 2, 3}));
        for (CmObject* clone : elementsOf(owning)) EXPECT_FALSE(source.contains(clone));
        EXPECT_EQ(a.count(), 2);
    }
    EXPECT_EQ(ValueObject::destroyed - before, 3);

    TypeParam retaining;
    retaining.setOwnership(CmContainer::kRetained);
    retaining.addAll(&source);
    EXPECT_EQ(elementsOf(retaining), elementsOf(source));
    EXPECT_EQ(c.count(), 3);
}

TYPED_TEST(ListOwnership, CopyTakesTheModeAndClonesInModeOne) {
    TypeParam source;
    source.setOwnership(CmContainer::kOwned);
    source.add(new ValueObject(7));
    TypeParam copy(source);
    EXPECT_EQ(copy.getOwnership(), CmContainer::kOwned);
    EXPECT_EQ(valuesOf(copy), std::vector<int32>{7});
    EXPECT_NE(copy.at(0), source.at(0));

    TypeParam assigned;
    assigned.add(new ValueObject(1));
    assigned.setOwnership(CmContainer::kOwned);
    assigned = source;
    EXPECT_EQ(valuesOf(assigned), std::vector<int32>{7});
    const TypeParam& same = assigned;
    assigned = same;
    EXPECT_EQ(assigned.count(), 1);
}

TYPED_TEST(ListOwnership, CloneIsAListOfTheSameKind) {
    TypeParam source;
    ValueObject element(4);
    source.add(&element);
    CmContainer* clone = source.clone();
    EXPECT_TRUE(clone->isExactType(source.getClassName()));
    EXPECT_EQ(clone->at(0), &element);
    clone->release();
}

}  // namespace
