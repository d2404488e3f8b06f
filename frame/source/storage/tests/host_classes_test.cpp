// Host classes: objects made by class identifier for plug-ins.
#include "storage/hostclasses.h"

#include "base/cmobject.h"

#include <gtest/gtest.h>

#include <cstring>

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

// A plug-in context of the least kind: not counted, answering the host-class
// interface.
class ProbeContext final : public FHostClasses {
public:
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        const bool answers = Orvanta::FUnknown::iid.matches(id) || Orvanta::IHostClasses::iid.matches(id);
        *obj = answers ? static_cast<Orvanta::IHostClasses*>(this) : nullptr;
        return answers ? kResultOk : kNoInterface;
    }
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }
};

TEST(HostClasses, PlugInsCreateThroughTheContextsInterface) {
    const FUID id(0x48C1A004, 0x11111111, 0x22222222, 0x33333333);
    FHostClasses::registerClass(id.toTUID(), &makeSecond);
    ProbeContext context;
    void* face = nullptr;
    ASSERT_EQ(context.queryInterface(Orvanta::IHostClasses::iid.toTUID(), &face), kResultOk);
    auto* hostClasses = static_cast<Orvanta::IHostClasses*>(face);

    void* made = nullptr;
    ASSERT_EQ(hostClasses->createInstance(id.toTUID(), &made), kResultOk);
    EXPECT_EQ(makerOf(static_cast<Orvanta::FUnknown*>(made)), 2);
    EXPECT_EQ(static_cast<Orvanta::FUnknown*>(made)->release(), 0);

    made = &made;
    EXPECT_EQ(hostClasses->createInstance(FUID(0x48C1A0FE, 0, 0, 0).toTUID(), &made), kResultFalse);
    EXPECT_EQ(made, nullptr);
}

TEST(HostClasses, TheInterfaceHasItsExchangedIdentifier) {
    uint8 bytes[16];
    Orvanta::IHostClasses::iid.copyBytes(bytes);
    const uint8 expected[16] = {0xEE, 0xC8, 0x96, 0x83, 0x80, 0xDB, 0x43, 0x36,
                                0x91, 0x77, 0x27, 0x3E, 0x13, 0x8A, 0x76, 0x3B};
    EXPECT_EQ(std::memcmp(bytes, expected, 16), 0);
}

}  // namespace
