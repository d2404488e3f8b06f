// What native paths learn from and do on the disk: standard folders, file
// types and type extensions.
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/tests/tempfolder.h"
#include "platform/files/iteminfo.h"
#include "platform/folders/standardfolder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstring>
#include <string>

namespace {

class StandardFolders : public ::testing::Test {
protected:
    void SetUp() override {
        const char* old = getenv("XDG_CONFIG_HOME");
        saved = old ? old : "";
        hadValue = old != nullptr;
        setenv("XDG_CONFIG_HOME", temp.path().c_str(), 1);
        plat::folders::setSettingsVersion("1.0");
    }
    void TearDown() override {
        plat::folders::setSettingsVersion("");
        if (hadValue)
            setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    TempFolder temp;
    std::string saved;
    bool hadValue = false;
};

TEST_F(StandardFolders, PreferencesFolderIsMadeOnRequest) {
    FNPath missing("Settings.xml", 1, FPath::kFile, nullptr, false);
    EXPECT_FALSE(std::filesystem::exists(temp / "Lumora"));

    FNPath path("Settings.xml", 1, FPath::kFile, "Presets", true);
    EXPECT_EQ(std::string(path.getFolderString().text()), temp.path() + "/Lumora/1.0/Presets/");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "Lumora/1.0/Presets"));
    EXPECT_STREQ(path.getName().text(), "Settings.xml");
}

TEST_F(StandardFolders, WithoutCreateAMissingFolderFails) {
    FNPath path("x", FPath::kFile);
    EXPECT_FALSE(path.setToStandardFolder(1, nullptr, false));
    EXPECT_TRUE(path.setToStandardFolder(1, nullptr, true));
    // Without create, the sub-folder is only named, not looked for.
    EXPECT_TRUE(path.setToStandardFolder(1, "Later", false));
    EXPECT_EQ(std::string(path.getFolderString().text()), temp.path() + "/Lumora/1.0/Later/");
}

TEST_F(StandardFolders, UnknownSettingsVersionIsNoFolder) {
    plat::folders::setSettingsVersion("");
    FNPath path("/kept/x", FPath::kFile);
    EXPECT_FALSE(path.setToStandardFolder(1, nullptr, true));
    EXPECT_STREQ(path.getFolderString().text(), "/kept/");
}

TEST_F(StandardFolders, OtherStandardFolders) {
    FNPath temporary("x", FPath::kFile);
    ASSERT_TRUE(temporary.setToStandardFolder(2, nullptr, false));
    struct stat status;
    ASSERT_EQ(lstat(temporary.getFolderString().text(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    FNPath program("x", FPath::kFile);
    ASSERT_TRUE(program.setToStandardFolder(3, nullptr, false));
    char executable[FNPath::kMaxNativePath] = {};
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
    EXPECT_EQ(std::string(program.getFolderString().text()),
              std::filesystem::path(executable).parent_path().string() + "/");

    FNPath unnamed("x", FPath::kFile);
    EXPECT_TRUE(unnamed.setToStandardFolder(4, nullptr, false));
    EXPECT_STREQ(unnamed.getFolderString().text(), "/");

    FNPath kept((temp.path() + "/x").c_str(), FPath::kFile);
    EXPECT_TRUE(kept.setToStandardFolder(99, nullptr, false));
    EXPECT_EQ(std::string(kept.getFolderString().text()), temp.path() + "/");
}

TEST(NativePathType, AppendsTheTypesExtension) {
    const FFileType aiff("AIFF File", "AIFF", "aif", "aif", nullptr, nullptr);
    const struct {
        const char* name;
        bool replace;
        const char* result;
    } cases[] = {
        {"Mix", false, "Mix.aif"},      {"Mix.wav", true, "Mix.aif"},  {"Mix.wav", false, "Mix.wav.aif"},
        {"Mix.aif", true, "Mix.aif"},   {"Mix.AIF", false, "Mix.AIF"}, {"take 2.final mix", true, "take 2.final mix.aif"},
    };
    for (const auto& c : cases) {
        FNPath path("/a/x", FPath::kFile);
        path.setName(c.name);
        path.setFileType(aiff);
        path.appendTypeExtension(c.replace);
        EXPECT_STREQ(path.getName().text(), c.result) << c.name;
    }
}

TEST(NativePathType, AppendedNameFitsTheNameLimit) {
    FNPath path("/a/x", FPath::kFile);
    path.setName(std::string(FNPath::kMaxName, 'n').c_str());
    path.setFileType(FFileType("Wave", nullptr, "wav", nullptr, nullptr, nullptr));
    path.appendTypeExtension(false);
    EXPECT_EQ(path.getName().length(), FNPath::kMaxName);
    EXPECT_EQ(std::string(path.getName().text()).substr(FNPath::kMaxName - 4), ".wav");
}

FFileType* sniffTake(const uint8* data, int64 length) {
    static FFileType take("Take File", "LMTK", "lmtk", "lmtk", nullptr, nullptr);
    return length >= 4 && std::memcmp(data, "LMTK", 4) == 0 ? &take : nullptr;
}

TEST(NativePathType, FoundByRegistryThenContentThenExtension) {
    static FFileType wave("Lumora Wave", "LMWV", "lmwv", "lmwv", "audio/x-lumora-wave", nullptr);
    FFileType::registerType(&wave);
    FFileType::registerSniffer(&sniffTake);
    TempFolder temp;

    FNPath registered(temp.makeFile("a.LMWV", "RIFF").c_str(), FPath::kFile);
    EXPECT_STREQ(registered.getFileType().getName().text(), "Lumora Wave");

    FNPath sniffed(temp.makeFile("unnamed", "LMTK data").c_str(), FPath::kFile);
    EXPECT_STREQ(sniffed.getFileType().getName().text(), "Take File");
    FNPath notSniffed(temp.makeFile("other", "LMTK data").c_str(), FPath::kFile);
    notSniffed.determineFileType(false);
    EXPECT_STREQ(notSniffed.getFileTypeAsSet().getDosType().text(), "???");

    FNPath unknown(temp.makeFile("notes.TXTX", "plain").c_str(), FPath::kFile);
    EXPECT_STREQ(unknown.getFileType().getDosType().text(), "txtx");

    FNPath folder(temp.makeFolder("sub").c_str(), FPath::kFolder);
    folder.determineFileType(true);
    EXPECT_FALSE(folder.getFileTypeAsSet().isDefined());
}

TEST(NativePathType, ItemOnDiskSetsHiddenPackageAndTypeCode) {
    TempFolder temp;
    FNPath hidden(temp.makeFile(".settings", "x").c_str(), FPath::kFile);
    hidden.determineFileType(false);
    EXPECT_FALSE(hidden.isVisible());

    FNPath bundle(temp.makeFolder("Synth.bundle").c_str(), FPath::kFile);
    bundle.determineFileType(false);
    EXPECT_TRUE(bundle.isPackage());

    const std::string file = temp.makeFile("coded.wav", "x");
    FNPath coded(file.c_str(), FPath::kFile);
    coded.setFileType(FFileType(0x41424344u));
    coded.determineFileType(false);
    EXPECT_EQ(coded.getFileTypeAsSet().getMacType(), 0u);  // nothing stored: no code
    const char codes[8] = {'W', 'A', 'V', 'E', 'L', 'M', 'R', 'A'};
    if (setxattr(file.c_str(), plat::files::kTypeCodesAttribute, codes, sizeof codes, 0) != 0)
        GTEST_SKIP() << "the temporary folder keeps no user attributes";
    coded.determineFileType(false);
    EXPECT_EQ(coded.getFileTypeAsSet().getMacType(), 0x57415645u);
}

}  // namespace
