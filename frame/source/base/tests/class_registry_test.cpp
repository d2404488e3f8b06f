// The class registry: lookups by exact name, creation by name, the parent
// chain of records, and duplicate names.
#include "base/classregistry.h"
#include "base/cmobject.h"
#include "base/fmessenger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace {

class RegistryProbeValue : public CmObject {
    CM_DECLARE_CLASS(RegistryProbeValue, CmObject)
};
CM_DEFINE_CLASS(RegistryProbeValue)

class RegistryProbeStringId : public RegistryProbeValue {
    CM_DECLARE_CLASS(RegistryProbeStringId, RegistryProbeValue)
};
CM_DEFINE_CLASS(RegistryProbeStringId)

class RegistryProbeAbstract : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(RegistryProbeAbstract, CmObject)
};
CM_DEFINE_ABSTRACT_CLASS(RegistryProbeAbstract)

struct CreateCase {
    const char* name;
    const char* createdClass;  // null: nothing is created
};

TEST(ClassRegistry, CreateObjectByExactName) {
    const CreateCase cases[] = {
        {"CmObject", "CmObject"},
        {"RegistryProbeStringId", "RegistryProbeStringId"},
        {"RegistryProbeAbstract", nullptr},
        {"CmContainer", nullptr},
        {"", nullptr},
        {"cmobject", nullptr},
        {"CmObjec", nullptr},
        {"CmObjectX", nullptr},
        {"NoSuchClass", nullptr},
        {nullptr, nullptr},
    };
    for (const CreateCase& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "(null)");
        CmObject* created = FClassRegistry::instance().createObject(c.name);
        if (!c.createdClass) {
            EXPECT_EQ(created, nullptr);
            continue;
        }
        ASSERT_NE(created, nullptr);
        EXPECT_STREQ(created->getClassName(), c.createdClass);
        EXPECT_EQ(created->getRefCount(), 1);
        created->release();
    }
}

TEST(ClassRegistry, FindClassAnswersTheRegisteredRecord) {
    const FClassRegistry& registry = FClassRegistry::instance();
    EXPECT_EQ(registry.findClass("CmObject"), &CmObject::classRecord);
    EXPECT_EQ(registry.findClass("RegistryProbeValue"), &RegistryProbeValue::classRecord);
    EXPECT_EQ(registry.findClass("RegistryProbeAbstract"), &RegistryProbeAbstract::classRecord);
    EXPECT_EQ(registry.findClass("registryprobevalue"), nullptr);
    EXPECT_EQ(registry.findClass(nullptr), nullptr);
}

TEST(ClassRegistry, IsKindOfFollowsTheParentChain) {
    const ClassRecord& record = RegistryProbeStringId::classRecord;
    EXPECT_TRUE(record.hasName("RegistryProbeStringId"));
    EXPECT_FALSE(record.hasName("RegistryProbeValue"));
    for (const char* name : {"RegistryProbeStringId", "RegistryProbeValue", "CmObject"}) {
        EXPECT_TRUE(record.isKindOf(name)) << name;
    }
    for (const char* name : {"CmString", "RegistryProbe", "", static_cast<const char*>(nullptr)}) {
        EXPECT_FALSE(record.isKindOf(name)) << (name ? name : "(null)");
    }
}

TEST(ClassRegistry, ADuplicateNameKeepsTheFirstRecordAndIsReported) {
    static ClassRecord duplicate("RegistryProbeValue", nullptr, []() -> CmObject* { return new CmObject; }, 8, 3);

    testing::internal::CaptureStderr();
    EXPECT_FALSE(FClassRegistry::instance().add(&duplicate));
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_NE(report.find("\"RegistryProbeValue\""), std::string::npos) << report;

    EXPECT_EQ(FClassRegistry::instance().findClass("RegistryProbeValue"), &RegistryProbeValue::classRecord);
    CmObject* created = FClassRegistry::instance().createObject("RegistryProbeValue");
    ASSERT_NE(created, nullptr);
    EXPECT_STREQ(created->getClassName(), "RegistryProbeValue");
    created->release();
}

// Many names inserted in scrambled order into a registry of their own: every
// one is found, and names between them are not.
TEST(ClassRegistry, ManyNamesAreFoundInAnyInsertionOrder) {
    static std::vector<std::string> names;
    static std::deque<ClassRecord> records;
    for (int i = 0; i < 40; ++i) names.push_back("BulkProbe" + std::to_string(100 + 2 * i));
    for (const std::string& name : names) records.emplace_back(name.c_str(), nullptr, nullptr, 0, 0);

    std::vector<const ClassRecord*> order;
    for (const ClassRecord& record : records) order.push_back(&record);
    std::shuffle(order.begin(), order.end(), std::mt19937(7));

    FClassRegistry local;
    for (const ClassRecord* record : order) EXPECT_TRUE(local.add(record));
    for (const ClassRecord& record : records) EXPECT_EQ(local.findClass(record.getName()), &record);
    for (int i = 0; i < 40; ++i) {
        const std::string between = "BulkProbe" + std::to_string(101 + 2 * i);
        EXPECT_EQ(local.findClass(between.c_str()), nullptr) << between;
    }
    EXPECT_EQ(local.findClass("CmObject"), nullptr);
}

TEST(ClassRegistry, WrappersWithoutRecordMatchNothing) {
    using Wrapper = FClassRegistry::FClassWrapper;
    const Wrapper empty;
    const Wrapper object{&CmObject::classRecord};
    EXPECT_FALSE(empty == empty);
    EXPECT_FALSE(empty == object);
    EXPECT_FALSE(empty >= object);
    EXPECT_FALSE(object >= empty);
    EXPECT_TRUE(object == object);
    EXPECT_TRUE(object >= object);
}

struct BaseUnitClass {
    const char* name;
    const char* parent;
};

void PrintTo(const BaseUnitClass& c, std::ostream* out) { *out << c.name; }

class BaseUnitClassRecord : public testing::TestWithParam<BaseUnitClass> {};

// Each class of the base units is found by name, under its parent, at
// version 0, and can be created by name.
TEST_P(BaseUnitClassRecord, IsRegisteredWithParentAndCreateFunction) {
    const ClassRecord* record = FClassRegistry::instance().findClass(GetParam().name);
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->getParent(), nullptr);
    EXPECT_STREQ(record->getParent()->getName(), GetParam().parent);
    EXPECT_EQ(record->getVersion(), 0);
    CmObject* made = record->createInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isExactType(GetParam().name));
    made->release();
}

INSTANTIATE_TEST_SUITE_P(
    Classes, BaseUnitClassRecord,
    testing::Values(BaseUnitClass{"FAttributes", "CmObject"}, BaseUnitClass{"FAttributeValue", "CmObject"},
                    BaseUnitClass{"FStringIDAttribute", "FAttributeValue"},
                    BaseUnitClass{"FIntIDAttribute", "FAttributeValue"}, BaseUnitClass{"CmLinkedList", "CmContainer"},
                    BaseUnitClass{"CmDLinkedList", "CmContainer"}, BaseUnitClass{"CmIDLink", "CmObject"},
                    BaseUnitClass{"CmIDLinkedList", "CmContainer"}, BaseUnitClass{"FTree", "CmObject"},
                    BaseUnitClass{"FNode", "CmObject"}, BaseUnitClass{"FNodeID", "FMemoryStream"},
                    BaseUnitClass{"FMessage", "CmObject"}, BaseUnitClass{"FMessenger", "CmObject"},
                    BaseUnitClass{"FReceiver", "CmObject"}, BaseUnitClass{"CmString", "CmObject"}));

// There is one messenger: creating one by name answers it.
TEST(BaseUnitClassRecords, CreatingAMessengerByNameAnswersTheMessenger) {
    CmObject* made = FClassRegistry::instance().createObject("FMessenger");
    EXPECT_EQ(made, FMessenger::instance());
    if (made) made->release();
    EXPECT_EQ(FMessenger::instance()->getRefCount(), 1);
}

}  // namespace
