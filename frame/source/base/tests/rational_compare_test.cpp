// CmRational: value equality, ordering by quotient, and class identity.
#include "base/cmrational.h"

#include <gtest/gtest.h>

namespace {

struct CompareCase {
    int64 n1, d1, n2, d2;
    bool equal;
    int32 order;
};

class RationalCompare : public testing::TestWithParam<CompareCase> {};

TEST_P(RationalCompare, EqualityAndOrder) {
    const CompareCase& c = GetParam();
    CmRational a(c.n1, c.d1);
    CmRational b(c.n2, c.d2);
    EXPECT_EQ(a.isEqual(&b), c.equal);
    EXPECT_EQ(a.compare(&b), c.order);
}

INSTANTIATE_TEST_SUITE_P(Table, RationalCompare,
                         testing::Values(CompareCase{1, 2, 1, 2, true, 0},     // same fields
                                         CompareCase{1, 2, 2, 4, false, 0},    // same quotient only
                                         CompareCase{1, 3, 1, 2, false, -1},
                                         CompareCase{2, 3, 1, 2, false, 1},
                                         CompareCase{1, 0, 1, 2, false, 1},    // +infinity
                                         CompareCase{-1, 0, 1, 2, false, -1},  // -infinity
                                         CompareCase{0, 0, 1, 2, false, -1},   // not a number
                                         CompareCase{1, 2, 0, 0, false, -1},
                                         CompareCase{0, 0, 0, 0, true, 0}));

TEST(Rational, DefaultIsZeroOverOne) {
    CmRational r;
    EXPECT_EQ(r.getNumerator(), 0);
    EXPECT_EQ(r.getDenominator(), 1);
}

TEST(Rational, KeepsFieldsUnreduced) {
    CmRational r(30000, 1001);
    CmRational* copy = r.clone();
    EXPECT_EQ(copy->getNumerator(), 30000);
    EXPECT_EQ(copy->getDenominator(), 1001);
    EXPECT_TRUE(copy->isEqual(&r));
    copy->release();
}

TEST(Rational, OtherObjectsCompareByIdentity) {
    CmRational r(1, 2);
    CmObject other;
    EXPECT_FALSE(r.isEqual(&other));
    EXPECT_FALSE(r.isEqual(nullptr));
    EXPECT_EQ(r.compare(&other), r.CmObject::compare(&other));
}

TEST(Rational, CreatedByClassRecord) {
    CmObject* made = CmRational::classRecord.createInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isTypeOf("CmRational"));
    EXPECT_TRUE(made->isTypeOf("CmObject"));
    CmRational zero(0, 1);
    EXPECT_TRUE(zero.isEqual(made));
    made->release();
}

}  // namespace
