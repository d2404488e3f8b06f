// The host classes through which plug-ins make attribute lists and messages.
#include "base/classregistry.h"
#include "base/fattributelistimp.h"
#include "base/fattributes.h"
#include "base/fmessage.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

namespace {

struct HostClassCase {
    Orvanta::FUID id;
    const char* className;
};

class AttributeHostClasses : public testing::TestWithParam<HostClassCase> {};

TEST_P(AttributeHostClasses, MakeANewObjectWithOneReferenceForTheCaller) {
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(GetParam().id.toTUID());
    ASSERT_NE(made, nullptr);
    CmObject* object = cmObjectCast(made, GetParam().className);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->getRefCount(), 1);

    void* face = nullptr;
    ASSERT_EQ(made->queryInterface(GetParam().id.toTUID(), &face), kResultOk);
    EXPECT_EQ(face, made);
    EXPECT_EQ(object->getRefCount(), 2);
    static_cast<Orvanta::FUnknown*>(face)->release();
    EXPECT_EQ(made->release(), 0);
}

INSTANTIATE_TEST_SUITE_P(Identifiers, AttributeHostClasses,
                         testing::Values(HostClassCase{Orvanta::IAttributes::iid, "FAttributes"},
                                         HostClassCase{Orvanta::IAttributeList::iid, "FAttributeListImp"},
                                         HostClassCase{Orvanta::IAttributeList2::iid, "FAttributeListImp"},
                                         HostClassCase{Orvanta::IMessage::iid, "FMessage"}));

TEST(AttributeHostClasses, ArchivesThatNameTheOldClassMakeAttributeLists) {
    CmObject* made = FClassRegistry::instance().createObject("Attributes");
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isExactType("FAttributes"));
    made->release();
    EXPECT_STREQ(FAttributes::classRecord.getPersistentName(), "Attributes");
}

}  // namespace
