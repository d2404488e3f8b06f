// queryInterface of CmObject: the CmObject and FUnknown identifiers, and every
// other identifier refused with a null out pointer.
#include "base/cmobject.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Orvanta::FUID;

struct QueryCase {
    const char* name;
    FUID id;
    tresult result;
    bool answersObject;
    int32 countAfter;
};

void PrintTo(const QueryCase& c, std::ostream* out) { *out << c.name; }

class ObjectQueryInterface : public testing::TestWithParam<QueryCase> {};

TEST_P(ObjectQueryInterface, AnswersTheKnownIdentifiersOnly) {
    const QueryCase& c = GetParam();
    auto* object = new CmObject;
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(object->queryInterface(c.id.toTUID(), &out), c.result);
    if (c.answersObject) {
        EXPECT_EQ(out, c.id == Orvanta::kFUnknownIID ? static_cast<void*>(static_cast<Orvanta::FUnknown*>(object))
                                                      : static_cast<void*>(object));
    } else {
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_EQ(object->getRefCount(), c.countAfter);
    while (object->release() > 0) {}
}

INSTANTIATE_TEST_SUITE_P(
    Identifiers, ObjectQueryInterface,
    testing::Values(QueryCase{"CmObject", Orvanta::kCmObjectIID, kResultOk, true, 1},
                    QueryCase{"FUnknown", Orvanta::kFUnknownIID, kResultOk, true, 2},
                    QueryCase{"Other", FUID(0x12345678, 0, 0, 0), kNoInterface, false, 1},
                    QueryCase{"FUnknownLastByteDiffers", FUID(0, 0, 0xC0000000, 0x00000047), kNoInterface, false, 1}),
    [](const testing::TestParamInfo<QueryCase>& info) { return info.param.name; });

// An object with a further interface: every part shares the one count.
class IProbe : public Orvanta::FUnknown {
public:
    static constexpr FUID iid{0x1D0BE001, 0x2, 0x3, 0x4};
    virtual int32 answer() = 0;

protected:
    ~IProbe() = default;
};

class ProbeWithInterface : public CmObject, public IProbe {
    CM_DECLARE_CLASS_NO_RECORD(ProbeWithInterface, CmObject)
public:
    CM_DELEGATE_REFCOUNT(CmObject)
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        if (IProbe::iid.matches(id)) {
            addRef();
            *obj = static_cast<IProbe*>(this);
            return kResultOk;
        }
        return CmObject::queryInterface(id, obj);
    }
    int32 answer() override { return 42; }
};

TEST(ObjectInterfaces, FurtherInterfacesShareTheObjectsCount) {
    CmObject* object = new ProbeWithInterface;
    void* out = nullptr;
    ASSERT_EQ(object->queryInterface(IProbe::iid.toTUID(), &out), kResultOk);
    auto* probe = static_cast<IProbe*>(out);
    EXPECT_EQ(probe->answer(), 42);
    EXPECT_EQ(object->getRefCount(), 2);
    EXPECT_EQ(probe->addRef(), 3);
    EXPECT_EQ(probe->release(), 2);
    EXPECT_EQ(cmObjectCast(probe, "ProbeWithInterface"), object);
    EXPECT_EQ(probe->release(), 1);
    EXPECT_EQ(object->release(), 0);
}

TEST(Fuid, WordsAreStoredMostSignificantByteFirst) {
    const FUID id(0x01020304, 0xA0B0C0D0, 0, 0xFFFFFFFF);
    const uint8 expected[16] = {1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF};
    EXPECT_TRUE(id.matches(expected));
    EXPECT_EQ(id.getWord(1), 0xA0B0C0D0u);
    EXPECT_EQ(FUID(expected), id);
    EXPECT_FALSE(id.matches(nullptr));
}

TEST(Fuid, KnownIdentifiers) {
    const uint8 unknownBytes[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
    const uint8 zeros[16] = {};
    EXPECT_TRUE(Orvanta::FUnknown::iid.matches(unknownBytes));
    EXPECT_TRUE(Orvanta::kCmObjectIID.matches(zeros));
}

}  // namespace
