// Equality and order of variants: same kinds by their own rules, mixed kinds
// as numbers, and copies of objects that the copy owns.
#include "base/cmstring.h"
#include "services/cmvariant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using Maker = std::function<void(CmVariant&)>;

Maker integer(int64 n) {
    return [n](CmVariant& v) { v.setInt(n); };
}
Maker real(double d) {
    return [d](CmVariant& v) { v.setFloat(d); };
}
Maker text(const char* t) {
    return [t](CmVariant& v) { v.setString(t, false); };
}
const Maker kEmpty = [](CmVariant&) {};

struct Case {
    const char* name;
    Maker a;
    Maker b;
    bool equal;
    int32 order;
};

class CompareTable : public testing::TestWithParam<Case> {};

TEST_P(CompareTable, ComparesAndOrders) {
    const Case& c = GetParam();
    CmVariant a;
    CmVariant b;
    c.a(a);
    c.b(b);
    EXPECT_EQ(a.isEqual(&b), c.equal);
    EXPECT_EQ(a.compare(&b), c.order);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, CompareTable,
    testing::Values(Case{"integerAndFloat", integer(3), real(3.0), true, 0},
                    Case{"textAndInteger", text("3"), integer(3), true, 0},
                    Case{"nullTextAndEmptyText", text(nullptr), text(""), true, 0},
                    Case{"bothEmpty", kEmpty, kEmpty, true, 0},
                    Case{"emptyAndZero", kEmpty, integer(0), false, 0},
                    Case{"textsInOrder", text("a"), text("b"), false, -1},
                    Case{"textsReversed", text("b"), text("a"), false, 1},
                    Case{"digitsOrderAsTexts", text("9"), text("10"), false, 1},
                    Case{"textAndSmallerInteger", text("10"), integer(9), false, 1},
                    Case{"integersInOrder", integer(2), integer(10), false, -1},
                    // Equality sees all 64 bits; order goes through doubles.
                    Case{"integersBeyondDoubles", integer((int64(1) << 53) + 1), integer(int64(1) << 53), false, 0},
                    Case{"notANumberFirst", real(std::nan("")), real(1.0), false, -1},
                    Case{"notANumberSecond", real(1.0), real(std::nan("")), false, -1}),
    [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(VariantCompare, ObjectsCompareThemselves) {
    CmString first("same");
    CmString second("same");
    CmString other("zzz");
    CmVariant a;
    CmVariant b;
    a.setObject(&first);
    b.setObject(&second);
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_EQ(a.compare(&b), 0);
    b.setObject(&other);
    EXPECT_FALSE(a.isEqual(&b));
    EXPECT_LT(a.compare(&b), 0);
    b.setObject(nullptr);
    EXPECT_FALSE(a.isEqual(&b));
}

TEST(VariantCompare, OtherObjectsCompareByIdentity) {
    CmVariant variant;
    CmObject object;
    EXPECT_FALSE(variant.isEqual(&object));
    EXPECT_TRUE(variant.isEqual(&variant));
    EXPECT_EQ(variant.compare(&object), variant.CmObject::compare(&object));
}

TEST(VariantCopy, CopyingAnObjectClonesIt) {
    auto* original = new CmString("copied");
    CmVariant source;
    source.setObject(original);
    CmVariant copy(source);
    CmObject* held = copy.getObject("CmString");
    ASSERT_NE(held, nullptr);
    EXPECT_NE(held, original);
    EXPECT_EQ(copy.getType(), CmVariant::kObject | CmVariant::kOwned);
    EXPECT_EQ(original->getRefCount(), 1);
    source.clear();
    original->release();
    // The clone outlives the original.
    EXPECT_STREQ(static_cast<CmString*>(held)->text(), "copied");
    EXPECT_TRUE(copy.isEqual(&copy));
}

TEST(VariantCopy, AssignDuplicatesTextsAndDropsTheOwnedFlagOfOthers) {
    CmVariant source;
    source.setString("text", false);
    CmVariant copy;
    copy.assign(source);
    EXPECT_EQ(copy.getType(), CmVariant::kText | CmVariant::kOwned);
    EXPECT_NE(copy.getText(), source.getText());

    source.setInt(7);
    source.setOwned(true);
    copy.assign(source);
    EXPECT_EQ(copy.getType(), CmVariant::kInteger);
    EXPECT_EQ(copy.getInt(), 7);

    copy.assign(copy);
    EXPECT_EQ(copy.getInt(), 7);
}

TEST(VariantCopy, CloneIsANewVariantOfTheSameValue) {
    CmVariant source;
    source.setString("cloned", true);
    CmVariant* clone = source.clone();
    EXPECT_EQ(clone->getRefCount(), 1);
    EXPECT_TRUE(clone->isEqual(&source));
    EXPECT_NE(clone->getText(), source.getText());
    clone->release();
}

}  // namespace
