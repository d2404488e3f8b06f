// The walks every container shares through its iterator: the generic lookups,
// forEach, firstThat, lastThat, select, and the direction of equality in the
// searches. Also the one-element CmPtrContainer, which cannot be walked.
#include "base/cmdlinkedlist.h"
#include "valueobject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Values = std::vector<int32>;

// Equal to everything it is asked about; nothing is equal to it.
class Wildcard : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(Wildcard, CmObject)

public:
    bool isEqual(const CmObject*) const override { return true; }
};

class ContainerWalk : public testing::Test {
protected:
    void SetUp() override {
        for (ValueObject& object : objects) list.add(&object);
    }
    ValueObject objects[3]{ValueObject(1), ValueObject(2), ValueObject(3)};
    CmDLinkedList list;
};

bool below(CmObject* element, void* limit) {
    return static_cast<ValueObject*>(element)->value < *static_cast<int32*>(limit);
}

// Counts its calls in the argument and refuses the second element.
bool stopAtTwo(CmObject* element, void* calls) {
    ++*static_cast<int32*>(calls);
    return static_cast<ValueObject*>(element)->value != 2;
}

TEST_F(ContainerWalk, GenericAtFollowsTheIterator) {
    EXPECT_EQ(list.CmContainer::at(0), &objects[0]);
    EXPECT_EQ(list.CmContainer::at(2), &objects[2]);
    EXPECT_EQ(list.CmContainer::at(3), nullptr);
    EXPECT_EQ(list.CmContainer::at(-1), nullptr);
}

TEST_F(ContainerWalk, GenericSearchesAskTheObjectsEquality) {
    list.add(&objects[1]);
    ValueObject two(2);
    EXPECT_EQ(list.indexOf(&two), 1);
    EXPECT_EQ(list.indexOf(nullptr), -1);
    EXPECT_EQ(list.CmContainer::find(&two), &objects[1]);
    EXPECT_EQ(list.CmContainer::occurrences(&two), 2);
    EXPECT_TRUE(list.CmContainer::containsEqual(&two));
    EXPECT_FALSE(list.contains(&two));
    EXPECT_TRUE(list.contains(&objects[1]));
    EXPECT_FALSE(list.contains(nullptr));
}

TEST_F(ContainerWalk, ListSearchesAndGenericSearchesDisagreeOnAsymmetricEquality) {
    Wildcard wildcard;
    list.add(&wildcard);
    ValueObject absent(9);
    EXPECT_EQ(list.find(&absent), &wildcard);
    EXPECT_EQ(list.indexOf(&absent), -1);
}

TEST_F(ContainerWalk, ForEachStopsAfterTheFirstRefusal) {
    int32 calls = 0;
    list.forEach(stopAtTwo, &calls);
    EXPECT_EQ(calls, 2);
}

TEST_F(ContainerWalk, FirstThatAndLastThatSearchFromEachEnd) {
    int32 limit = 3;
    EXPECT_EQ(list.firstThat(below, &limit), &objects[0]);
    EXPECT_EQ(list.lastThat(below, &limit), &objects[1]);
    limit = 0;
    EXPECT_EQ(list.firstThat(below, &limit), nullptr);
    EXPECT_EQ(list.lastThat(below, &limit), nullptr);
}

TEST_F(ContainerWalk, SelectAnswersANewListEvenWhenNothingMatches) {
    int32 limit = 3;
    std::unique_ptr<CmLinkedList, void (*)(CmLinkedList*)> selected(list.select(below, &limit),
                                                                     [](CmLinkedList* l) { l->release(); });
    EXPECT_EQ(valuesOf(*selected), (Values{1, 2}));
    EXPECT_EQ(selected->getOwnership(), CmContainer::kPointed);
    limit = 0;
    CmLinkedList* none = list.select(below, &limit);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->isEmpty());
    none->release();
}

TEST_F(ContainerWalk, SelectEqualAsksEachElement) {
    list.add(&objects[1]);
    ValueObject two(2);
    CmLinkedList* equal = list.selectEqual(&two);
    EXPECT_EQ(elementsOf(*equal), (std::vector<CmObject*>{&objects[1], &objects[1]}));
    equal->release();
}

class Flagged : public ValueObject {
    CM_DECLARE_CLASS_NO_RECORD(Flagged, ValueObject)

public:
    using ValueObject::ValueObject;
    bool isOdd(void*) { return value % 2 == 1; }
};

TEST(ContainerMemberTests, CallTheElementsMemberFunction) {
    Flagged one(1), two(2), three(3);
    CmLinkedList list;
    for (Flagged* element : {&one, &two, &three}) list.add(element);
    const auto odd = static_cast<CmContainer::MemberTest>(&Flagged::isOdd);
    EXPECT_EQ(list.firstThat(odd, nullptr), &one);
    EXPECT_EQ(list.lastThat(odd, nullptr), &three);
    CmLinkedList* selected = list.select(odd, nullptr);
    EXPECT_EQ(valuesOf(*selected), (Values{1, 3}));
    selected->release();
}

TEST(ContainerCombine, RemoveAllOfTakesOutEveryElementOfTheOther) {
    ValueObject a(1), b(2), c(3);
    CmLinkedList list, other;
    for (ValueObject* element : {&a, &b, &c}) list.add(element);
    other.add(&c);
    other.add(&a);
    EXPECT_TRUE(list.removeAllOf(&other));
    EXPECT_EQ(valuesOf(list), Values{2});
    EXPECT_TRUE(list.removeAllOf(&list));
    EXPECT_TRUE(list.isEmpty());
}

TEST(PtrContainer, HoldsOneElementWithoutOwnership) {
    ValueObject first(1), second(2);
    CmPtrContainer holder;
    holder.setOwnership(CmContainer::kRetained);
    EXPECT_TRUE(holder.add(&first));
    EXPECT_TRUE(holder.add(&second));
    EXPECT_EQ(second.getRefCount(), 1);
    EXPECT_EQ(holder.count(), 1);
    EXPECT_EQ(holder.at(0), &second);
    EXPECT_EQ(holder.at(1), nullptr);
    EXPECT_EQ(holder.newIterator(), nullptr);
    EXPECT_EQ(holder.clone(), nullptr);
    EXPECT_FALSE(holder.contains(&second));
    EXPECT_TRUE(holder.remove(&first));
    EXPECT_TRUE(holder.isEmpty());
    EXPECT_EQ(holder.at(0), nullptr);
}

}  // namespace
