// Asking an attribute list for an object of a class: a placeholder read from
// an archive is made only when its stored class can be of the class asked
// for, so a class name in a file cannot make an object of an unrelated class.
#include "base/cmowned.h"
#include "base/fattributes.h"
#include "base/fxmlobject.h"
#include "storage/tests/archivetestobjects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ClassCase {
    std::string name;
    const char* storedClass;
    const char* askedClass;
    bool made;
};

class AttributeObjectClassCheck : public testing::TestWithParam<ClassCase> {
protected:
    // A placeholder as the archives leave it, holding a size of 5.
    static FXmlInstance* placeholder(int64 identity) {
        auto* stored = new FAttributes;
        stored->setInt("size", 5);
        return new FXmlInstance(identity, stored, GetParam().storedClass);
    }

    // The object, or null; checks that nothing was made when null.
    static void expectOutcome(CmObject* object, int32 madeBefore) {
        CmOwned<CmObject> held(object);
        if (!GetParam().made) {
            EXPECT_EQ(object, nullptr);
            EXPECT_EQ(ArchiveTestShape::made, madeBefore) << "nothing may be made";
            return;
        }
        ASSERT_NE(object, nullptr);
        ASSERT_TRUE(object->isTypeOf(ArchiveTestShape::kClassName));
        EXPECT_EQ(static_cast<ArchiveTestShape*>(object)->size, 5);
    }
};

TEST_P(AttributeObjectClassCheck, GetObject) {
    FAttributes list;
    list.setObject("x", placeholder(1), true);
    const int32 madeBefore = ArchiveTestShape::made;
    expectOutcome(list.getObject("x", GetParam().askedClass), madeBefore);
    EXPECT_EQ(list.getPlaceholderAttributes("x") != nullptr, !GetParam().made)
        << "a refused placeholder keeps its stored data";
}

TEST_P(AttributeObjectClassCheck, UnqueueObject) {
    FAttributes list;
    list.queueObject("q", placeholder(2), true);
    list.queueObject("q", new ArchiveTestShape(9), true);
    const int32 madeBefore = ArchiveTestShape::made;
    expectOutcome(list.unqueueObject("q", GetParam().askedClass), madeBefore);
    CmOwned<CmObject> next(list.unqueueObject("q", ArchiveTestShape::kClassName));
    ASSERT_NE(next, nullptr) << "the refused item's position is passed all the same";
    EXPECT_EQ(static_cast<ArchiveTestShape*>(next.get())->size, 9);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, AttributeObjectClassCheck,
    testing::Values(ClassCase{"SameClass", "ArchiveTestShape", "ArchiveTestShape", true},
                    ClassCase{"AnyClass", "ArchiveTestShape", nullptr, true},
                    ClassCase{"DerivedClass", "ArchiveTestLink", "ArchiveTestShape", true},
                    ClassCase{"OldNameOfADerivedClass", "ArchiveTestOldName", "ArchiveTestShape", true},
                    ClassCase{"UnrelatedClass", "ArchiveTestShape", "CmString", false},
                    ClassCase{"ParentClass", "ArchiveTestShape", "ArchiveTestLink", false},
                    ClassCase{"UnknownClass", "NoSuchClass", "ArchiveTestShape", false}),
    [](const testing::TestParamInfo<ClassCase>& info) { return info.param.name; });

TEST(AttributeObjectClassCheck, ObjectsThatAreNoPlaceholdersAreCheckedToo) {
    FAttributes list;
    list.setObject("shape", new ArchiveTestShape(1), true);
    EXPECT_EQ(list.getObject("shape", "CmString"), nullptr);
    CmOwned<CmObject> shape(list.getObject("shape", ArchiveTestShape::kClassName));
    EXPECT_NE(shape, nullptr);
}

}  // namespace
