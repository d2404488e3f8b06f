// The attribute form of a container: the mode under "ownership" (absent for
// mode 0) and the elements queued under "obj" without ownership; restoring adds
// the queued objects, each with a reference the container keeps, and takes the
// stored mode.
#include "base/cmarray.h"
#include "base/cmlinkedlist.h"
#include "base/fattributes.h"
#include "containertestvalue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

struct Releasing {
    void operator()(CmObject* object) const { object->release(); }
};

template <class Kind>
using Held = std::unique_ptr<Kind, Releasing>;

template <class Kind>
Held<Kind> made() {
    if constexpr (std::is_same_v<Kind, CmArray>)
        return Held<Kind>(new CmArray(0, 10));
    else
        return Held<Kind>(new Kind);
}

std::vector<int32> numbersOf(const CmContainer& container) {
    std::vector<int32> numbers;
    for (int32 i = 0; i < container.size(); ++i) numbers.push_back(numberOf(container.at(i)));
    return numbers;
}

std::vector<std::string> keysOf(const FAttributes& attributes) {
    std::vector<std::string> keys;
    const FAttributes::EntryList& entries = attributes.getEntries();
    for (int32 i = 0; i < entries.size(); ++i) keys.emplace_back(entries.at(i)->getKey());
    return keys;
}

// The queue under "obj"; null when there is none.
const FObjectList* elementQueue(const FAttributes& attributes) {
    const FStringIDAttribute* entry = attributes.getEntries().find("obj");
    CmObject* object = entry ? entry->getObject() : nullptr;
    return object && object->isTypeOf(FObjectList::kClassName) ? static_cast<const FObjectList*>(object) : nullptr;
}

template <class Kind>
class ContainerAttributes : public testing::Test {
protected:
    // A container in the mode holding elements numbered 1, 2, 3.
    Held<Kind> filled(uint16 mode) {
        Held<Kind> container = made<Kind>();
        container->setOwnership(CmContainer::kOwned);
        for (int32 number : {1, 2, 3}) container->add(new ContainerTestValue(number, 0, &destroyed));
        container->setOwnership(mode);
        // In mode 0 the container no longer releases them; the test does.
        if (mode == CmContainer::kPointed)
            for (int32 i = 0; i < container->size(); ++i) unreleased.push_back(container->at(i));
        return container;
    }

    void TearDown() override {
        for (CmObject* element : unreleased) element->release();
    }

    int32 destroyed = 0;
    std::vector<CmObject*> unreleased;
};

using ContainerKinds = testing::Types<CmLinkedList, CmArray>;
TYPED_TEST_SUITE(ContainerAttributes, ContainerKinds);

TYPED_TEST(ContainerAttributes, StoresTheModeAndQueuesTheElementsWithoutOwningThem) {
    Held<TypeParam> container = this->filled(CmContainer::kOwned);
    FAttributes attributes;
    ASSERT_TRUE(container->storeAttributes(&attributes));

    EXPECT_EQ(keysOf(attributes), (std::vector<std::string>{"ownership", "obj"}));
    EXPECT_EQ(attributes.intValue("ownership"), 1);
    const FObjectList* queue = elementQueue(attributes);
    ASSERT_NE(queue, nullptr);
    EXPECT_FALSE(queue->isOwning());
    ASSERT_EQ(queue->count(), 3);
    for (int32 i = 0; i < 3; ++i) {
        EXPECT_EQ(queue->at(i), container->at(i));
        EXPECT_EQ(queue->at(i)->getRefCount(), 1);
    }
}

TYPED_TEST(ContainerAttributes, ModeZeroStoresNoOwnershipKey) {
    Held<TypeParam> container = this->filled(CmContainer::kPointed);
    FAttributes attributes;
    ASSERT_TRUE(container->storeAttributes(&attributes));
    EXPECT_EQ(keysOf(attributes), std::vector<std::string>{"obj"});
}

TYPED_TEST(ContainerAttributes, AnEmptyContainerInModeZeroStoresNothing) {
    Held<TypeParam> container = made<TypeParam>();
    FAttributes attributes;
    EXPECT_TRUE(container->storeAttributes(&attributes));
    EXPECT_EQ(attributes.getEntries().size(), 0);
}

TYPED_TEST(ContainerAttributes, RoundTripAddsToWhatIsHeldAndTakesTheStoredMode) {
    for (uint16 mode : {CmContainer::kOwned, CmContainer::kRetained}) {
        SCOPED_TRACE(mode);
        this->destroyed = 0;
        Held<TypeParam> source = this->filled(mode);
        FAttributes attributes;
        ASSERT_TRUE(source->storeAttributes(&attributes));

        Held<TypeParam> restored = made<TypeParam>();
        restored->setOwnership(CmContainer::kOwned);
        restored->add(new ContainerTestValue(0, 0, &this->destroyed));
        ASSERT_TRUE(restored->restoreAttributes(&attributes));
        EXPECT_EQ(numbersOf(*restored), (std::vector<int32>{0, 1, 2, 3}));
        EXPECT_EQ(restored->getOwnership(), mode);
        // The very objects, each with one more reference that the restored container holds.
        for (int32 i = 0; i < 3; ++i) {
            EXPECT_EQ(restored->at(i + 1), source->at(i));
            EXPECT_EQ(source->at(i)->getRefCount(), 2);
        }

        restored.reset();
        EXPECT_EQ(this->destroyed, 1);
        for (int32 i = 0; i < 3; ++i) EXPECT_EQ(source->at(i)->getRefCount(), 1);
    }
}

TYPED_TEST(ContainerAttributes, RestoringFromAnOwningQueueSharesItsObjects) {
    auto* item = new ContainerTestValue(7, 0, &this->destroyed);
    Held<TypeParam> restored = made<TypeParam>();
    {
        FAttributes attributes;
        attributes.setInt("ownership", CmContainer::kOwned);
        ASSERT_TRUE(attributes.queueObject("obj", item, true));
        ASSERT_TRUE(restored->restoreAttributes(&attributes));
        EXPECT_EQ(item->getRefCount(), 2);
    }
    EXPECT_EQ(numbersOf(*restored), std::vector<int32>{7});
    EXPECT_EQ(item->getRefCount(), 1);
    restored.reset();
    EXPECT_EQ(this->destroyed, 1);
}

TYPED_TEST(ContainerAttributes, AMissingOwnershipKeyGivesModeZero) {
    Held<TypeParam> container = made<TypeParam>();
    container->setOwnership(CmContainer::kRetained);
    FAttributes attributes;
    EXPECT_TRUE(container->restoreAttributes(&attributes));
    EXPECT_EQ(container->getOwnership(), CmContainer::kPointed);
    EXPECT_TRUE(container->isEmpty());
}

TYPED_TEST(ContainerAttributes, StoringFailsWhenTheKeyHoldsAnOwningQueue) {
    Held<TypeParam> container = this->filled(CmContainer::kOwned);
    FAttributes attributes;
    ASSERT_TRUE(attributes.queueObject("obj", new ContainerTestValue(9, 0, &this->destroyed), true));
    EXPECT_FALSE(container->storeAttributes(&attributes));
    EXPECT_EQ(attributes.queueItemCount("obj"), 1);
}

TYPED_TEST(ContainerAttributes, NoListIsAFailure) {
    Held<TypeParam> container = made<TypeParam>();
    EXPECT_FALSE(container->storeAttributes(nullptr));
    EXPECT_FALSE(container->restoreAttributes(nullptr));
}

}  // namespace
