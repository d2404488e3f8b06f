// Wrappers that adapt host objects of a class, or of a class it derives
// from, for plug-ins.
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

namespace {

class WrapParent : public CmObject {
    CM_DECLARE_CLASS(WrapParent, CmObject)
};
class WrapChild : public WrapParent {
    CM_DECLARE_CLASS(WrapChild, WrapParent)
};
class WrapOther : public CmObject {
    CM_DECLARE_CLASS(WrapOther, CmObject)
};

// What a wrapper hands out: which wrapper made it, around which object.
class Wrapping : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(Wrapping, CmObject)

public:
    Wrapping(int32 maker, CmObject* wrapped) : maker(maker), wrapped(wrapped) {}
    int32 maker;
    CmObject* wrapped;
};

Orvanta::FUnknown* wrapFirst(CmObject* object) { return new Wrapping(1, object); }
Orvanta::FUnknown* wrapSecond(CmObject* object) { return new Wrapping(2, object); }
Orvanta::FUnknown* wrapChild(CmObject* object) { return new Wrapping(3, object); }

class HostClassWrappers : public testing::Test {
protected:
    static void SetUpTestSuite() {
        FHostClasses::registerWrapper("WrapParent", &wrapFirst);
        FHostClasses::registerWrapper("WrapParent", &wrapSecond);
    }

    static int32 makerFor(CmObject* object) {
        Orvanta::FUnknown* made = FHostClasses::wrapObject(object);
        auto* wrapping = static_cast<Wrapping*>(cmObjectCast(made, "Wrapping"));
        int32 maker = wrapping && wrapping->wrapped == object ? wrapping->maker : 0;
        if (made)
            made->release();
        return maker;
    }
};

TEST_F(HostClassWrappers, TheFirstWrapperOfAClassWins) {
    WrapParent parent;
    EXPECT_EQ(makerFor(&parent), 1);
}

TEST_F(HostClassWrappers, ParentsAreAskedAfterTheObjectsOwnClass) {
    WrapChild child;
    EXPECT_EQ(makerFor(&child), 1);
    FHostClasses::registerWrapper("WrapChild", &wrapChild);
    EXPECT_EQ(makerFor(&child), 3);
}

TEST_F(HostClassWrappers, NoFittingWrapperGivesNull) {
    WrapOther other;
    EXPECT_EQ(FHostClasses::wrapObject(&other), nullptr);
    EXPECT_EQ(FHostClasses::wrapObject(nullptr), nullptr);
}

CM_DEFINE_CLASS(WrapParent)
CM_DEFINE_CLASS(WrapChild)
CM_DEFINE_CLASS(WrapOther)

}  // namespace
