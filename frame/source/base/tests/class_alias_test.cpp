// Alias records: an old class name stands for an existing class when objects
// are made by name, and the class is stored under the old name.
#include "base/classregistry.h"
#include "base/cmobject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class AliasProbeAttributes : public CmObject {
    CM_DECLARE_CLASS(AliasProbeAttributes, CmObject)
};
CM_DEFINE_CLASS(AliasProbeAttributes)
// After the target's own record, in the same unit: the target's constructor
// would otherwise undo the renaming.
ClassRecord gOldName(AliasProbeAttributes::classRecord, "AliasProbeOldAttributes");

class AliasProbeTwice : public CmObject {
    CM_DECLARE_CLASS(AliasProbeTwice, CmObject)
};
CM_DEFINE_CLASS(AliasProbeTwice)
ClassRecord gTwiceFirst(AliasProbeTwice::classRecord, "AliasProbeTwiceFirst");
ClassRecord gTwiceLast(AliasProbeTwice::classRecord, "AliasProbeTwiceLast");

TEST(ClassAlias, TheOldNameCreatesTheTargetClass) {
    CmObject* created = FClassRegistry::instance().createObject("AliasProbeOldAttributes");
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->getClassName(), "AliasProbeAttributes");
    EXPECT_EQ(created->getRefCount(), 1);
    created->release();
}

TEST(ClassAlias, TheTargetIsStoredUnderTheOldName) {
    const ClassRecord* target = FClassRegistry::instance().findClass("AliasProbeAttributes");
    ASSERT_EQ(target, &AliasProbeAttributes::classRecord);
    EXPECT_STREQ(target->getName(), "AliasProbeAttributes");
    EXPECT_STREQ(target->getPersistentName(), "AliasProbeOldAttributes");
}

TEST(ClassAlias, TheAliasRecordStandsOnItsOwn) {
    const ClassRecord* alias = FClassRegistry::instance().findClass("AliasProbeOldAttributes");
    ASSERT_EQ(alias, &gOldName);
    EXPECT_STREQ(alias->getName(), "AliasProbeOldAttributes");
    EXPECT_STREQ(alias->getPersistentName(), "AliasProbeOldAttributes");
    EXPECT_EQ(alias->getParent(), nullptr);
    EXPECT_EQ(alias->getInstanceSize(), 0);
    EXPECT_EQ(alias->getVersion(), 0);
    EXPECT_FALSE(alias->isKindOf("CmObject"));
}

TEST(ClassAlias, TheLastAliasGivesThePersistentName) {
    EXPECT_STREQ(AliasProbeTwice::classRecord.getPersistentName(), "AliasProbeTwiceLast");
    for (const char* name : {"AliasProbeTwiceFirst", "AliasProbeTwiceLast"}) {
        CmObject* created = FClassRegistry::instance().createObject(name);
        ASSERT_NE(created, nullptr) << name;
        EXPECT_STREQ(created->getClassName(), "AliasProbeTwice");
        created->release();
    }
}

// An alias under a name another class already has is refused; renaming the
// target anyway would store it under a name that reads back as the other class.
TEST(ClassAlias, ARefusedAliasLeavesTheTargetsNameAlone) {
    testing::internal::CaptureStderr();
    static ClassRecord taken(AliasProbeTwice::classRecord, "AliasProbeAttributes");
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("\"AliasProbeAttributes\""), std::string::npos) << report;

    EXPECT_STREQ(AliasProbeTwice::classRecord.getPersistentName(), "AliasProbeTwiceLast");
    EXPECT_EQ(FClassRegistry::instance().findClass("AliasProbeAttributes"), &AliasProbeAttributes::classRecord);
}

}  // namespace
