// Holding a foreign interface as a CmObject: queries go to the interface,
// references are kept exactly, and storing needs the object's attribute
// persistence and a class that can be made again.
#include "base/fattributes.h"
#include "services/cmdelegatingunknown.h"
#include "storage/fmemorystream.h"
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

TEST(DelegatingUnknown, ReadingMakesTheObjectByItsClassIdentifier) {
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

TEST(DelegatingUnknown, ReadingAnUnknownClassLeavesTheHolderEmpty) {
    FMemoryStream stream;
    const Orvanta::String text("00000000000000000000000000ABCDEF");
    {
        TestObjectArchive archive(&stream, true);
        text.write(archive);
    }
    stream.rewind();
    TestObjectArchive reader(&stream, false);
    CmDelegatingUnknown holder(new Foreign(true));
    EXPECT_FALSE(holder.read(&reader));
    EXPECT_EQ(holder.getWrapped(), nullptr);
}

}  // namespace
