// CmTLinkedList and CmTDLinkedList (the same operations, checked on both), the
// stack and queue on the singly linked list, copying and appending doubly
// linked lists, and CmTDictionary's pairs that compare by key.
#include "base/cmtarray.h"
#include "base/cmtdictionary.h"
#include "base/cmtdlinkedlist.h"
#include "base/cmtlinkedlist.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

template <typename List>
std::vector<int> elements(List& list) {
    std::vector<int> seen;
    auto it = list.newIterator();
    while (!it->isDone()) seen.push_back(it->next());
    return seen;
}

template <typename List>
class LinkedListTemplate : public testing::Test {};

using ListKinds = testing::Types<CmTLinkedList<int>, CmTDLinkedList<int>>;
TYPED_TEST_SUITE(LinkedListTemplate, ListKinds);

TYPED_TEST(LinkedListTemplate, AppendsAndPrependsAtTheEnds) {
    TypeParam list;
    list.add(2);
    list.append(3);
    list.prepend(1);
    EXPECT_EQ(elements(list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list.size(), 3);
    EXPECT_EQ(list.count(), 3);

    TypeParam other;
    other.prepend(9);  // the first node is head and tail
    other.append(10);
    EXPECT_EQ(elements(other), (std::vector<int>{9, 10}));
}

TYPED_TEST(LinkedListTemplate, RemovesFromBothEndsAndAnswersCopies) {
    TypeParam list;
    for (int value = 1; value <= 4; ++value) list.add(value);
    EXPECT_EQ(list.removeFirst(), 1);
    EXPECT_EQ(list.removeLast(), 4);
    EXPECT_EQ(elements(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(list.removeLast(), 3);
    EXPECT_EQ(list.removeLast(), 2);
    EXPECT_TRUE(list.isEmpty());

    EXPECT_EQ(list.removeFirst(), 0);  // a copy of the error element
    EXPECT_EQ(list.removeLast(), 0);
    EXPECT_EQ(list.count(), 0);
    list.add(5);  // head and tail were cleared properly
    EXPECT_EQ(elements(list), (std::vector<int>{5}));
}

struct RemoveAtCase {
    int32 index;
    bool removed;
    std::vector<int> left;
};

TYPED_TEST(LinkedListTemplate, RemoveAtHandlesEveryPosition) {
    const RemoveAtCase cases[] = {
        {-1, false, {1, 2, 3, 4}}, {4, false, {1, 2, 3, 4}}, {0, true, {2, 3, 4}},
        {3, true, {1, 2, 3}},      {1, true, {1, 3, 4}},     {2, true, {1, 2, 4}},
    };
    for (const RemoveAtCase& c : cases) {
        TypeParam list;
        for (int value = 1; value <= 4; ++value) list.add(value);
        EXPECT_EQ(list.removeAt(c.index), c.removed) << "index " << c.index;
        EXPECT_EQ(elements(list), c.left) << "index " << c.index;
        list.add(8);  // the tail is still right
        EXPECT_EQ(list.at(list.count() - 1), 8);
        auto it = list.newIterator();
        it->last();
        std::vector<int> backward;
        while (!it->isDone()) backward.push_back(it->previous());
        EXPECT_EQ(static_cast<int32>(backward.size()), list.count()) << "index " << c.index;
    }
}

TYPED_TEST(LinkedListTemplate, RemoveTakesTheFirstEqualElement) {
    TypeParam list;
    for (int value : {7, 3, 7}) list.add(value);
    ASSERT_TRUE(list.remove(7));
    EXPECT_EQ(elements(list), (std::vector<int>{3, 7}));
    EXPECT_FALSE(list.remove(4));
    EXPECT_EQ(&list.find(4), list.errorElement());
    EXPECT_EQ(list.occurrences(7), 1);
}

TEST(StackTemplate, PushesAndPopsAtTheTop) {
    CmTStack<int> stack;
    EXPECT_EQ(&stack.top(), stack.errorElement());
    stack.push(1);
    stack.push(2);
    EXPECT_EQ(stack.top(), 2);
    EXPECT_EQ(stack.pop(), 2);
    EXPECT_EQ(stack.pop(), 1);
    EXPECT_EQ(stack.pop(), 0);
    EXPECT_TRUE(stack.isEmpty());
    const auto empty = stack.newEmpty();
    const auto& made = *empty;
    EXPECT_EQ(typeid(made), typeid(CmTLinkedList<int>));
}

TEST(QueueTemplate, IsAListTakenFromTheOtherEnd) {
    CmTQueue<std::string> queue;
    queue.add("a");
    queue.add("b");
    EXPECT_EQ(queue.removeFirst(), "a");
    EXPECT_EQ(queue.removeFirst(), "b");
    EXPECT_EQ(queue.removeFirst(), "");
}

TEST(DLinkedListTemplate, CopiesAndAppendsOtherContainers) {
    CmTDLinkedList<int> list;
    for (int value = 1; value <= 3; ++value) list.add(value);

    CmTDLinkedList<int> copy(list);
    list.removeAll();
    EXPECT_EQ(elements(copy), (std::vector<int>{1, 2, 3}));

    CmTArray<int> array;
    array.add(4);
    ASSERT_TRUE(copy.appendAll(array));
    ASSERT_TRUE(copy.appendAll(copy));  // takes only what was there at the start
    EXPECT_EQ(elements(copy), (std::vector<int>{1, 2, 3, 4, 1, 2, 3, 4}));
}

using Dictionary = CmTDictionary<int, std::string>;
using Pair = CmTAssociation<int, std::string>;

TEST(DictionaryTemplate, PairsCompareByKeyAlone) {
    Dictionary dictionary;
    dictionary.add(Pair{1, "A"});
    dictionary.add(Pair{2, "B"});

    EXPECT_TRUE(dictionary.contains(Pair{1, "B"}));
    EXPECT_EQ(dictionary.find(Pair{2, ""}).value, "B");
    EXPECT_EQ(dictionary.occurrences(Pair{1, "Z"}), 1);
    EXPECT_EQ(&dictionary.find(Pair{3, "A"}), dictionary.errorElement());

    ASSERT_TRUE(dictionary.removeKey(1));
    EXPECT_FALSE(dictionary.removeKey(1));
    EXPECT_EQ(dictionary.count(), 1);
}

TEST(DictionaryTemplate, ACopyHoldsEveryPairOfTheSource) {
    Dictionary dictionary;
    dictionary.add(Pair{1, "A"});
    dictionary.add(Pair{1, "again"});
    Dictionary copy(dictionary);
    dictionary.removeAll();

    ASSERT_EQ(copy.count(), 2);
    EXPECT_EQ(copy.at(0).value, "A");
    EXPECT_EQ(copy.at(1).value, "again");
    const auto empty = copy.newEmpty();
    const auto& made = *empty;
    EXPECT_EQ(typeid(made), typeid(CmTDLinkedList<Pair>));
}

}  // namespace
