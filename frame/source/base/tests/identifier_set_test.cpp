// FIDSet: the lowest free identifier first, reuse after release, growth by
// the step when every identifier is in use.
#include "base/fidset.h"

#include <gtest/gtest.h>

namespace {

TEST(IdentifierSet, HandsOutTheLowestFreeIdentifier) {
    FIDSet ids(1000, 128);
    EXPECT_EQ(ids.allocate(), 1000);
    EXPECT_EQ(ids.allocate(), 1001);
    EXPECT_EQ(ids.allocate(), 1002);
    ids.release(1001);
    EXPECT_EQ(ids.allocate(), 1001);
    EXPECT_EQ(ids.allocate(), 1003);
}

TEST(IdentifierSet, GrowsByTheStepWhenFull) {
    FIDSet ids(1000, 128);
    EXPECT_EQ(ids.getSize(), 128);
    for (int32 i = 0; i < 128; ++i) ASSERT_EQ(ids.allocate(), 1000 + i);
    EXPECT_EQ(ids.allocate(), 1128);
    EXPECT_EQ(ids.getSize(), 256);
}

TEST(IdentifierSet, ReleasingAFreeOrForeignIdentifierChangesNothing) {
    FIDSet ids(10, 256);
    EXPECT_EQ(ids.allocate(), 10);
    FIDSet before(ids);
    ids.release(11);
    ids.release(9);
    ids.release(-2147483647 - 1);
    EXPECT_FALSE(ids != before);
    EXPECT_EQ(ids.allocate(), 11);
}

TEST(IdentifierSet, MenuItemIdentifiersStartAtTheirBase) {
    FIDSet ids(0x41303030, 256);
    EXPECT_EQ(ids.allocate(), 0x41303030);
    EXPECT_EQ(ids.allocate(), 0x41303031);
}

TEST(IdentifierSet, ReferenceCountingStaysReachable) {
    auto* ids = new FIDSet(100, 128);
    ids->incRef();
    EXPECT_EQ(ids->release(), 1);
    ids->release();
}

}  // namespace
