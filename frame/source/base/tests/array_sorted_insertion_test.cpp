// Sorted arrays: CmArray's addSorted, findSortedIndex and mergeSorted, and
// CmOrderedArray's ordered insertion and binary searches. Equal elements keep
// their insertion order; tags tell them apart.
#include "base/cmarray.h"
#include "base/cmlinkedlist.h"
#include "base/cmorderedarray.h"
#include "keyedelement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

using Item = Keyed<CmObject>;

// Owns every item it makes.
class Pool {
public:
    ~Pool() {
        for (Item* item : items)
            item->release();
    }
    Item* make(int32 key, int32 tag = 0) {
        items.push_back(new Item(key, tag));
        return items.back();
    }
    template <class Container>
    void fill(Container& container, std::initializer_list<int32> keys) {
        for (int32 key : keys)
            container.add(make(key));
    }

private:
    std::vector<Item*> items;
};

std::vector<int32> keys(const CmContainer& c) { return keysOf<Item>(c); }
std::vector<int32> tags(const CmContainer& c) { return keysOf<Item>(c, &Item::tag); }

}  // namespace

TEST(ArraySortedInsertion, AddSortedTable) {
    struct Case {
        int32 key;
        std::vector<int32> keys;
        std::vector<int32> tags;
    } cases[] = {
        {5, {3, 5, 5, 7}, {0, 0, 1, 0}},  // behind the equal element
        {3, {3, 3, 5, 7}, {1, 0, 0, 0}},  // equal to the first: before it
        {9, {3, 5, 7, 9}, {0, 0, 0, 1}},
        {1, {1, 3, 5, 7}, {1, 0, 0, 0}},
        {6, {3, 5, 6, 7}, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        Pool pool;
        CmArray array(3, 1);
        pool.fill(array, {3, 5, 7});
        ASSERT_TRUE(array.addSorted(pool.make(c.key, 1))) << c.key;
        EXPECT_EQ(keys(array), c.keys) << c.key;
        EXPECT_EQ(tags(array), c.tags) << c.key;
    }
    Pool pool;
    CmArray empty(0, 1);
    EXPECT_TRUE(empty.addSorted(pool.make(4)));
    EXPECT_EQ(keys(empty), std::vector<int32>{4});
    EXPECT_FALSE(empty.addSorted(nullptr));
    CmArray full(1, 0);
    full.add(pool.make(1));
    EXPECT_FALSE(full.addSorted(pool.make(2)));
}

TEST(ArraySortedInsertion, FindSortedIndex) {
    Pool pool;
    CmArray array(6, 0);
    pool.fill(array, {1, 3, 3, 5, 7, 9});
    struct Case {
        int32 key;
        int32 low;
        int32 high;
        int32 expected;
    } cases[] = {
        {0, 0, -1, 0}, {1, 0, -1, 0}, {3, 0, -1, 3}, {4, 0, -1, 3}, {9, 0, -1, 6}, {10, 0, -1, 6},
        {6, 2, 4, 4},   // with a high bound from a greater element
        {8, 4, 5, 5},   // high bound past size - 2 is not used
        {2, 0, 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(array.findSortedIndex(pool.make(c.key), c.low, c.high), c.expected) << c.key;
    EXPECT_EQ(array.findSortedIndex(nullptr, 0, -1), -1);
    CmArray empty;
    EXPECT_EQ(empty.findSortedIndex(pool.make(1), 0, -1), 0);
    // A low bound past every element never reads beyond them.
    EXPECT_EQ(array.findSortedIndex(pool.make(2), 99, 3), 6);
}

TEST(ArraySortedInsertion, MergeSortedTable) {
    struct Case {
        std::initializer_list<int32> into;
        std::initializer_list<int32> other;
        std::vector<int32> keys;
    } cases[] = {
        {{1, 4, 8}, {2, 6}, {1, 2, 4, 6, 8}},
        {{1, 4, 8}, {9, 10}, {1, 4, 8, 9, 10}},
        {{1, 4, 8}, {0}, {0, 1, 4, 8}},
        {{1, 4, 8}, {}, {1, 4, 8}},
        {{}, {2, 3}, {2, 3}},
        {{1, 4, 8}, {8, 9}, {1, 4, 8, 8, 9}},
        {{1, 4, 8}, {0, 1}, {0, 1, 1, 4, 8}},
        {{2, 2, 5}, {1, 2, 3, 5, 6}, {1, 2, 2, 2, 3, 5, 5, 6}},
    };
    for (const Case& c : cases) {
        Pool pool;
        CmArray array(int32(c.into.size()), 0);
        pool.fill(array, c.into);
        CmLinkedList other;
        pool.fill(other, c.other);
        ASSERT_TRUE(array.mergeSorted(&other));
        EXPECT_EQ(keys(array), c.keys);
        // Grown exactly to the elements held, whatever the grow delta.
        EXPECT_EQ(array.count(), std::max<int32>(int32(c.into.size()), int32(c.keys.size())));
        EXPECT_EQ(array.size(), int32(c.keys.size()));
    }
}

TEST(ArraySortedInsertion, MergeSortedMatchesAStableMerge) {
    Pool pool;
    std::vector<int32> mine, theirs;
    for (int32 i = 0; i < 40; ++i)
        mine.push_back((i * 7) % 23);
    for (int32 i = 0; i < 25; ++i)
        theirs.push_back((i * 11) % 29);
    std::sort(mine.begin(), mine.end());
    std::sort(theirs.begin(), theirs.end());
    CmArray array(0, 4);
    for (int32 key : mine)
        array.add(pool.make(key, 0));
    CmArray other(0, 4);
    for (int32 key : theirs)
        other.add(pool.make(key, 1));

    ASSERT_TRUE(array.mergeSorted(&other));
    std::vector<int32> expected;
    std::merge(mine.begin(), mine.end(), theirs.begin(), theirs.end(), std::back_inserter(expected));
    EXPECT_EQ(keys(array), expected);
    EXPECT_EQ(other.at(0)->getRefCount(), 1);
}

TEST(ArraySortedInsertion, MergeSortedRetainsAndStaysInsideItsSlots) {
    Pool pool;
    CmArray array(2, 0);
    array.setOwnership(CmContainer::kRetained);
    pool.fill(array, {5, 6});
    CmLinkedList unsorted;
    pool.fill(unsorted, {9, 1, 7, 0, 6});
    ASSERT_TRUE(array.mergeSorted(&unsorted));
    EXPECT_EQ(array.size(), 7);
    EXPECT_EQ(unsorted.at(0)->getRefCount(), 2);
    EXPECT_FALSE(array.mergeSorted(nullptr));
}

TEST(OrderedArray, AddKeepsOrderAndInsertionOrderOfEquals) {
    Pool pool;
    CmOrderedArray array(3, 2);
    pool.fill(array, {7, 3, 5});
    ASSERT_TRUE(array.add(pool.make(3, 1)));
    EXPECT_EQ(keys(array), (std::vector<int32>{3, 3, 5, 7}));
    EXPECT_EQ(tags(array), (std::vector<int32>{0, 1, 0, 0}));
    EXPECT_FALSE(array.add(nullptr));

    CmOrderedArray full(1, 0);
    full.add(pool.make(1));
    EXPECT_EQ(full.insertionIndex(pool.make(2)), -1);
    EXPECT_FALSE(full.add(pool.make(2)));
}

TEST(OrderedArray, IndexOfEqualFindsTheFirstOfARun) {
    Pool pool;
    CmOrderedArray array(8, 0);
    pool.fill(array, {1, 2, 4, 4, 4, 6, 8});
    Item* four = pool.make(4);
    EXPECT_EQ(array.indexOfEqual(four), 2);
    EXPECT_EQ(array.indexOfEqual(pool.make(5)), -1);
    EXPECT_EQ(array.indexOfEqual(nullptr), -1);
    EXPECT_EQ(array.find(four), array.at(2));
    EXPECT_TRUE(array.containsEqual(four));
    EXPECT_EQ(array.occurrences(four), 3);

    CmOrderedArray small(2, 0);
    pool.fill(small, {1, 2});
    EXPECT_EQ(small.indexOfEqual(pool.make(2)), 1);
}

TEST(OrderedArray, RemoveByEqualityRemoveObjectByIdentity) {
    Pool pool;
    CmOrderedArray array(5, 0);
    pool.fill(array, {1, 4, 4, 6});
    CmObject* secondFour = array.at(2);
    ASSERT_TRUE(array.removeObject(secondFour));
    EXPECT_EQ(keys(array), (std::vector<int32>{1, 4, 6}));
    EXPECT_FALSE(array.removeObject(pool.make(4)));
    ASSERT_TRUE(array.remove(pool.make(4)));
    EXPECT_EQ(keys(array), (std::vector<int32>{1, 6}));
    EXPECT_FALSE(array.remove(pool.make(4)));
    EXPECT_FALSE(array.remove(nullptr));
}
