// Host classes: objects made by class identifier for plug-ins.
#include "storage/hostclasses.h"

#include "base/cmobject.h"

#include <gtest/gtest.h>

namespace {

using Orvanta::FUID;

class HostProbe : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(HostProbe, CmObject)
public:
    explicit HostProbe(int32 maker) : maker(maker) {}
    int32 maker;
};

Orvanta::FUnknown* makeFirst() { return new HostProbe(1); }
Orvanta::FUnknown* makeSecond() { return new HostProbe(2); }

int32 makerOf(Orvanta::FUnknown* unknown) {
    auto* probe = static_cast<HostProbe*>(cmObjectCast(unknown, "HostProbe"));
    return probe ? probe->maker : 0;
}

TEST(HostClasses, CreatesByIdentifierWithTheCreatorsReferenceOnly) {
    const FUID id(0x48C1A001, 0x11111111, 0x22222222, 0x33333333);
    FHostClasses::registerClass(id.toTUID(), &makeFirst);

    Orvanta::FUnknown* made = FHostClasses::createObject(id.toTUID());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(makerOf(made), 1);
    EXPECT_EQ(made->release(), 0);
}

TEST(HostClasses, TheFirstEntryOfAnIdentifierWins) {
    const FUID id(0x48C1A002, 0x11111111, 0x22222222, 0x33333333);
    FHostClasses::registerClass(id.toTUID(), &makeFirst);
    FHostClasses::registerClass(id.toTUID(), &makeSecond);

    Orvanta::FUnknown* made = FHostClasses::createObject(id.toTUID());
    EXPECT_EQ(makerOf(made), 1);
    made->release();
}

TEST(HostClasses, UnknownIdentifiersAndEntriesWithoutCreatorGiveNull) {
    const FUID unknown(0x48C1A0FF, 0, 0, 0);
    const FUID noCreator(0x48C1A003, 0, 0, 0);
    FHostClasses::registerClass(noCreator.toTUID(), nullptr);
    EXPECT_EQ(FHostClasses::createObject(unknown.toTUID()), nullptr);
    EXPECT_EQ(FHostClasses::createObject(noCreator.toTUID()), nullptr);
    EXPECT_EQ(FHostClasses::createObject(nullptr), nullptr);
}

}  // namespace
