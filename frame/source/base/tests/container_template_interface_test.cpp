// The operations every container template answers through CmTContainer: the
// same elements, lookups that fail with the error element (recognised by its
// address), iteration both ways, removal through an iterator and newEmpty.
#include "base/cmtarray.h"
#include "base/cmtbtree.h"
#include "base/cmtdlinkedlist.h"
#include "base/cmthashtable.h"
#include "base/cmtlinkedlist.h"
#include "base/cmtorderedarray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

namespace {

uint32 identityHash(const int& value, int32) { return static_cast<uint32>(value); }

// Every kind is filled with 5, 1, 4, 1; this is the order in which it walks them.
template <typename Container>
std::vector<int> walkOrder() {
    return {5, 1, 4, 1};
}
template <>
std::vector<int> walkOrder<CmTOrderedArray<int>>() {
    return {1, 1, 4, 5};
}
template <>
std::vector<int> walkOrder<CmTBTree<int>>() {
    return {1, 1, 4, 5};
}
template <>
std::vector<int> walkOrder<CmTHashTable<int>>() {
    return {1, 4, 1, 5};  // bucket 1 holds 1, 4, 1; bucket 2 holds 5
}

template <typename Container>
std::unique_ptr<Container> make() {
    return std::make_unique<Container>();
}
template <>
std::unique_ptr<CmTHashTable<int>> make() {
    return std::make_unique<CmTHashTable<int>>(3, identityHash);
}

template <typename Container>
class ContainerTemplateInterface : public testing::Test {
protected:
    ContainerTemplateInterface() : owned(make<Container>()), container(*owned) {
        for (int value : {5, 1, 4, 1}) EXPECT_TRUE(container.add(value));
    }

    std::vector<int> forward() {
        std::vector<int> seen;
        auto it = container.newIterator();
        while (!it->isDone()) seen.push_back(it->next());
        return seen;
    }

    std::unique_ptr<Container> owned;
    CmTContainer<int>& container;
    const std::vector<int> walked = walkOrder<Container>();
};

using Kinds = testing::Types<CmTArray<int>, CmTLinkedList<int>, CmTDLinkedList<int>,
                             CmTOrderedArray<int>, CmTHashTable<int>, CmTBTree<int>>;
TYPED_TEST_SUITE(ContainerTemplateInterface, Kinds);

TYPED_TEST(ContainerTemplateInterface, HoldsCopiesAndFindsThem) {
    CmTContainer<int>& c = this->container;
    EXPECT_EQ(c.count(), 4);
    EXPECT_FALSE(c.isEmpty());
    EXPECT_TRUE(c.contains(4));
    EXPECT_EQ(c.occurrences(1), 2);
    EXPECT_EQ(c.occurrences(7), 0);
    EXPECT_EQ(c.find(5), 5);
    EXPECT_NE(&c.find(5), c.errorElement());
    for (int index = 0; index < 4; ++index) EXPECT_EQ(c.at(index), this->walked[index]);
}

TYPED_TEST(ContainerTemplateInterface, FailedLookupsAnswerTheErrorElement) {
    CmTContainer<int>& c = this->container;
    ASSERT_NE(c.errorElement(), nullptr);
    EXPECT_EQ(*c.errorElement(), 0);
    EXPECT_EQ(&c.find(7), c.errorElement());
    EXPECT_EQ(&c.at(-1), c.errorElement());
    EXPECT_EQ(&c.at(c.count()), c.errorElement());
    EXPECT_FALSE(c.contains(7));
    EXPECT_FALSE(c.remove(7));
    EXPECT_FALSE(c.removeAt(-1));
    EXPECT_FALSE(c.removeAt(c.count()));
    EXPECT_EQ(c.count(), 4);
}

TYPED_TEST(ContainerTemplateInterface, IteratorsWalkBothWays) {
    EXPECT_EQ(this->forward(), this->walked);

    auto it = this->container.newIterator();
    it->last();
    std::vector<int> backward;
    while (!it->isDone()) backward.push_back(it->previous());
    EXPECT_EQ(backward, std::vector<int>(this->walked.rbegin(), this->walked.rend()));

    EXPECT_EQ(&it->next(), this->container.errorElement());
    EXPECT_EQ(&it->previous(), this->container.errorElement());
    EXPECT_EQ(&it->current(), this->container.errorElement());
    it->first();
    EXPECT_EQ(it->current(), this->walked.front());
}

TYPED_TEST(ContainerTemplateInterface, RemovesOneEqualElementAtATime) {
    CmTContainer<int>& c = this->container;
    ASSERT_TRUE(c.remove(1));
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(c.occurrences(1), 1);
    ASSERT_TRUE(c.removeAt(0));

    std::vector<int> expected = this->walked;
    expected.erase(std::find(expected.begin(), expected.end(), 1));
    expected.erase(expected.begin());
    EXPECT_EQ(this->forward(), expected);
    EXPECT_EQ(c.count(), 2);
}

TYPED_TEST(ContainerTemplateInterface, RemoveCurrentTakesTheIteratorsElement) {
    CmTContainer<int>& c = this->container;
    auto it = c.newIterator();
    while (!it->isDone() && it->current() != 4) it->next();
    ASSERT_TRUE(c.removeCurrent(*it));
    EXPECT_FALSE(c.contains(4));

    it->last();
    it->next();
    ASSERT_TRUE(it->isDone());
    EXPECT_FALSE(c.removeCurrent(*it));  // a done iterator designates nothing
    EXPECT_EQ(c.count(), 3);
}

TYPED_TEST(ContainerTemplateInterface, EmptyContainersIterateNothing) {
    CmTContainer<int>& c = this->container;
    c.removeAll();
    EXPECT_EQ(c.count(), 0);
    EXPECT_TRUE(c.isEmpty());
    auto it = c.newIterator();
    EXPECT_TRUE(it->isDone());
    EXPECT_EQ(&it->next(), c.errorElement());
    it->last();
    EXPECT_TRUE(it->isDone());
    EXPECT_EQ(&c.at(0), c.errorElement());
}

TYPED_TEST(ContainerTemplateInterface, NewEmptyMakesAnEmptyContainerOfTheSameKind) {
    const auto empty = this->container.newEmpty();
    ASSERT_NE(empty, nullptr);
    const auto& made = *empty;
    EXPECT_EQ(typeid(made), typeid(TypeParam));
    EXPECT_EQ(empty->count(), 0);
    EXPECT_NE(empty->errorElement(), this->container.errorElement());
}

}  // namespace
