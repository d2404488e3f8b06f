// Binary settings files: the object's own data in "<name>.bin", saved only
// when the whole write succeeded, loaded with the application folder as
// fallback, refused names, and the program's own settings folder.
#include "archivetestclasses.h"
#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/tests/faultyfilesystem.h"
#include "files/tests/tempfolder.h"
#include "platform/folders/standardfolder.h"
#include "storage/fbinsettingsfiles.h"

#include <gtest/gtest.h>

#include <filesystem>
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

std::string littleEndian(uint32 value) {
    return {char(value), char(value >> 8), char(value >> 16), char(value >> 24)};
}

class BinSettingsFiles : public testing::Test {
protected:
    FBinSettingsFiles files() { return FBinSettingsFiles(fileSystem, settings, application); }

    TempFolder temp;
    std::string settings = temp.makeFolder("settings");
    std::string application = temp.makeFolder("application");
    FaultyFileSystem fileSystem;
};

TEST_F(BinSettingsFiles, TheFileHoldsTheObjectsOwnData) {
    ArchP stored(0x01020304);
    ASSERT_TRUE(files().store("Window", &stored));
    EXPECT_EQ(names(settings), std::set<std::string>{"Window.bin"});
    // The archive's stream has the host's byte order.
    ASSERT_EQ(Orvanta::FStreamer::kHostByteOrder, Orvanta::FStreamer::kLittleEndian);
    EXPECT_EQ(TempFolder::contents(temp / "settings/Window.bin"), littleEndian(0x01020304));

    ArchP loaded;
    EXPECT_TRUE(files().load("Window", &loaded));
    EXPECT_EQ(loaded.a, 0x01020304);
}

TEST_F(BinSettingsFiles, ObjectsInsideTheDataComeBack) {
    ArchP child(7);
    ArchNode stored(3, &child);
    ASSERT_TRUE(files().store("Tree.bin", &stored));
    EXPECT_EQ(names(settings), std::set<std::string>{"Tree.bin"});
    ArchNode loaded;
    ASSERT_TRUE(files().load("Tree.bin", &loaded));
    EXPECT_EQ(loaded.value, 3);
    ASSERT_TRUE(loaded.child);
    EXPECT_EQ(static_cast<ArchP*>(loaded.child)->a, 7);
}

TEST_F(BinSettingsFiles, AFailedWriteKeepsThePreviousFile) {
    temp.makeFile("settings/Window.bin", "good");
    ArchUnwritable failing;
    EXPECT_FALSE(files().store("Window", &failing));
    ArchNode holdsFailing(1, &failing);
    EXPECT_FALSE(files().store("Window", &holdsFailing));
    EXPECT_EQ(names(settings), std::set<std::string>{"Window.bin"});
    EXPECT_EQ(TempFolder::contents(temp / "settings/Window.bin"), "good");

    fileSystem.faults.close = true;
    ArchP stored(1);
    EXPECT_FALSE(files().store("Window", &stored));
    EXPECT_EQ(TempFolder::contents(temp / "settings/Window.bin"), "good");
}

TEST_F(BinSettingsFiles, LoadingFallsBackToTheApplicationFolder) {
    temp.makeFile("application/Shipped.bin", littleEndian(42));
    ArchP loaded;
    EXPECT_TRUE(files().load("Shipped", &loaded));
    EXPECT_EQ(loaded.a, 42);
    EXPECT_FALSE(files().fileExists("Shipped"));
    EXPECT_FALSE(files().load("Missing", &loaded));
    EXPECT_FALSE(files().load("Shipped", nullptr));
}

TEST_F(BinSettingsFiles, AShortFileDoesNotLoad) {
    temp.makeFile("settings/Short.bin", "ab");
    ArchP loaded(5);
    EXPECT_FALSE(files().load("Short", &loaded));
}

TEST_F(BinSettingsFiles, DeleteAndExistence) {
    ArchP stored(1);
    ASSERT_TRUE(files().store("Window", &stored));
    EXPECT_TRUE(files().fileExists("Window"));
    EXPECT_TRUE(files().deleteFile("Window"));
    EXPECT_FALSE(files().fileExists("Window"));
    EXPECT_FALSE(files().deleteFile("Window"));
}

TEST_F(BinSettingsFiles, NamesOutsideTheFoldersAreRefused) {
    ArchP stored(1);
    for (const char* name : {"", ".", "..", "../Escape", "sub/Name", "back\\slash"}) {
        EXPECT_FALSE(files().store(name, &stored)) << name;
        EXPECT_FALSE(files().load(name, &stored)) << name;
        EXPECT_FALSE(files().fileExists(name)) << name;
        EXPECT_FALSE(files().deleteFile(name)) << name;
    }
    EXPECT_FALSE(files().store(nullptr, &stored));
    EXPECT_EQ(names(temp.path()), (std::set<std::string>{"application", "settings"}));
}

TEST(BinFileType, IsRegisteredUnderItsExtension) {
    const FFileType& type = FBinSettingsFiles::getFileType();
    EXPECT_STREQ(type.getName().text(), "Orvanta BIN File");
    EXPECT_EQ(type.getMacType(), FFileType::codeFromText("DATA"));
    EXPECT_STREQ(type.getDosType().text(), "bin");
    EXPECT_STREQ(type.getUnixType().text(), "bin");
}

// The program's own settings folder, in a temporary configuration home.
class ProgramBinSettingsFolder : public testing::Test {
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

TEST_F(ProgramBinSettingsFolder, StoreLoadAndDeleteThere) {
    ArchP stored(9);
    ASSERT_TRUE(storeObjectToBinFile("Mixer", &stored));
    ASSERT_TRUE(storeObjectToBinFile("Mixer", &stored));
    EXPECT_EQ(names(temp / "Lumora/test"), std::set<std::string>{"Mixer.bin"});
    EXPECT_TRUE(binFileExists("Mixer"));
    ArchP loaded;
    ASSERT_TRUE(loadObjectFromBinFile("Mixer", &loaded));
    EXPECT_EQ(loaded.a, 9);
    EXPECT_TRUE(deleteBinFile("Mixer"));
    EXPECT_FALSE(binFileExists("Mixer"));
}

}  // namespace
