// Identity equality, address ordering and address hashing of CmObject.
#include "base/cmobject.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(ObjectCompareHash, EqualOnlyToItself) {
    CmObject a;
    CmObject b;
    EXPECT_TRUE(a.isEqual(&a));
    EXPECT_FALSE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(nullptr));
}

TEST(ObjectCompareHash, OrderedByAddress) {
    CmObject pair[2];
    CmObject& low = pair[0];
    CmObject& high = pair[1];
    EXPECT_EQ(low.compare(&low), 0);
    EXPECT_EQ(low.compare(&high), -1);
    EXPECT_EQ(high.compare(&low), 1);
}

TEST(ObjectCompareHash, HashIsTheAddressOverSixteenModuloTheTableSize) {
    CmObject object;
    const auto expected = [&](uint32 size) {
        return uint32((reinterpret_cast<std::uintptr_t>(&object) >> 4) % size);
    };
    for (uint32 size : {1u, 7u, 256u, 1000u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(object.hash(size), expected(size));
        EXPECT_EQ(object.hash(size), object.hash(size));
        EXPECT_LT(object.hash(size), size);
    }
}

TEST(ObjectCompareHash, EmptyTableHashesToZero) {
    CmObject object;
    EXPECT_EQ(object.hash(0), 0u);
}

}  // namespace
