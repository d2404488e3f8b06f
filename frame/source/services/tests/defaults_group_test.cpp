// Groups of the defaults pool: typed values, versions, the order of groups,
// closing, and the pool as plug-ins reach it.
#include "services/fdefaultpool.h"

#include "base/cmstring.h"
#include "base/fattributes.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

namespace {

TEST(DefaultsGroup, TypedValues) {
    FDefaults group("Paths", 0);
    EXPECT_TRUE(group.isEmpty());
    EXPECT_TRUE(group.setInt("int", -1));
    EXPECT_TRUE(group.setFloat("float", 2.5));
    EXPECT_TRUE(group.setString("text", "42"));
    EXPECT_TRUE(group.setInt64("wide", int64(1) << 40));

    int64 wide = 0;
    EXPECT_TRUE(group.getInt64("int", wide));
    EXPECT_EQ(wide, -1);
    EXPECT_EQ(group.intValue("wide"), 0);  // the low 32 bits
    EXPECT_EQ(group.int64Value("wide"), int64(1) << 40);
    EXPECT_EQ(group.intValue("float"), 0);
    EXPECT_EQ(group.floatValue("int"), 0.0);
    EXPECT_EQ(group.floatValue("float"), 2.5);
    EXPECT_EQ(group.intValue("text"), 42);
    EXPECT_STREQ(group.getString("text"), "42");
    EXPECT_EQ(group.getString("missing"), nullptr);

    int32 out = 7;
    EXPECT_FALSE(group.getInt("missing", out));
    EXPECT_EQ(out, 7);
    double real = 7.0;
    EXPECT_FALSE(group.getFloat("missing", real));
    EXPECT_EQ(real, 7.0);
    EXPECT_TRUE(group.remove("int"));
    EXPECT_FALSE(group.remove("int"));
}

TEST(DefaultsGroup, InitialValuesNeverReplace) {
    FDefaults group("Dialog", 0);
    EXPECT_TRUE(group.initInt("a", 1));
    EXPECT_FALSE(group.initInt("a", 2));
    EXPECT_FALSE(group.initString("a", "x"));
    EXPECT_EQ(group.intValue("a"), 1);
    EXPECT_TRUE(group.initFloat("b", 1.5));
    EXPECT_TRUE(group.initInt64("c", 3));
    EXPECT_TRUE(group.initString("d", "t"));
    EXPECT_FALSE(group.initFloat("b", 2.5));
    EXPECT_EQ(group.floatValue("b"), 1.5);
}

TEST(DefaultsGroup, ObjectsAreOwnedByTheGroup) {
    FDefaults group("Objects", 0);
    auto* text = new CmString("held");
    text->incRef();  // one reference of the test's own
    EXPECT_TRUE(group.setObject("object", text));
    EXPECT_EQ(group.getObject("object", CmString::kClassName), text);
    EXPECT_EQ(group.getObject("object", "FDefaults"), nullptr);
    EXPECT_EQ(text->getRefCount(), 2);
    EXPECT_TRUE(group.setObject("object", nullptr));
    EXPECT_EQ(text->getRefCount(), 1);
    EXPECT_EQ(group.getObject("object", nullptr), nullptr);
    text->release();
}

TEST(DefaultsGroup, EqualByNameWithoutCase) {
    FDefaults a("Paths", 0);
    FDefaults b("PATHS", 3);
    FDefaults c("Other", 0);
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(&c));
    EXPECT_GT(a.compare(&c), 0);
    FDefaults* copy = a.clone();
    EXPECT_STREQ(copy->getName().text(), "Paths");
    copy->release();
}

TEST(DefaultPoolGroups, AnotherVersionDropsTheOldValues) {
    FDefaultPool pool;
    FDefaults* old = pool.getGroup("A", 0, true);
    ASSERT_NE(old, nullptr);
    old->setInt("k", 5);
    EXPECT_EQ(pool.getGroup("A", 0, false), old);
    FDefaults* renewed = pool.getGroup("A", 1, true);
    ASSERT_NE(renewed, nullptr);
    EXPECT_TRUE(renewed->isEmpty());
    EXPECT_EQ(renewed->getVersion(), 1);
    EXPECT_EQ(pool.getGroup("A", 0, false), nullptr);  // and the version-1 group went too
    EXPECT_EQ(pool.getGroup("A", 1, false), nullptr);
}

TEST(DefaultPoolGroups, NewGroupsGoToTheirSortedPlace) {
    FDefaultPool pool;
    for (const char* name : {"C", "b", "a", "D"}) pool.getGroup(name, 0, true)->setInt("v", 1);
    FAttributes stored;
    ASSERT_TRUE(pool.storeAttributes(&stored));
    std::string order;
    for (FDefaults group; stored.unqueueObjectAttributes("Entries", &group);) order += group.getName().text();
    EXPECT_EQ(order, "abCD");
}

TEST(DefaultPoolGroups, LookupsFollowTheProcessCaseRule) {
    FDefaultPool pool;
    FDefaults* group = pool.getGroup("Paths", 0, true);
    EXPECT_EQ(pool.getGroup("paths", 0, false), nullptr);
    Orvanta::String::setCaseSensitive(false);
    EXPECT_EQ(pool.getGroup("paths", 0, false), group);
    Orvanta::String::setCaseSensitive(true);
}

TEST(DefaultPoolGroups, RemovingNeedsNameAndVersion) {
    FDefaultPool pool;
    FDefaults* group = pool.getGroup("G", 2, true);
    pool.removeGroup("G", 0);
    pool.removeGroup(nullptr, 2);
    EXPECT_EQ(pool.getGroup("G", 2, false), group);
    pool.removeGroup("G", 2);
    EXPECT_EQ(pool.getGroup("G", 2, false), nullptr);
}

TEST(DefaultPoolGroups, TypedOperationsMakeTheirGroup) {
    FDefaultPool pool;
    int32 value = 0;
    EXPECT_FALSE(pool.getInt("Fresh", "k", value));
    EXPECT_NE(pool.getGroup("Fresh", 0, false), nullptr);
    EXPECT_TRUE(pool.setInt64("Wide", "k", -2));
    int64 wide = 0;
    EXPECT_TRUE(pool.getInt64("Wide", "k", wide));
    EXPECT_EQ(wide, -2);
    auto* text = new CmString("x");
    EXPECT_TRUE(pool.setObject("Versioned", "k", text, 4));
    EXPECT_EQ(pool.getObject("Versioned", "k", CmString::kClassName, 4), text);
    EXPECT_EQ(pool.getObject("Versioned", "k", nullptr, 5), nullptr);
}

TEST(DefaultPoolGroups, AClosedPoolHasNoGroups) {
    FDefaultPool pool;
    pool.setInt("G", "k", 1);
    pool.close();
    EXPECT_EQ(pool.getGroup("G", 0, true), nullptr);
    EXPECT_FALSE(pool.setInt("G", "k", 1));
    int32 out = 0;
    EXPECT_FALSE(pool.getInt("G", "k", &out));
    EXPECT_EQ(pool.getString("G", "k"), nullptr);
    EXPECT_EQ(pool.getGroup("", 0, true), nullptr);
    EXPECT_EQ(pool.getGroup(nullptr, 0, true), nullptr);
}

// ---- as plug-ins reach it --------------------------------------------------------------

// An interface of a plug-in that is no CmObject.
class PlugObject : public Orvanta::FUnknown {
public:
    tresult queryInterface(const Orvanta::TUID id, void** obj) override {
        *obj = Orvanta::FUnknown::iid.matches(id) ? this : nullptr;
        if (*obj) addRef();
        return *obj ? kResultOk : kNoInterface;
    }
    int32 addRef() override { return ++count; }
    int32 release() override { return --count; }
    int32 count = 1;
};

TEST(DefaultPoolInterface, ValuesThroughTheInterface) {
    FDefaultPool pool;
    Orvanta::IDefaultPool2* plug = &pool;
    EXPECT_TRUE(plug->setInt("G", "i", -3));
    EXPECT_TRUE(plug->setFloat("G", "f", 0.5));
    EXPECT_TRUE(plug->setString("G", "s", "text"));
    int32 i = 0;
    double f = 0;
    EXPECT_TRUE(plug->getInt("G", "i", &i));
    EXPECT_TRUE(plug->getFloat("G", "f", &f));
    EXPECT_EQ(i, -3);
    EXPECT_EQ(f, 0.5);
    EXPECT_STREQ(plug->getString("G", "s"), "text");
    EXPECT_FALSE(plug->getInt("G", "i", nullptr));
    EXPECT_FALSE(plug->getFloat("G", "missing", &f));
}

TEST(DefaultPoolInterface, ObjectsAndForeignInterfaces) {
    FDefaultPool pool;
    Orvanta::IDefaultPool2* plug = &pool;
    auto* text = new CmString("object");
    EXPECT_TRUE(plug->setObject("G", "object", text));
    EXPECT_EQ(plug->getObject("G", "object"), static_cast<Orvanta::FUnknown*>(text));

    PlugObject foreign;
    foreign.addRef();  // the reference handed to the pool
    EXPECT_TRUE(plug->setObject("G", "foreign", &foreign));
    EXPECT_EQ(plug->getObject("G", "foreign"), &foreign);
    EXPECT_EQ(foreign.count, 2);
    EXPECT_FALSE(plug->setObject("G", "foreign", nullptr));
    EXPECT_EQ(plug->getObject("G", "foreign"), nullptr);
    EXPECT_EQ(foreign.count, 1);

    pool.close();
    foreign.addRef();
    EXPECT_FALSE(plug->setObject("G", "late", &foreign));
    EXPECT_EQ(foreign.count, 1);
}

TEST(DefaultPoolInterface, BothIdentifiersGiveTheSamePart) {
    FDefaultPool pool;
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_EQ(pool.queryInterface(Orvanta::IDefaultPool::iid.toTUID(), &first), kResultOk);
    ASSERT_EQ(pool.queryInterface(Orvanta::IDefaultPool2::iid.toTUID(), &second), kResultOk);
    EXPECT_EQ(first, second);
    EXPECT_EQ(pool.getRefCount(), 3);
    pool.release();
    pool.release();
    void* none = &pool;
    EXPECT_EQ(pool.queryInterface(Orvanta::IPlugDefaults::iid.toTUID(), &none), kNoInterface);
}

TEST(DefaultPoolInterface, HostClassesGiveTheProcessPool) {
    runDeferredRegistrations();
    FDefaultPool& pool = FDefaultPool::instance();
    const int32 before = pool.getRefCount();
    for (const Orvanta::FUID& id : {Orvanta::IDefaultPool::iid, Orvanta::IDefaultPool2::iid}) {
        Orvanta::FUnknown* created = FHostClasses::createObject(id.toTUID());
        EXPECT_EQ(created, static_cast<Orvanta::IDefaultPool2*>(&pool));
        EXPECT_EQ(pool.getRefCount(), before + 1);
        if (created) created->release();
    }
    EXPECT_EQ(pool.getRefCount(), before);
}

}  // namespace
