// The "Defaults" settings file: its exact form, what is left out, saving only
// once the auto-savers had their settings, hooks, and reading it back.
#include "services/fdefaultpool.h"

#include "base/fattributes.h"
#include "services/tests/defaultsautosaver.h"
#include "services/tests/settingshome.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<std::string> hookCalls;

void saveHook() { hookCalls.push_back("save"); }
void loadHook() { hookCalls.push_back("load"); }
void secondSaveHook() { hookCalls.push_back("save 2"); }

// The hook lists are process-wide and only grow: registered once for all tests.
void registerHooks() {
    static const bool registered = [] {
        FDefaultPool::addSaveHook(&saveHook);
        FDefaultPool::addSaveHook(&secondSaveHook);
        FDefaultPool::addLoadHook(&loadHook);
        return true;
    }();
    (void)registered;
}

// What xmllint finds for an XPath expression over the file, without its line
// end; the expression holds no single quote.
std::string xpath(const std::string& expression, const std::string& file) {
    std::string output;
    FILE* pipe = popen(("xmllint --xpath '" + expression + "' '" + file + "' 2>&1").c_str(), "r");
    if (!pipe) return output;
    char block[256];
    for (size_t n; (n = fread(block, 1, sizeof block, pipe)) > 0;) output.append(block, n);
    pclose(pipe);
    if (!output.empty() && output.back() == '\n') output.pop_back();
    return output;
}

class DefaultsFile : public ::testing::Test {
protected:
    void SetUp() override {
        registerHooks();
        hookCalls.clear();
    }

    std::string written() const { return TempFolder::contents(home.file("Defaults.xml")); }
    bool fileExists() const { return std::filesystem::exists(home.file("Defaults.xml")); }
    void fill(FDefaultPool& target) {
        target.getGroup("Paths", 0, true)->setString("Last", "/home/u");
        target.getGroup("Mixer", 3, true)->setInt("Width", 640);
        target.getGroup("Mixer", 3, true)->setFloat("Gain", 0.5);
        target.getGroup("Empty", 0, true);
    }

    SettingsHome home;
    FDefaultPool pool;
};

TEST_F(DefaultsFile, ExactForm) {
    fill(pool);
    ZoomSaver zoom(2);
    SilentSaver silent;
    pool.addAutoSaver(&zoom);
    pool.addAutoSaver(&silent);
    pool.restoreAutoSavers();
    ASSERT_TRUE(pool.save(false));
    EXPECT_EQ(written(),
              "<Defaults>\r"
              "   <list name=\"Entries\" type=\"list\">\r"
              "      <item>\r"
              "         <string name=\"Group\" value=\"Mixer\"/>\r"
              "         <int name=\"Version\" value=\"3\"/>\r"
              "         <member name=\"Values\">\r"
              "            <float name=\"Gain\" value=\"0.5\"/>\r"
              "            <int name=\"Width\" value=\"640\"/>\r"
              "         </member>\r"
              "      </item>\r"
              "      <item>\r"
              "         <string name=\"Group\" value=\"Paths\"/>\r"
              "         <member name=\"Values\">\r"
              "            <string name=\"Last\" value=\"/home/u\"/>\r"
              "         </member>\r"
              "      </item>\r"
              "   </list>\r"
              "   <member name=\"AutoSavers\">\r"
              "      <member name=\"ZoomSaver\">\r"
              "         <int name=\"Zoom\" value=\"2\"/>\r"
              "      </member>\r"
              "   </member>\r"
              "</Defaults>\r");
}

TEST_F(DefaultsFile, XmllintReadsTheSameValues) {
    if (std::system("command -v xmllint >/dev/null 2>&1") != 0) GTEST_SKIP() << "xmllint is not installed";
    fill(pool);
    pool.restoreAutoSavers();
    ASSERT_TRUE(pool.save(false));
    const std::string file = home.file("Defaults.xml");
    EXPECT_EQ(xpath("string(/Defaults/list[@name=\"Entries\"]/item[1]/int[@name=\"Version\"]/@value)", file), "3");
    EXPECT_EQ(xpath("string(/Defaults/list/item[2]/member[@name=\"Values\"]/string/@value)", file), "/home/u");
    EXPECT_EQ(xpath("count(/Defaults/list/item)", file), "2");
}

TEST_F(DefaultsFile, NothingToRememberGivesAnEmptyDocument) {
    pool.getGroup("Read only", 0, true);
    pool.restoreAutoSavers();
    ASSERT_TRUE(pool.save(false));
    EXPECT_EQ(written(), "<Defaults>\r</Defaults>\r");
}

TEST_F(DefaultsFile, NothingIsSavedBeforeTheAutoSaversHadTheirSettings) {
    fill(pool);
    EXPECT_FALSE(pool.save(true));
    EXPECT_FALSE(fileExists());
    EXPECT_TRUE(hookCalls.empty());
}

TEST_F(DefaultsFile, HooksRunInTheOrderOfRegistration) {
    pool.restoreAutoSavers();
    EXPECT_EQ(hookCalls, std::vector<std::string>{"load"});
    hookCalls.clear();
    ASSERT_TRUE(pool.save(false));
    EXPECT_TRUE(hookCalls.empty());
    ASSERT_TRUE(pool.save(true));
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"save", "save 2"}));
}

TEST_F(DefaultsFile, ReadsBackGroupsAndAutoSaverSettings) {
    fill(pool);
    ZoomSaver zoom(7);
    pool.addAutoSaver(&zoom);
    pool.restoreAutoSavers();
    ASSERT_TRUE(pool.save(false));

    FDefaultPool loaded;
    loaded.getGroup("Stale", 0, true)->setInt("k", 1);
    ASSERT_TRUE(loaded.load());
    EXPECT_EQ(loaded.getGroup("Stale", 0, false), nullptr);
    FDefaults* mixer = loaded.getGroup("Mixer", 3, false);
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->intValue("Width"), 640);
    EXPECT_EQ(mixer->floatValue("Gain"), 0.5);
    EXPECT_STREQ(loaded.getString("Paths", "Last"), "/home/u");

    ZoomSaver restored(0);
    loaded.addAutoSaver(&restored);
    EXPECT_FALSE(loaded.save(false));
    loaded.restoreAutoSavers();
    EXPECT_EQ(restored.zoom, 7);
    EXPECT_TRUE(loaded.save(false));
}

TEST_F(DefaultsFile, AMissingFileLeavesThePoolAsItWas) {
    pool.getGroup("Kept", 0, true)->setInt("k", 1);
    EXPECT_FALSE(pool.load());
    EXPECT_EQ(pool.getGroup("Kept", 0, false)->intValue("k"), 1);
}

TEST_F(DefaultsFile, AFailedWriteIsReported) {
    // The settings folder's place is taken by a file.
    home.temp.makeFolder("Lumora");
    home.temp.makeFile("Lumora/test", "not a folder");
    pool.getGroup("G", 0, true)->setInt("k", 1);
    pool.restoreAutoSavers();
    EXPECT_FALSE(pool.save(false));
}

TEST_F(DefaultsFile, AnAutoSaverThatLeavesRemovesItself) {
    {
        ZoomSaver passing(3);
        pool.addAutoSaver(&passing);
        EXPECT_TRUE(pool.removeAutoSaver(&passing));
    }
    pool.restoreAutoSavers();
    ASSERT_TRUE(pool.save(false));
    EXPECT_EQ(written(), "<Defaults>\r</Defaults>\r");
}

}  // namespace
