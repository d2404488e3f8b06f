// Holding a foreign interface as a CmObject: queries go to the interface,
// references and the module use are kept exactly, and storing needs the
// object's attribute persistence and a plug-in class that can make it again.
#include "base/fattributes.h"
#include "services/cmdelegatingunknown.h"
#include "storage/fmemorystream.h"
#include "services/fcomponentregistry.h"
#include "services/fplugincomponent.h"
#include "services/tests/componenttestsupport.h"
#include "storage/hostclasses.h"
#include "storage/tests/testobjectarchive.h"

#include <gtest/gtest.h>

namespace {

// A foreign object; persistent when asked to be.
class Foreign : public Orvanta::IAttributePersistence {
public:
    static constexpr Orvanta::FUID classId{0x464F5245, 0x49474E00, 0x00000000, 0x00000001};

    explicit Foreign(bool persistent) : persistent(persistent) {}

    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        const bool answers = Orvanta::FUnknown::iid.matches(id) ||
                             (persistent && Orvanta::IAttributePersistence::iid.matches(id));
        *obj = answers ? this : nullptr;
        if (!answers) return kNoInterface;
        addRef();
        return kResultOk;
    }
    int32 addRef() override { return ++references; }
    int32 release() override {
        const int32 left = --references;
        if (left == 0) delete this;
        return left;
    }
    tresult getClassId(uint8* out) override {
        classId.copyBytes(out);
        return kResultOk;
    }
    tresult storeToAttributes(Orvanta::IAttributes*) override { return kResultOk; }
    tresult restoreFromAttributes(Orvanta::IAttributes*) override { return kResultOk; }

    int32 references = 1;
    bool persistent;

private:
    virtual ~Foreign() = default;
};

TEST(DelegatingUnknown, HandsQueriesToTheWrappedObject) {
    auto* foreign = new Foreign(true);
    auto* holder = new CmDelegatingUnknown(foreign);
    void* found = nullptr;
    EXPECT_EQ(holder->queryInterface(Orvanta::IAttributePersistence::iid.toTUID(), &found), kResultOk);
    EXPECT_EQ(found, foreign);
    EXPECT_EQ(foreign->references, 2);
    foreign->release();
    EXPECT_EQ(holder->queryInterface(Orvanta::kCmObjectIID.toTUID(), &found), kNoInterface);
    EXPECT_EQ(cmObjectCast(holder, "CmObject"), nullptr);
    holder->release();
}

TEST(DelegatingUnknown, CopiesShareTheObjectWithAReferenceEach) {
    auto* foreign = new Foreign(false);
    foreign->addRef();
    auto* holder = new CmDelegatingUnknown(foreign);
    CmDelegatingUnknown* copy = holder->clone();
    EXPECT_EQ(foreign->references, 3);
    EXPECT_TRUE(copy->isEqual(holder));
    holder->release();
    copy->release();
    EXPECT_EQ(foreign->references, 1);
    foreign->release();

    CmDelegatingUnknown empty;
    void* found = &empty;
    EXPECT_EQ(empty.queryInterface(Orvanta::FUnknown::iid.toTUID(), &found), kNoInterface);
    EXPECT_EQ(found, nullptr);
}

TEST(DelegatingUnknown, StoresOnlyPersistentObjects) {
    FMemoryStream stream;
    TestObjectArchive archive(&stream, true);
    CmDelegatingUnknown plain(new Foreign(false));
    EXPECT_FALSE(plain.write(&archive));
    EXPECT_EQ(stream.getSize(), 0);

    CmDelegatingUnknown persistent(new Foreign(true));
    ASSERT_TRUE(persistent.write(&archive));
    EXPECT_GT(stream.getSize(), 0);
}

// A plug-in class of the process's registry, served by a fake module that
// lives as long as the registry.
const Orvanta::FUID kStoredClass{0x53544F52, 0x45440000, 0, 1};

componenttest::FakeModule& storedClassModule() {
    static componenttest::FakeModule* module = [] {
        auto* factory = new componenttest::FakeFactory;
        componenttest::FakeModule* made = componenttest::makeFakeModule("/plug-ins/Stored.bundle", factory);
        FComponentRegistry::instance().addComponent(
            new FPluginComponent(made, factory->addClass(kStoredClass, "Delegation Test", "Stored")));
        factory->release();
        return made;
    }();
    return *module;
}

TEST(DelegatingUnknown, ReadingMakesTheObjectThroughThePlugInComponents) {
    storedClassModule();
    FMemoryStream stream;
    {
        TestObjectArchive archive(&stream, true);
        auto* object = new componenttest::FakeObject(kStoredClass, Orvanta::FUID());
        object->gain = 42;
        CmDelegatingUnknown persistent(object);
        ASSERT_TRUE(persistent.write(&archive));
    }
    stream.rewind();
    TestObjectArchive reader(&stream, false);
    CmDelegatingUnknown copy;
    ASSERT_TRUE(copy.read(&reader));
    ASSERT_NE(copy.getWrapped(), nullptr);
    auto* restored = static_cast<componenttest::FakeObject*>(copy.getWrapped());
    EXPECT_EQ(restored->references, 1);
    EXPECT_EQ(restored->gain, 42);
    EXPECT_EQ(copy.getOwner(), nullptr);
}

TEST(DelegatingUnknown, ReadingFallsBackToTheHostClasses) {
    FHostClasses::registerClass(Foreign::classId.toTUID(), []() -> Orvanta::FUnknown* { return new Foreign(true); });
    FMemoryStream stream;
    {
        TestObjectArchive archive(&stream, true);
        CmDelegatingUnknown persistent(new Foreign(true));
        ASSERT_TRUE(persistent.write(&archive));
    }
    stream.rewind();
    TestObjectArchive reader(&stream, false);
    CmDelegatingUnknown copy;
    ASSERT_TRUE(copy.read(&reader));
    ASSERT_NE(copy.getWrapped(), nullptr);
    EXPECT_EQ(static_cast<Foreign*>(copy.getWrapped())->references, 1);
}

TEST(DelegatingUnknown, AttributeFormKeepsClassAndState) {
    storedClassModule();
    auto* object = new componenttest::FakeObject(kStoredClass, Orvanta::FUID());
    object->gain = 9;
    CmDelegatingUnknown original(object);
    FAttributes attributes;
    ASSERT_TRUE(original.storeAttributes(&attributes));
    EXPECT_STREQ(attributes.getString("GUID"), "53544F52454400000000000000000001");
    ASSERT_NE(attributes.getAttributes("ObjData"), nullptr);

    CmDelegatingUnknown restored(new componenttest::FakeObject(kStoredClass, Orvanta::FUID()));
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_NE(restored.getWrapped(), object);
    EXPECT_EQ(static_cast<componenttest::FakeObject*>(restored.getWrapped())->gain, 9);
}

struct AttributeFault {
    const char* description;
    const char* guid;
    bool withState;
    bool emptied;  // the object held before is dropped
};

void PrintTo(const AttributeFault& c, std::ostream* os) { *os << c.description; }

class DelegatingUnknownRestore : public ::testing::TestWithParam<AttributeFault> {};

TEST_P(DelegatingUnknownRestore, FailsWithoutClassOrState) {
    storedClassModule();
    const AttributeFault& fault = GetParam();
    FAttributes attributes;
    if (fault.guid) attributes.setString("GUID", fault.guid);
    if (fault.withState) attributes.setObject("ObjData", new FAttributes, true);
    CmDelegatingUnknown holder(new componenttest::FakeObject(kStoredClass, Orvanta::FUID()));
    EXPECT_FALSE(holder.restoreAttributes(&attributes)) << fault.description;
    EXPECT_EQ(holder.getWrapped() == nullptr, fault.emptied) << fault.description;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, DelegatingUnknownRestore,
    ::testing::Values(AttributeFault{"no identifier", nullptr, true, false},
                      AttributeFault{"identifier cut short", "53544F5245440000", true, false},
                      AttributeFault{"no such class", "00000000000000000000000000ABCDEF", true, true},
                      // The object is made, but there is nothing to restore it from.
                      AttributeFault{"no state", "53544F52454400000000000000000001", false, false}));

TEST(DelegatingUnknown, HoldsAModuleUseThatCopiesDoNotShare) {
    componenttest::FakeModule& module = storedClassModule();
    const int32 uses = module.getUseCount();
    auto* holder = new CmDelegatingUnknown(new componenttest::FakeObject(kStoredClass, Orvanta::FUID()), &module);
    EXPECT_EQ(module.getUseCount(), uses + 1);
    CmDelegatingUnknown* copy = holder->clone();
    EXPECT_EQ(copy->getOwner(), nullptr);
    copy->release();
    EXPECT_EQ(module.getUseCount(), uses + 1);
    holder->release();
    EXPECT_EQ(module.getUseCount(), uses);
}

TEST(DelegatingUnknown, ReadingAnUnknownClassLeavesTheHolderEmpty) {
    FMemoryStream stream;
    const Orvanta::String text("00000000000000000000000000ABCDEF");
    {
        TestObjectArchive archive(&stream, true);
        text.write(archive);
    }
    stream.rewind();
    TestObjectArchive reader(&stream, false);
    componenttest::FakeModule& module = storedClassModule();
    CmDelegatingUnknown holder(new Foreign(true), &module);
    EXPECT_FALSE(holder.read(&reader));
    EXPECT_EQ(holder.getWrapped(), nullptr);
    EXPECT_EQ(holder.getOwner(), &module);
}

}  // namespace
