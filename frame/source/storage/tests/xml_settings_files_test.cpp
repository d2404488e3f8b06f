// Settings files: saving with the replace question and a safe swap, loading
// with the application folder as fallback, refused names, and the program's
// own settings folder.
#include "storage/fxmlsettingsfiles.h"

#include "base/fattributes.h"
#include "files/fnfilesystem.h"
#include "files/tests/faultyfilesystem.h"
#include "files/tests/tempfolder.h"
#include "platform/folders/standardfolder.h"
#include "platform/testkit/scriptedalert.h"
#include "storage/tests/archivetestobjects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdlib.h>
#include <string>

namespace {

std::set<std::string> names(const std::string& folder) {
    std::set<std::string> found;
    if (!std::filesystem::exists(folder)) return found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        found.insert(entry.path().filename().string());
    return found;
}

const char* const kPrefs = "<Prefs>\r   <int name=\"a\" value=\"1\"/>\r</Prefs>\r";

class XmlSettingsFilesTest : public ::testing::Test {
protected:
    FXmlSettingsFiles files() { return FXmlSettingsFiles(fileSystem, settings, application); }

    bool saveNumber(const char* name, int64 value, bool confirmReplace = false) {
        FAttributes list;
        list.setInt("a", value);
        return files().saveAttributes(name, "Prefs", &list, confirmReplace);
    }

    TempFolder temp;
    std::string settings = temp.makeFolder("settings");
    std::string application = temp.makeFolder("application");
    FaultyFileSystem fileSystem;
};

TEST_F(XmlSettingsFilesTest, FirstSaveAsksNothingAndLeavesNoBackup) {
    ScriptedAlert alert(2);
    EXPECT_TRUE(saveNumber("Prefs", 1, true));
    EXPECT_TRUE(alert.asked.empty());
    EXPECT_EQ(names(settings), std::set<std::string>{"Prefs.xml"});
    EXPECT_EQ(TempFolder::contents(settings + "/Prefs.xml"), kPrefs);
    EXPECT_TRUE(files().fileExists("Prefs"));
}

TEST_F(XmlSettingsFilesTest, ReplacingAsksWhenTold) {
    temp.makeFile("settings/Prefs.xml", "old");
    const struct {
        bool confirm;
        int32 answer;
        bool replaced;
        size_t questions;
    } cases[] = {{true, 2, false, 1}, {true, 0, false, 1}, {true, 1, true, 1}, {false, 2, true, 0}};
    for (const auto& c : cases) {
        temp.makeFile("settings/Prefs.xml", "old");
        ScriptedAlert alert(c.answer);
        EXPECT_EQ(saveNumber("Prefs", 1, c.confirm), c.replaced);
        EXPECT_EQ(TempFolder::contents(settings + "/Prefs.xml"), c.replaced ? kPrefs : "old");
        ASSERT_EQ(alert.asked.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(alert.asked[0].message, "Do you want to replace Prefs?");
            EXPECT_EQ(alert.asked[0].kind, ScriptedAlert::Kind::warning);
            EXPECT_EQ(alert.asked[0].buttons, (std::vector<std::string>{"Replace", "Cancel"}));
        }
        EXPECT_EQ(names(settings), std::set<std::string>{"Prefs.xml"});
    }
}

TEST_F(XmlSettingsFilesTest, StaleBackupGoesWithASuccessfulSave) {
    temp.makeFile("settings/Prefs.xml", "old");
    temp.makeFile("settings/Prefs_old.xml", "stale");
    EXPECT_TRUE(saveNumber("Prefs", 1));
    EXPECT_EQ(names(settings), std::set<std::string>{"Prefs.xml"});
}

TEST_F(XmlSettingsFilesTest, FailedSavesKeepThePreviousFile) {
    const struct {
        const char* what;
        std::function<bool(FXmlSettingsFiles&)> save;
        FaultyFileSystem::Faults faults;
    } cases[] = {
        {"object that does not store itself",
         [](FXmlSettingsFiles& f) {
             ArchiveTestRefuser refuser;
             return f.storeObject("Prefs", "Prefs", &refuser, false);
         },
         {}},
        {"value the reader would refuse",
         [](FXmlSettingsFiles& f) {
             FAttributes list;
             list.setInt("a", 1);
             list.setString("long", std::string(5000, 'x').c_str());
             return f.saveAttributes("Prefs", "Prefs", &list, false);
         },
         {}},
        {"full disk",
         [](FXmlSettingsFiles& f) {
             FAttributes list;
             list.setInt("a", 1);
             return f.saveAttributes("Prefs", "Prefs", &list, false);
         },
         {.writeLimit = 10}},
        {"failed close",
         [](FXmlSettingsFiles& f) {
             FAttributes list;
             return f.saveAttributes("Prefs", "Prefs", &list, false);
         },
         {.close = true}},
    };
    for (const auto& c : cases) {
        temp.makeFile("settings/Prefs.xml", "old");
        fileSystem.faults = c.faults;
        FXmlSettingsFiles settingsFiles = files();
        EXPECT_FALSE(c.save(settingsFiles)) << c.what;
        EXPECT_EQ(TempFolder::contents(settings + "/Prefs.xml"), "old") << c.what;
        EXPECT_EQ(names(settings), std::set<std::string>{"Prefs.xml"}) << c.what;
    }
}

TEST_F(XmlSettingsFilesTest, ObjectsAreStoredAndRestored) {
    ArchiveTestShape shape(42);
    ASSERT_TRUE(files().storeObject("Shape.xml", "Shape", &shape, false));
    EXPECT_EQ(names(settings), std::set<std::string>{"Shape.xml"});
    ArchiveTestShape loaded;
    EXPECT_TRUE(files().loadObject("Shape.xml", "Shape", &loaded));
    EXPECT_EQ(loaded.size, 42);
    ArchiveTestShape untouched(7);
    EXPECT_FALSE(files().loadObject("Shape", "Other", &untouched));
    EXPECT_EQ(untouched.size, 7);
}

TEST_F(XmlSettingsFilesTest, LoadingFallsBackToTheApplicationFolder) {
    temp.makeFile("application/Prefs.xml", "<Prefs>\r   <int name=\"a\" value=\"2\"/>\r</Prefs>\r");
    FAttributes list;
    ASSERT_TRUE(files().loadAttributes("Prefs", "Prefs", &list));
    EXPECT_EQ(list.intValue("a"), 2);
    EXPECT_FALSE(files().fileExists("Prefs"));

    temp.makeFile("settings/Prefs.xml", kPrefs);
    ASSERT_TRUE(files().loadAttributes("Prefs", "Prefs", &list));
    EXPECT_EQ(list.intValue("a"), 1);

    EXPECT_TRUE(files().deleteFile("Prefs"));
    EXPECT_FALSE(files().deleteFile("Prefs"));
    EXPECT_EQ(names(application), std::set<std::string>{"Prefs.xml"});
}

TEST_F(XmlSettingsFilesTest, MissingFileLeavesTheListAlone) {
    FAttributes list;
    list.setInt("kept", 3);
    EXPECT_FALSE(files().loadAttributes("Nothing", "Prefs", &list));
    EXPECT_EQ(list.getEntries().size(), 1);
}

TEST_F(XmlSettingsFilesTest, NamesThatLeaveTheFolderAreRefused) {
    temp.makeFile("Prefs.xml", kPrefs);
    temp.makeFile("settings/x.xml", kPrefs);
    for (const char* name : {"", ".", "..", "/", "../Prefs", "..\\Prefs", "sub/x", "\\x", "/tmp/x"}) {
        FAttributes list;
        list.setInt("a", 1);
        EXPECT_FALSE(files().saveAttributes(name, "Prefs", &list, false)) << name;
        EXPECT_FALSE(files().loadAttributes(name, "Prefs", &list)) << name;
        EXPECT_EQ(files().openForReading(name), nullptr) << name;
        EXPECT_FALSE(files().fileExists(name)) << name;
        EXPECT_FALSE(files().deleteFile(name)) << name;
    }
    EXPECT_FALSE(files().saveAttributes(nullptr, "Prefs", nullptr, false));
    EXPECT_EQ(names(temp.path()), (std::set<std::string>{"Prefs.xml", "application", "settings"}));
    EXPECT_EQ(names(settings), std::set<std::string>{"x.xml"});
}

TEST_F(XmlSettingsFilesTest, UnknownSettingsFolderWritesNothing) {
    FXmlSettingsFiles unknown(fileSystem, "", application);
    FAttributes list;
    EXPECT_FALSE(unknown.saveAttributes("Prefs", "Prefs", &list, false));
    EXPECT_FALSE(unknown.fileExists("Prefs"));
    EXPECT_FALSE(std::filesystem::exists("Prefs.xml"));
}

// The program's own settings folder, in a temporary configuration home.
class ProgramSettingsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = getenv("XDG_CONFIG_HOME");
        if (old) previous = old;
        hadPrevious = old != nullptr;
        setenv("XDG_CONFIG_HOME", temp.path().c_str(), 1);
        plat::folders::setSettingsVersion("test");
    }
    void TearDown() override {
        plat::folders::setSettingsVersion("");
        if (hadPrevious)
            setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    TempFolder temp;
    std::string previous;
    bool hadPrevious = false;
};

TEST_F(ProgramSettingsFolderTest, SaveLoadAndDeleteThere) {
    FAttributes list;
    list.setString("s", "v");
    ASSERT_TRUE(saveAttributesToXmlFile("Defaults", "Defaults", &list, false));
    ASSERT_TRUE(saveAttributesToXmlFile("Defaults", "Defaults", &list, false));
    EXPECT_EQ(names(temp / "Lumora/test"), std::set<std::string>{"Defaults.xml"});
    EXPECT_TRUE(xmlFileExists("Defaults"));
    FAttributes back;
    ASSERT_TRUE(loadAttributesFromXmlFile("Defaults", "Defaults", &back));
    EXPECT_STREQ(back.getString("s"), "v");
    FStream* stream = openXmlFileForReading("Defaults");
    ASSERT_NE(stream, nullptr);
    FNFileSystem::instance()->closeStream(stream);
    EXPECT_TRUE(deleteXmlFile("Defaults"));
    EXPECT_FALSE(xmlFileExists("Defaults"));
}

}  // namespace
