// Class identity of CmObject and derived classes: class names, exact and is-a
// tests along the static chain, records (own or nearest registered ancestor's)
// and cloning.
#include "base/cmobject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProbeAbstract : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(ProbeAbstract, CmObject)
public:
    virtual int32 corners() const = 0;
};
CM_DEFINE_ABSTRACT_CLASS(ProbeAbstract)

class ProbeShape : public ProbeAbstract {
    CM_DECLARE_CLASS(ProbeShape, ProbeAbstract)
public:
    int32 corners() const override { return sides; }
    int32 sides = 3;
};
CM_DEFINE_CLASS_VERSION(ProbeShape, 7)

class ProbeShapeWithId : public ProbeShape {
    CM_DECLARE_CLASS_NO_RECORD(ProbeShapeWithId, ProbeShape)
public:
    int32 id = 0;
};

// Owns something that cannot be copied, so it cannot be cloned.
class ProbeHandle : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ProbeHandle, CmObject)
public:
    ProbeHandle() = default;
    ProbeHandle(const ProbeHandle&) = delete;
    std::unique_ptr<int> handle;
};

struct Release {
    void operator()(CmObject* object) const { object->release(); }
};
template <class T>
using Owned = std::unique_ptr<T, Release>;

struct NameCase {
    const char* name;
    bool exact;
    bool typeOf;
};

TEST(ObjectClassIdentity, ChainOfNamesForADerivedClassWithoutRecord) {
    Owned<ProbeShapeWithId> object(new ProbeShapeWithId);
    const NameCase cases[] = {
        {"ProbeShapeWithId", true, true}, {"ProbeShape", false, true}, {"ProbeAbstract", false, true},
        {"CmObject", false, true},        {"ProbeShap", false, false}, {"ProbeShapeWithIdX", false, false},
        {"probeshape", false, false},     {"", false, false},          {nullptr, false, false},
        {"CmString", false, false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        EXPECT_EQ(object->isExactType(c.name), c.exact);
        EXPECT_EQ(object->isTypeOf(c.name), c.typeOf);
    }
    EXPECT_STREQ(object->getClassName(), "ProbeShapeWithId");
}

TEST(ObjectClassIdentity, CmObjectKnowsOnlyItsOwnName) {
    Owned<CmObject> object(new CmObject);
    EXPECT_STREQ(object->getClassName(), "CmObject");
    EXPECT_TRUE(object->isExactType("CmObject"));
    EXPECT_TRUE(object->isTypeOf("CmObject"));
    EXPECT_FALSE(object->isTypeOf("CmObj"));
    EXPECT_FALSE(object->isTypeOf("ProbeShape"));
}

TEST(ObjectClassIdentity, RecordsAreOwnOrTheNearestRegisteredAncestors) {
    Owned<ProbeShapeWithId> withId(new ProbeShapeWithId);
    Owned<ProbeHandle> handle(new ProbeHandle);
    EXPECT_EQ(withId->getClassRecord(), &ProbeShape::classRecord);
    EXPECT_EQ(handle->getClassRecord(), &CmObject::classRecord);

    const ClassRecord& shape = ProbeShape::classRecord;
    EXPECT_STREQ(shape.getName(), "ProbeShape");
    EXPECT_STREQ(shape.getPersistentName(), "ProbeShape");
    EXPECT_EQ(shape.getParent(), &ProbeAbstract::classRecord);
    EXPECT_EQ(shape.getInstanceSize(), sizeof(ProbeShape));
    EXPECT_EQ(shape.getVersion(), 7);
    EXPECT_EQ(ProbeAbstract::classRecord.getParent(), &CmObject::classRecord);
    EXPECT_EQ(ProbeAbstract::classRecord.createInstance(), nullptr);

    const ClassRecord& base = CmObject::classRecord;
    EXPECT_STREQ(base.getName(), "CmObject");
    EXPECT_EQ(base.getParent(), nullptr);
    EXPECT_EQ(base.getInstanceSize(), sizeof(CmObject));
    EXPECT_EQ(base.getVersion(), 0);
}

TEST(ObjectClassIdentity, CloneCopiesTheMostDerivedClass) {
    Owned<ProbeShapeWithId> original(new ProbeShapeWithId);
    original->sides = 5;
    original->id = 42;
    CmObject* viaBase = original.get();
    Owned<CmObject> copy(viaBase->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->getClassName(), "ProbeShapeWithId");
    EXPECT_EQ(copy->getRefCount(), 1);
    auto* typed = static_cast<ProbeShapeWithId*>(copy.get());
    EXPECT_EQ(typed->sides, 5);
    EXPECT_EQ(typed->id, 42);

    Owned<CmObject> plain(new CmObject);
    Owned<CmObject> plainCopy(plain->clone());
    EXPECT_NE(plainCopy.get(), plain.get());
    EXPECT_STREQ(plainCopy->getClassName(), "CmObject");
}

TEST(ObjectClassIdentity, ClassesThatCannotBeCopiedCloneToNull) {
    Owned<ProbeHandle> handle(new ProbeHandle);
    EXPECT_EQ(handle->clone(), nullptr);
}

TEST(ObjectClassIdentity, RecordsCreateInstancesOfTheirClass) {
    Owned<CmObject> created(ProbeShape::classRecord.createInstance());
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->getClassName(), "ProbeShape");
    EXPECT_EQ(created->getRefCount(), 1);
}

}  // namespace
