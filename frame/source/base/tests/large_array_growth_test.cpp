// Arrays grown a step at a time to large sizes: the capacity they show is
// always the one their grow step gives (the block behind it may be larger),
// and their elements stay in place across growth.
#include "base/cmarray.h"
#include "base/cmtarray.h"
#include "base/cmtorderedarray.h"
#include "base/cmstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LargeArrayGrowth, AnObjectArrayShowsTheCapacityOfItsSteps) {
    const struct {
        int32 initial;
        int32 delta;
        int32 elements;
        int32 capacity;
    } cases[] = {{0, 10, 1, 10}, {0, 10, 5000, 5000}, {0, 10, 5001, 5010}, {0, 4, 1, 4}, {100, 7, 2000, 2004}};
    for (const auto& c : cases) {
        CmArray array(c.initial, c.delta);
        array.setOwnership(CmContainer::kOwned);
        for (int32 i = 0; i < c.elements; ++i) ASSERT_TRUE(array.add(new CmString(std::to_string(i).c_str())));
        EXPECT_EQ(array.count(), c.capacity) << c.elements << " by " << c.delta;
        EXPECT_EQ(array.size(), c.elements);
        for (int32 i = 0; i < c.elements; i += 97)
            ASSERT_STREQ(static_cast<CmString*>(array.at(i))->text(), std::to_string(i).c_str());
    }
}

TEST(LargeArrayGrowth, ExplicitCapacitiesAreExactAndShrinkingDropsElements) {
    CmArray array(0, 10);
    array.setOwnership(CmContainer::kOwned);
    for (int32 i = 0; i < 1000; ++i) array.add(new CmString("x"));
    ASSERT_TRUE(array.setCapacity(1500));
    EXPECT_EQ(array.count(), 1500);
    ASSERT_TRUE(array.setCapacity(600));
    EXPECT_EQ(array.count(), 600);
    EXPECT_EQ(array.size(), 600);
    for (int32 i = 0; i < 5; ++i) array.add(new CmString("y"));
    EXPECT_EQ(array.count(), 610);
    EXPECT_EQ(array.size(), 605);
}

TEST(LargeArrayGrowth, TemplateArraysShowTheSizeOfTheirSteps) {
    CmTArray<int32> array(0, 10);
    CmTOrderedArray<int32> sorted(0, 10);
    for (int32 i = 0; i < 10001; ++i) {
        ASSERT_TRUE(array.add(i));
        ASSERT_TRUE(sorted.add(10000 - i));
    }
    EXPECT_EQ(array.size(), 10010);
    EXPECT_EQ(sorted.size(), 10010);
    for (int32 i = 0; i < 10001; i += 101) {
        ASSERT_EQ(array.at(i), i);
        ASSERT_EQ(sorted.at(i), i);
    }
    ASSERT_TRUE(array.resize(20));
    EXPECT_EQ(array.size(), 20);
    EXPECT_EQ(array.count(), 20);
}

}  // namespace
