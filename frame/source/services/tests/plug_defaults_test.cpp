// Private defaults pools of plug-ins: each request a new pool, loading and
// saving a file the plug-in names, and their identity.
#include "services/fplugdefaults.h"

#include "services/tests/settingshome.h"
#include "storage/hostclasses.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

Orvanta::IPlugDefaults* requestPlugDefaults() {
    runDeferredRegistrations();
    return static_cast<Orvanta::IPlugDefaults*>(FHostClasses::createObject(Orvanta::IPlugDefaults::iid.toTUID()));
}

// The pool part behind a plug-in's interface.
Orvanta::IDefaultPool2* poolOf(Orvanta::IPlugDefaults* plug) {
    void* pool = nullptr;
    plug->queryInterface(Orvanta::IDefaultPool2::iid.toTUID(), &pool);
    plug->release();  // the reference the query added
    return static_cast<Orvanta::IDefaultPool2*>(pool);
}

TEST(PlugDefaults, EachRequestGetsAPoolOfItsOwn) {
    Orvanta::IPlugDefaults* first = requestPlugDefaults();
    Orvanta::IPlugDefaults* second = requestPlugDefaults();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    poolOf(first)->setInt("G", "k", 1);
    int32 value = 0;
    EXPECT_FALSE(poolOf(second)->getInt("G", "k", &value));
    EXPECT_NE(static_cast<Orvanta::IDefaultPool2*>(&FDefaultPool::instance()), poolOf(first));
    first->release();
    second->release();
}

TEST(PlugDefaults, SavesAndLoadsTheFileItNames) {
    SettingsHome home;
    FPlugDefaults saved;
    saved.setString("Plug", "Preset", "Warm");
    Orvanta::IPlugDefaults* plug = &saved;
    ASSERT_TRUE(plug->save("PlugSettings", "PlugDefaults"));
    EXPECT_EQ(TempFolder::contents(home.file("PlugSettings.xml")),
              "<PlugDefaults>\r"
              "   <list name=\"Entries\" type=\"list\">\r"
              "      <item>\r"
              "         <string name=\"Group\" value=\"Plug\"/>\r"
              "         <member name=\"Values\">\r"
              "            <string name=\"Preset\" value=\"Warm\"/>\r"
              "         </member>\r"
              "      </item>\r"
              "   </list>\r"
              "</PlugDefaults>\r");

    FPlugDefaults loaded;
    Orvanta::IPlugDefaults* reader = &loaded;
    EXPECT_FALSE(reader->load("PlugSettings", "OtherElement"));
    EXPECT_FALSE(reader->load("Missing", "PlugDefaults"));
    EXPECT_FALSE(reader->load("../PlugSettings", "PlugDefaults"));
    ASSERT_TRUE(reader->load("PlugSettings", "PlugDefaults"));
    EXPECT_STREQ(loaded.getString("Plug", "Preset"), "Warm");
    EXPECT_FALSE(plug->save("../Escape", "PlugDefaults"));
    EXPECT_FALSE(std::filesystem::exists(home.temp / "Lumora/Escape.xml"));
}

TEST(PlugDefaults, IdentityAndCopiesAreThoseOfThePool) {
    FPlugDefaults plug;
    plug.setInt("G", "k", 3);
    EXPECT_STREQ(plug.getClassName(), "FDefaultPool");
    void* found = nullptr;
    ASSERT_EQ(plug.queryInterface(Orvanta::IPlugDefaults::iid.toTUID(), &found), kResultOk);
    EXPECT_EQ(found, static_cast<Orvanta::IPlugDefaults*>(&plug));
    plug.release();
    FDefaultPool* copy = plug.clone();
    EXPECT_EQ(copy->queryInterface(Orvanta::IPlugDefaults::iid.toTUID(), &found), kNoInterface);
    EXPECT_EQ(copy->getGroup("G", 0, false)->intValue("k"), 3);
    copy->release();
}

}  // namespace
