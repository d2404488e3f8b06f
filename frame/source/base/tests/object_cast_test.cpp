// cmObjectCast: from an interface pointer to the CmObject behind it, checked
// by class name, without touching the count.
#include "base/cmobject.h"

#include <gtest/gtest.h>

namespace {

class CastProbe : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(CastProbe, CmObject)
};

// An interface implementation that is no CmObject.
class ForeignUnknown : public Orvanta::FUnknown {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }
};

TEST(ObjectCast, AnswersTheObjectWhenItIsOfTheNamedClass) {
    CastProbe probe;
    Orvanta::FUnknown* unknown = &probe;
    EXPECT_EQ(cmObjectCast(unknown, "CastProbe"), &probe);
    EXPECT_EQ(cmObjectCast(unknown, "CmObject"), &probe);
    EXPECT_EQ(probe.getRefCount(), 1);
}

TEST(ObjectCast, NullForOtherClassesNullSourcesAndForeignObjects) {
    CmObject plain;
    ForeignUnknown foreign;
    EXPECT_EQ(cmObjectCast(&plain, "CastProbe"), nullptr);
    EXPECT_EQ(cmObjectCast(&plain, nullptr), nullptr);
    EXPECT_EQ(cmObjectCast(nullptr, "CmObject"), nullptr);
    EXPECT_EQ(cmObjectCast(&foreign, "CmObject"), nullptr);
    EXPECT_EQ(plain.getRefCount(), 1);
}

}  // namespace
