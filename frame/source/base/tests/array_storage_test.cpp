// CmArray's slots: growth, insertion and removal, capacity changes, the
// ownership rule, walking, copying and class identity; the parts shared with
// CmOrderedArray are checked on both kinds.
#include "base/classregistry.h"
#include "base/cmarray.h"
#include "base/cmlinkedlist.h"
#include "base/cmorderedarray.h"
#include "keyedelement.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Item = Keyed<CmObject>;

// Items with keys 1..n held by the test (one reference each) for the whole test.
class Items {
public:
    explicit Items(int32 n) {
        for (int32 i = 1; i <= n; ++i)
            items.emplace_back(new Item(i));
    }
    ~Items() {
        for (Item* item : items)
            item->release();
    }
    Item* operator[](int32 key) const { return items[size_t(key - 1)]; }

private:
    std::vector<Item*> items;
};

std::vector<int32> keys(const CmContainer& array) { return keysOf<Item>(array); }

}  // namespace

TEST(ArrayStorage, GrowthByGrowDelta) {
    Items items(5);
    CmArray fixed(0, 0);
    EXPECT_FALSE(fixed.add(items[1]));
    EXPECT_EQ(fixed.count(), 0);

    CmArray growing(0, 4);
    ASSERT_TRUE(growing.add(items[1]));
    EXPECT_EQ(growing.count(), 4);
    EXPECT_EQ(growing.size(), 1);
    for (int32 key = 2; key <= 5; ++key)
        ASSERT_TRUE(growing.add(items[key]));
    EXPECT_EQ(growing.count(), 8);
    EXPECT_EQ(keys(growing), (std::vector<int32>{1, 2, 3, 4, 5}));

    CmArray full(2, 0);
    full.add(items[1]);
    full.add(items[2]);
    EXPECT_FALSE(full.add(items[3]));
    EXPECT_FALSE(full.insertAt(0, items[3]));
    EXPECT_EQ(keys(full), (std::vector<int32>{1, 2}));
    EXPECT_FALSE(full.add(nullptr));
}

TEST(ArrayStorage, RemoveAtMovesTheRestDown) {
    Items items(3);
    CmArray array(3, 0);
    for (int32 key = 1; key <= 3; ++key)
        array.add(items[key]);
    ASSERT_TRUE(array.removeAt(0));
    EXPECT_EQ(keys(array), (std::vector<int32>{2, 3}));
    EXPECT_EQ(array.at(2), nullptr);
    EXPECT_EQ(array.at(-1), nullptr);
    EXPECT_FALSE(array.removeAt(2));
    EXPECT_FALSE(array.removeAt(-1));
    EXPECT_EQ(array.count(), 3);
}

TEST(ArrayStorage, InsertAtTable) {
    struct Case {
        int32 index;
        bool accepted;
        std::vector<int32> keys;
    } cases[] = {
        {0, true, {9, 1, 2}}, {1, true, {1, 9, 2}}, {2, true, {1, 2, 9}}, {3, false, {1, 2}}, {-1, false, {1, 2}},
    };
    Items items(9);
    for (const Case& c : cases) {
        CmArray array(2, 1);
        array.add(items[1]);
        array.add(items[2]);
        EXPECT_EQ(array.insertAt(c.index, items[9]), c.accepted) << c.index;
        EXPECT_EQ(keys(array), c.keys) << c.index;
    }
    CmArray array(1, 1);
    EXPECT_FALSE(array.insertAt(0, nullptr));
}

TEST(ArrayStorage, ReplaceAtRetainsTheNewBeforeReleasingTheOld) {
    Items items(2);
    CmArray array(2, 0);
    array.setOwnership(CmContainer::kRetained);
    array.add(items[1]);
    EXPECT_EQ(items[1]->getRefCount(), 2);
    ASSERT_TRUE(array.replaceAt(0, items[2]));
    EXPECT_EQ(items[1]->getRefCount(), 1);
    EXPECT_EQ(items[2]->getRefCount(), 2);
    ASSERT_TRUE(array.replaceAt(0, items[2]));
    EXPECT_EQ(items[2]->getRefCount(), 2);
    EXPECT_FALSE(array.replaceAt(1, items[1]));
    EXPECT_FALSE(array.replaceAt(0, nullptr));
    array.removeAll();
    EXPECT_EQ(items[2]->getRefCount(), 1);
    EXPECT_EQ(array.count(), 2);
}

TEST(ArrayStorage, SetCapacityReleasesWhatNoLongerFits) {
    Items items(3);
    CmArray array(3, 0);
    array.setOwnership(CmContainer::kOwned);
    for (int32 key = 1; key <= 3; ++key) {
        items[key]->addRef();
        array.add(items[key]);
    }
    ASSERT_TRUE(array.setCapacity(1));
    EXPECT_EQ(array.size(), 1);
    EXPECT_EQ(array.count(), 1);
    EXPECT_EQ(items[1]->getRefCount(), 2);
    EXPECT_EQ(items[2]->getRefCount(), 1);
    EXPECT_EQ(items[3]->getRefCount(), 1);
    EXPECT_FALSE(array.setCapacity(-1));
    ASSERT_TRUE(array.setCapacity(4));
    EXPECT_EQ(keys(array), std::vector<int32>{1});
    ASSERT_TRUE(array.setCapacity(0));
    EXPECT_EQ(items[1]->getRefCount(), 1);
    EXPECT_TRUE(array.isEmpty());
    EXPECT_EQ(array.count(), 0);
}

TEST(ArrayStorage, SwapAndSort) {
    Items items(3);
    CmArray array(3, 0);
    for (int32 key : {3, 1, 2})
        array.add(items[key]);
    EXPECT_TRUE(array.swap(0, 0));
    EXPECT_FALSE(array.swap(0, 3));
    EXPECT_FALSE(array.swap(-1, 0));
    EXPECT_EQ(keys(array), (std::vector<int32>{3, 1, 2}));
    EXPECT_TRUE(array.swap(0, 2));
    EXPECT_EQ(keys(array), (std::vector<int32>{2, 1, 3}));
    array.sort();
    EXPECT_EQ(keys(array), (std::vector<int32>{1, 2, 3}));
}

TEST(ArrayStorage, IteratorSteppedBackFromTheStartIsDone) {
    Items items(3);
    CmOrderedArray ordered(3, 0);
    CmArray plain(3, 0);
    for (CmArrayBase* array : std::initializer_list<CmArrayBase*>{&plain, &ordered}) {
        for (int32 key = 1; key <= 3; ++key)
            array->add(items[key]);
        std::unique_ptr<CmIterator> iterator(array->newIterator());
        EXPECT_EQ(iterator->previous(), items[1]);
        EXPECT_TRUE(iterator->isDone());
        EXPECT_EQ(iterator->next(), nullptr);
        EXPECT_EQ(iterator->current(), nullptr);
        iterator->last();
        std::vector<CmObject*> backwards;
        while (!iterator->isDone())
            backwards.push_back(iterator->previous());
        EXPECT_EQ(backwards, (std::vector<CmObject*>{items[3], items[2], items[1]}));
    }
}

TEST(ArrayStorage, RemoveCurrentAndIndexOfCurrent) {
    Items items(3);
    CmArray array(3, 0);
    for (int32 key = 1; key <= 3; ++key)
        array.add(items[key]);
    std::unique_ptr<CmIterator> iterator(array.newIterator());
    iterator->next();
    EXPECT_EQ(array.indexOfCurrent(iterator.get()), 1);
    ASSERT_TRUE(array.removeCurrent(iterator.get()));
    EXPECT_EQ(keys(array), (std::vector<int32>{1, 3}));
    iterator->last();
    iterator->next();
    EXPECT_EQ(array.indexOfCurrent(iterator.get()), -1);
    EXPECT_FALSE(array.removeCurrent(iterator.get()));
    EXPECT_FALSE(array.removeCurrent(nullptr));
}

TEST(ArrayStorage, IdentityOnTheArrayEqualityThroughTheContainer) {
    Items items(2);
    Item twin(2, 99);
    CmArray array(2, 0);
    array.add(items[1]);
    array.add(items[2]);
    const CmContainer& container = array;

    EXPECT_EQ(array.indexOf(&twin), -1);
    EXPECT_EQ(container.indexOf(&twin), 1);
    EXPECT_EQ(array.indexOfEqual(&twin), 1);
    EXPECT_FALSE(array.contains(&twin));
    EXPECT_TRUE(array.contains(items[2]));
    EXPECT_TRUE(array.containsEqual(&twin));
    EXPECT_EQ(array.find(&twin), items[2]);
    EXPECT_EQ(array.occurrences(&twin), 1);
    EXPECT_EQ(array.occurrences(nullptr), 0);
    EXPECT_FALSE(array.remove(&twin));
    EXPECT_TRUE(array.remove(items[2]));
    EXPECT_FALSE(array.remove(nullptr));
    EXPECT_EQ(array.find(nullptr), nullptr);
}

TEST(ArrayStorage, CopiesTakeTheOthersModeAndCapacity) {
    Items items(2);
    CmArray retaining(5, 3);
    retaining.setOwnership(CmContainer::kRetained);
    retaining.add(items[1]);
    retaining.add(items[2]);
    {
        CmArray copy(retaining);
        EXPECT_EQ(copy.count(), 5);
        EXPECT_EQ(copy.getGrowDelta(), 3);
        EXPECT_EQ(copy.getOwnership(), CmContainer::kRetained);
        EXPECT_EQ(copy.at(0), items[1]);
        EXPECT_EQ(items[1]->getRefCount(), 3);
    }
    EXPECT_EQ(items[1]->getRefCount(), 2);

    CmArray owning(2, 0);
    owning.setOwnership(CmContainer::kOwned);
    owning.add(new Item(7));
    CmArray clones(owning);
    EXPECT_NE(clones.at(0), owning.at(0));
    EXPECT_EQ(keys(clones), std::vector<int32>{7});

    CmLinkedList list;
    list.add(items[1]);
    list.add(items[2]);
    CmArray fromList(list);
    EXPECT_EQ(fromList.count(), 2);
    EXPECT_EQ(fromList.getGrowDelta(), 0);
    EXPECT_EQ(keys(fromList), (std::vector<int32>{1, 2}));

    CmArray assigned(1, 1);
    assigned = retaining;
    EXPECT_EQ(assigned.count(), 5);
    EXPECT_EQ(keys(assigned), (std::vector<int32>{1, 2}));
    const auto& itself = assigned;
    assigned = itself;
    EXPECT_EQ(assigned.size(), 2);
}

TEST(ArrayStorage, ClassIdentity) {
    struct Case {
        const char* name;
        const char* other;
    } cases[] = {{"CmArray", "CmOrderedArray"}, {"CmOrderedArray", "CmArray"}};
    for (const Case& c : cases) {
        CmObject* array = FClassRegistry::instance().createObject(c.name);
        ASSERT_NE(array, nullptr) << c.name;
        EXPECT_STREQ(array->getClassName(), c.name);
        EXPECT_TRUE(array->isTypeOf("CmContainer"));
        EXPECT_FALSE(array->isTypeOf(c.other));
        CmObject* copy = array->clone();
        EXPECT_STREQ(copy->getClassName(), c.name);
        EXPECT_EQ(copy->getRefCount(), 1);
        copy->release();
        array->release();
    }
}
