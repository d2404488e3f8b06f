// CmTArray and CmAssociationArray: linear growth by the step, resize, removal
// that keeps the order, iterators that keep their index, and the pair lookups.
#include "base/cmassociationarray.h"
#include "base/cmtarray.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace {

std::vector<int> elements(CmTArray<int>& array) {
    std::vector<int> seen;
    for (int32 index = 0; index < array.count(); ++index) seen.push_back(array.at(index));
    return seen;
}

void fill(CmTArray<int>& array, int count) {
    for (int value = 1; value <= count; ++value) ASSERT_TRUE(array.add(value));
}

TEST(ArrayTemplate, GrowsByExactlyItsStep) {
    EXPECT_EQ(CmTArray<int>(-4, 10).size(), 0);
    EXPECT_EQ(CmTArray<int>(4, 10).size(), 4);
    CmTArray<int> array(0, 10);
    EXPECT_EQ(array.size(), 0);
    array.add(1);
    EXPECT_EQ(array.size(), 10);
    fill(array, 9);
    EXPECT_EQ(array.size(), 10);
    array.add(11);
    EXPECT_EQ(array.size(), 20);
    EXPECT_EQ(array.count(), 11);
}

struct NoGrowthCase {
    int32 initialSize;
    int32 delta;
    int accepted;
};

class ArrayWithoutGrowth : public testing::TestWithParam<NoGrowthCase> {};

TEST_P(ArrayWithoutGrowth, RefusesAddsOnceFull) {
    const NoGrowthCase& c = GetParam();
    CmTArray<int> array(c.initialSize, c.delta);
    int accepted = 0;
    for (int value = 0; value < 10; ++value) accepted += array.add(value) ? 1 : 0;
    EXPECT_EQ(accepted, c.accepted);
    EXPECT_EQ(array.count(), c.accepted);
    EXPECT_EQ(array.size(), c.initialSize);
}

INSTANTIATE_TEST_SUITE_P(Steps, ArrayWithoutGrowth,
                         testing::Values(NoGrowthCase{0, 0, 0}, NoGrowthCase{3, 0, 3},
                                         NoGrowthCase{3, -2, 3}));

TEST(ArrayTemplate, ResizeDropsElementsBeyondTheNewSize) {
    CmTArray<int> array(0, 10);
    fill(array, 5);

    ASSERT_TRUE(array.resize(2));
    EXPECT_EQ(array.count(), 2);
    EXPECT_EQ(array.size(), 2);
    EXPECT_EQ(elements(array), (std::vector<int>{1, 2}));

    ASSERT_TRUE(array.resize(6));
    EXPECT_EQ(elements(array), (std::vector<int>{1, 2}));
    EXPECT_EQ(array.size(), 6);

    EXPECT_FALSE(array.resize(-1));
    EXPECT_EQ(array.size(), 6);

    ASSERT_TRUE(array.resize(0));
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.size(), 0);
    EXPECT_TRUE(array.add(7));  // grows again from no block
    EXPECT_EQ(array.size(), 10);
}

TEST(ArrayTemplate, RemovalKeepsTheOrderAndTheBlock) {
    CmTArray<int> array(0, 10);
    for (int value : {4, 7, 4, 9}) array.add(value);

    EXPECT_FALSE(array.removeAt(-1));
    EXPECT_FALSE(array.removeAt(4));
    ASSERT_TRUE(array.remove(4));  // only the one with the lower index
    EXPECT_EQ(elements(array), (std::vector<int>{7, 4, 9}));
    ASSERT_TRUE(array.removeAt(1));
    EXPECT_EQ(elements(array), (std::vector<int>{7, 9}));
    EXPECT_EQ(array.size(), 10);

    array.removeAll();
    EXPECT_TRUE(array.isEmpty());
    EXPECT_EQ(array.size(), 10);
}

TEST(ArrayTemplate, AnIteratorKeepsItsIndexAfterARemoval) {
    CmTArray<int> array;
    fill(array, 4);
    auto it = array.newIterator();
    it->next();
    ASSERT_EQ(it->current(), 2);
    array.removeAt(1);
    EXPECT_EQ(it->current(), 3);  // the element that moved into the slot
}

TEST(ArrayTemplate, AddingAnElementOfTheArrayItselfSurvivesGrowth) {
    CmTArray<std::string> array(1, 1);
    array.add(std::string(40, 'x'));
    ASSERT_EQ(array.count(), array.size());
    ASSERT_TRUE(array.add(array.at(0)));  // the block is replaced while adding
    EXPECT_EQ(array.at(1), std::string(40, 'x'));
}

TEST(ArrayTemplate, NewEmptyIsAGrowablePlainArray) {
    CmTArray<int> array(5, 0);
    auto empty = array.newEmpty();
    EXPECT_EQ(empty->size(), 0);
    EXPECT_TRUE(empty->add(1));
    EXPECT_EQ(empty->size(), 10);
}

TEST(AssociationArrayTemplate, KeysMayRepeatAndLookupsAnswerTheFirstPair) {
    CmAssociationArray<int, std::string> pairs;
    ASSERT_TRUE(pairs.add(1, "one"));
    ASSERT_TRUE(pairs.add(2, "two"));
    ASSERT_TRUE(pairs.add(1, "uno"));

    EXPECT_EQ(pairs.count(), 3);
    EXPECT_EQ(pairs.lookup(1), "one");
    EXPECT_EQ(pairs.lookup(3), "");
    EXPECT_EQ(pairs.lookupKey("uno"), 1);
    EXPECT_EQ(pairs.lookupKey("three"), 0);
    EXPECT_TRUE(pairs.containsKey(2));
    EXPECT_FALSE(pairs.containsKey(3));
    EXPECT_EQ(pairs.indexOfKey(1), 0);
    EXPECT_EQ(pairs.indexOfKey(3), -1);

    ASSERT_TRUE(pairs.removeAt(0));
    EXPECT_EQ(pairs.lookup(1), "uno");
    EXPECT_EQ(&pairs.at(2), pairs.errorElement());
}

TEST(AssociationArrayTemplate, OffersTheArraysWalkAndMakesPlainArrays) {
    CmAssociationArray<const void*, long> pairs;
    int a = 0;
    int b = 0;
    pairs.add(&a, 10);
    pairs.add(&b, 20);

    std::vector<long> values;
    auto it = pairs.newIterator();
    while (!it->isDone()) values.push_back(it->next().value);
    EXPECT_EQ(values, (std::vector<long>{10, 20}));

    using PlainArray = CmTArray<CmSimpleAssociation<const void*, long>>;
    const auto empty = pairs.newEmpty();
    const auto& made = *empty;
    EXPECT_EQ(typeid(made), typeid(PlainArray));

    pairs.removeAll();
    EXPECT_TRUE(pairs.isEmpty());
    EXPECT_EQ(pairs.lookup(&a), 0);
}

}  // namespace
