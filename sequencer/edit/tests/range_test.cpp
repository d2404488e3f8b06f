// The interval arithmetic of a range.
#include "edit/mrange.h"

#include <gtest/gtest.h>

namespace {

TEST(Range, SetUniteIncludeMove) {
    MRange range;
    EXPECT_TRUE(range.isEmpty());
    range.set(5, 3);
    EXPECT_EQ(range.start, 5);
    EXPECT_EQ(range.end, 5);

    MRange empty(3, 3);
    empty.include(2, 4);
    EXPECT_EQ(empty.start, 2);
    EXPECT_EQ(empty.end, 4);
    MRange inverted(6, 1);
    inverted.include(2, 4);
    EXPECT_EQ(inverted.start, 2);
    EXPECT_EQ(inverted.end, 4);
    MRange unit(0, 1);
    EXPECT_FALSE(unit.isEmpty());
    unit.include(2, 4);
    EXPECT_EQ(unit.start, 0);
    EXPECT_EQ(unit.end, 4);

    MRange inner(1, 9);
    inner.unite(3, 4);
    EXPECT_EQ(inner.start, 1);
    EXPECT_EQ(inner.end, 9);

    MRange moving(2, 5);
    moving.moveTo(10);
    EXPECT_EQ(moving.start, 10);
    EXPECT_EQ(moving.end, 13);
    MRange backwards(5, 2);
    backwards.moveTo(10);
    EXPECT_EQ(backwards.start, 10);
    EXPECT_EQ(backwards.end, 10);
}

TEST(Range, CopiesAndClones) {
    MRange range(1.5, 2.5);
    MRange copy(range);
    EXPECT_EQ(copy.start, 1.5);
    EXPECT_EQ(copy.end, 2.5);
    MRange* clone = range.clone();
    EXPECT_TRUE(clone->isExactType("MRange"));
    EXPECT_EQ(clone->end, 2.5);
    clone->release();
    EXPECT_STREQ(MRange::classRecord.getName(), "MRange");
}

}  // namespace
