// Where the linked lists insert and remove: indices (also with a pointer held
// twice), equal and current elements, sorted insertion, and both ends.
#include "base/cmdlinkedlist.h"
#include "base/cmlinkedlist.h"
#include "valueobject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Values = std::vector<int32>;

// Objects a test places in lists, kept alive by the test (lists stay in mode 0).
struct Pool {
    ValueObject* make(int32 value) { return objects.emplace_back(std::make_unique<ValueObject>(value)).get(); }
    std::vector<std::unique_ptr<ValueObject>> objects;
};

template <class List>
class ListPositions : public testing::Test {
protected:
    // A list of new objects with these values.
    void fill(List& list, Values values) {
        for (int32 value : values) list.add(pool.make(value));
    }
    Pool pool;
};

using ListKinds = testing::Types<CmLinkedList, CmDLinkedList>;
TYPED_TEST_SUITE(ListPositions, ListKinds);

TYPED_TEST(ListPositions, PrependAndAppendSetBothEnds) {
    TypeParam list;
    list.prepend(this->pool.make(2));
    list.append(this->pool.make(3));
    list.prepend(this->pool.make(1));
    EXPECT_EQ(valuesOf(list), (Values{1, 2, 3}));
    std::unique_ptr<CmIterator> iterator(list.newIterator());
    iterator->last();
    EXPECT_EQ(static_cast<ValueObject*>(iterator->current())->value, 3);
}

TYPED_TEST(ListPositions, InsertAtActsOnTheNodeAtTheIndexWhenAPointerIsHeldTwice) {
    TypeParam list;
    ValueObject* a = this->pool.make(1);
    list.add(a);
    list.add(this->pool.make(2));
    list.add(a);
    ASSERT_TRUE(list.insertAt(2, this->pool.make(9)));
    EXPECT_EQ(valuesOf(list), (Values{1, 2, 9, 1}));
}

TYPED_TEST(ListPositions, RemoveAtActsOnTheNodeAtTheIndexWhenAPointerIsHeldTwice) {
    TypeParam list;
    ValueObject* a = this->pool.make(1);
    ValueObject* b = this->pool.make(2);
    list.add(a);
    list.add(b);
    list.add(a);
    ASSERT_TRUE(list.removeAt(2));
    EXPECT_EQ(elementsOf(list), (std::vector<CmObject*>{a, b}));
    EXPECT_FALSE(list.removeAt(2));
    EXPECT_FALSE(list.removeAt(-1));
}

TYPED_TEST(ListPositions, InsertBeforeAndAfterTheFirstEqualElement) {
    TypeParam list;
    this->fill(list, {1, 2, 2, 3});
    ValueObject two(2), three(3);
    ASSERT_TRUE(list.insertBefore(&two, this->pool.make(7)));
    ASSERT_TRUE(list.insertAfter(&three, this->pool.make(8)));
    EXPECT_EQ(valuesOf(list), (Values{1, 7, 2, 2, 3, 8}));
    ValueObject missing(5);
    EXPECT_FALSE(list.insertBefore(&missing, this->pool.make(0)));
    EXPECT_FALSE(list.insertAfter(nullptr, this->pool.make(0)));
    EXPECT_EQ(list.count(), 6);
}

TYPED_TEST(ListPositions, InsertAroundTheIteratorsCurrentElement) {
    TypeParam list;
    this->fill(list, {1, 2, 3});
    std::unique_ptr<CmIterator> iterator(list.newIterator());
    iterator->next();
    ASSERT_TRUE(list.insertBeforeCurrent(iterator.get(), this->pool.make(7)));
    ASSERT_TRUE(list.insertAfterCurrent(iterator.get(), this->pool.make(8)));
    EXPECT_EQ(valuesOf(list), (Values{1, 7, 2, 8, 3}));
    EXPECT_EQ(list.indexOfCurrent(iterator.get()), 2);
    while (!iterator->isDone()) iterator->next();
    EXPECT_FALSE(list.insertBeforeCurrent(iterator.get(), this->pool.make(0)));
    EXPECT_EQ(list.indexOfCurrent(iterator.get()), -1);
}

TYPED_TEST(ListPositions, RemoveCurrentTakesTheIteratorsElement) {
    TypeParam list;
    this->fill(list, {1, 2, 3});
    std::unique_ptr<CmIterator> iterator(list.newIterator());
    iterator->next();
    ASSERT_TRUE(list.removeCurrent(iterator.get()));
    EXPECT_EQ(valuesOf(list), (Values{1, 3}));
}

TYPED_TEST(ListPositions, SearchesAskTheElementsOwnEquality) {
    TypeParam list;
    this->fill(list, {4, 5, 4});
    ValueObject four(4);
    EXPECT_EQ(list.find(&four), list.at(0));
    EXPECT_TRUE(list.containsEqual(&four));
    EXPECT_FALSE(list.contains(&four));
    EXPECT_TRUE(list.contains(list.at(1)));
    EXPECT_EQ(list.occurrences(&four), 2);
    EXPECT_EQ(list.indexOfEqual(&four), 0);
    EXPECT_EQ(list.find(nullptr), nullptr);
    EXPECT_EQ(list.occurrences(nullptr), 0);
    EXPECT_EQ(list.indexOfEqual(nullptr), -1);
}

TYPED_TEST(ListPositions, AtAnswersNullOutsideTheRange) {
    TypeParam list;
    this->fill(list, {1, 2, 3});
    EXPECT_EQ(static_cast<ValueObject*>(list.at(0))->value, 1);
    EXPECT_EQ(static_cast<ValueObject*>(list.at(2))->value, 3);
    EXPECT_EQ(list.at(3), nullptr);
    EXPECT_EQ(list.at(-1), nullptr);
}

TYPED_TEST(ListPositions, IteratorWalksBackwardsToDone) {
    TypeParam list;
    this->fill(list, {1, 2});
    std::unique_ptr<CmIterator> iterator(list.newIterator());
    iterator->last();
    EXPECT_EQ(static_cast<ValueObject*>(iterator->previous())->value, 2);
    EXPECT_EQ(static_cast<ValueObject*>(iterator->previous())->value, 1);
    EXPECT_TRUE(iterator->isDone());
    EXPECT_EQ(iterator->previous(), nullptr);
    EXPECT_EQ(iterator->current(), nullptr);
    iterator->first();
    EXPECT_EQ(static_cast<ValueObject*>(iterator->current())->value, 1);
}

TEST(LinkedList, InsertAtReachesBothEndsAndRefusesBeyond) {
    Pool pool;
    CmLinkedList list;
    EXPECT_TRUE(list.insertAt(0, pool.make(2)));
    EXPECT_TRUE(list.insertAt(1, pool.make(3)));
    EXPECT_TRUE(list.insertAt(0, pool.make(1)));
    EXPECT_FALSE(list.insertAt(4, pool.make(0)));
    EXPECT_FALSE(list.insertAt(-1, pool.make(0)));
    EXPECT_EQ(valuesOf(list), (Values{1, 2, 3}));
}

TEST(DLinkedList, InsertAtNeedsAnExistingNode) {
    Pool pool;
    CmDLinkedList list;
    EXPECT_FALSE(list.insertAt(0, pool.make(1)));
    list.add(pool.make(2));
    EXPECT_TRUE(list.insertAt(0, pool.make(1)));
    EXPECT_FALSE(list.insertAt(2, pool.make(3)));
    EXPECT_EQ(valuesOf(list), (Values{1, 2}));
}

TEST(DLinkedList, InsertAtCurrentRefusesAnIteratorOfAnotherList) {
    Pool pool;
    CmDLinkedList list, other;
    list.add(pool.make(1));
    other.add(pool.make(2));
    std::unique_ptr<CmIterator> foreign(other.newIterator());
    EXPECT_FALSE(list.insertBeforeCurrent(foreign.get(), pool.make(3)));
    EXPECT_FALSE(list.insertAfterCurrent(foreign.get(), pool.make(3)));
    CmLinkedList singly;
    singly.add(list.at(0));
    std::unique_ptr<CmIterator> otherKind(singly.newIterator());
    EXPECT_FALSE(list.insertAfterCurrent(otherKind.get(), pool.make(3)));
    EXPECT_EQ(valuesOf(list), Values{1});
}

TEST(DLinkedList, InsertAtCurrentLinksAtTheIteratorsNodeWhenAPointerIsHeldTwice) {
    Pool pool;
    CmDLinkedList list;
    ValueObject* a = pool.make(1);
    list.add(a);
    list.add(pool.make(2));
    list.add(a);
    std::unique_ptr<CmIterator> iterator(list.newIterator());
    iterator->last();
    ASSERT_TRUE(list.insertBeforeCurrent(iterator.get(), pool.make(9)));
    EXPECT_EQ(valuesOf(list), (Values{1, 2, 9, 1}));
}

TEST(LinkedList, RemoveLastHandsBackTheTail) {
    Pool pool;
    CmLinkedList list;
    EXPECT_EQ(list.removeLast(), nullptr);
    list.add(pool.make(1));
    ValueObject* tail = pool.make(2);
    list.add(tail);
    EXPECT_EQ(list.removeLast(), tail);
    list.add(pool.make(3));
    EXPECT_EQ(valuesOf(list), (Values{1, 3}));
}

struct SortedCase {
    int32 value;
    Values expected;
    int32 newPosition;
};

class LinkedListAddSorted : public testing::TestWithParam<SortedCase> {};

TEST_P(LinkedListAddSorted, KeepsTheOrderAndPlacesEqualsAfter) {
    const SortedCase& c = GetParam();
    Pool pool;
    CmLinkedList list;
    for (int32 value : {3, 5, 7}) list.add(pool.make(value));
    ValueObject* added = pool.make(c.value);
    ASSERT_TRUE(list.addSorted(added));
    EXPECT_EQ(valuesOf(list), c.expected);
    EXPECT_EQ(list.at(c.newPosition), added);
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkedListAddSorted,
                         testing::Values(SortedCase{5, {3, 5, 5, 7}, 2}, SortedCase{3, {3, 3, 5, 7}, 0},
                                         SortedCase{9, {3, 5, 7, 9}, 3}, SortedCase{7, {3, 5, 7, 7}, 3},
                                         SortedCase{1, {1, 3, 5, 7}, 0}, SortedCase{4, {3, 4, 5, 7}, 1}));

TEST(LinkedList, AddSortedIntoAnEmptyListAndRefusesNull) {
    CmLinkedList list;
    ValueObject only(1);
    EXPECT_FALSE(list.addSorted(nullptr));
    EXPECT_TRUE(list.addSorted(&only));
    EXPECT_EQ(list.count(), 1);
}

TEST(LinkedList, AppendAllNeverClonesAndCanAppendItself) {
    Pool pool;
    CmLinkedList list;
    list.setOwnership(CmContainer::kRetained);
    ValueObject* a = pool.make(1);
    list.add(a);
    list.add(pool.make(2));
    ASSERT_TRUE(list.appendAll(&list));
    EXPECT_EQ(valuesOf(list), (Values{1, 2, 1, 2}));
    EXPECT_EQ(list.at(2), a);
    EXPECT_EQ(a->getRefCount(), 3);
    list.setOwnership(CmContainer::kPointed);
    for (CmObject* element : elementsOf(list)) element->decRef();
}

}  // namespace
