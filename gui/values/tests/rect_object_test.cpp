// The rectangle object: construction, class identity and copies.
#include "base/classregistry.h"
#include "values/urect.h"

#include <gtest/gtest.h>

namespace {

TEST(RectObject, Constructions) {
    EXPECT_EQ(URect(), Orvanta::Rect());
    EXPECT_EQ(URect(Orvanta::Rect(1, 2, 3, 4)), Orvanta::Rect(1, 2, 3, 4));
    EXPECT_EQ(URect(5, 6), Orvanta::Rect(0, 0, 5, 6));
    EXPECT_EQ(URect(Orvanta::Point{1, 2}, Orvanta::Point{-3, -4}), Orvanta::Rect(1, 2, -3, -4));
    EXPECT_EQ(URect(Orvanta::Point{1, 2}, 10, 20), Orvanta::Rect(1, 2, 11, 22));
    const URect inverted(30000, 30000, -30000, -30000);
    EXPECT_TRUE(inverted.isEmpty());
    EXPECT_EQ(inverted.right, -30000);
}

TEST(RectObject, ClassIdentity) {
    UMacRect mac(1, 2, 3, 4);
    EXPECT_TRUE(mac.isTypeOf("URect"));
    EXPECT_TRUE(mac.isTypeOf("CmObject"));
    EXPECT_FALSE(mac.isExactType("URect"));
    EXPECT_TRUE(mac.isExactType("UMacRect"));
    EXPECT_STREQ(URect().getClassName(), "URect");
    EXPECT_FALSE(URect().isTypeOf("UMacRect"));
    USubView sub;
    EXPECT_TRUE(sub.isTypeOf("USubView"));
    EXPECT_FALSE(sub.isTypeOf("URect"));
    for (const char* name : {"URect", "UMacRect", "USubView"}) {
        CmObject* made = FClassRegistry::instance().createObject(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(made->isExactType(name));
        made->release();
    }
}

TEST(RectObject, ClonesCopyTheEdges) {
    const UMacRect mac(1, 2, 3, 4);
    CmObject* copy = mac.clone();
    EXPECT_TRUE(copy->isExactType("UMacRect"));
    EXPECT_EQ(*static_cast<URect*>(copy), Orvanta::Rect(1, 2, 3, 4));
    EXPECT_EQ(copy->getRefCount(), 1);
    copy->release();

    USubView sub;
    EXPECT_TRUE(sub.getRect().isEmpty());
    sub.setRect(Orvanta::Rect(5, 6, 7, 8));
    sub.word = 42;
    USubView* subCopy = sub.clone();
    EXPECT_EQ(subCopy->getRect(), Orvanta::Rect(5, 6, 7, 8));
    EXPECT_EQ(subCopy->word, 42);
    subCopy->release();

    URect rect(1, 1, 2, 2);
    rect.offset(1, 1).inset(-1);
    EXPECT_EQ(rect, Orvanta::Rect(1, 1, 4, 4));
}

}  // namespace
