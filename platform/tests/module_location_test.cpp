// Where module code is looked for, and which files may be loaded at all.
#include "platform/modules/bundle.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-modules-XXXXXX").string();
        if (mkdtemp(pattern.data())) root = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string file(const std::string& name) const {
        const std::filesystem::path path = std::filesystem::path(root) / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << "x";
        return path.string();
    }

    std::string root;
};

struct ExecutableCase {
    const char* folder;
    const char* executable;
};

void PrintTo(const ExecutableCase& c, std::ostream* os) { *os << c.folder; }

class BundleExecutable : public ::testing::TestWithParam<ExecutableCase> {};

TEST_P(BundleExecutable, LiesThreeLevelsDown) {
    EXPECT_EQ(plat::modules::bundleExecutable(GetParam().folder), GetParam().executable);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, BundleExecutable,
    ::testing::Values(ExecutableCase{"/a/Name.bundle", "/a/Name.bundle/Contents/x86_64-linux/Name.so"},
                      ExecutableCase{"/a/Name.bundle/", "/a/Name.bundle/Contents/x86_64-linux/Name.so"},
                      ExecutableCase{"Plain", "Plain/Contents/x86_64-linux/Plain.so"}));

TEST(ModuleFolders, InstalledBesideTheProgramAndInTheUsersDataFolder) {
    const std::filesystem::path program = plat::modules::executablePath();
    ASSERT_FALSE(program.empty());
    EXPECT_EQ(plat::modules::installedFolder("Components"),
              (program.parent_path().parent_path() / "lib/lumora/Components").lexically_normal().string());

    const char* oldData = getenv("XDG_DATA_HOME");
    const std::string savedData = oldData ? oldData : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(plat::modules::userFolder("Components"), "/data/home/Lumora/Components");
    // A relative value is no XDG folder: the default under HOME applies.
    setenv("XDG_DATA_HOME", "relative", 1);
    if (const char* home = getenv("HOME"); home && *home) {
        EXPECT_EQ(plat::modules::userFolder("Components"), std::string(home) + "/.local/share/Lumora/Components");
    }
    if (oldData)
        setenv("XDG_DATA_HOME", savedData.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(ModuleFolders, CodeOthersCanChangeIsNotTrusted) {
    TemporaryFolder folder;
    const std::string code = folder.file("Inner/code.so");
    EXPECT_TRUE(plat::modules::isTrustedLocation(code));

    chmod(code.c_str(), 0666);
    EXPECT_FALSE(plat::modules::isTrustedLocation(code));
    chmod(code.c_str(), 0644);

    const std::string inner = folder.root + "/Inner";
    chmod(inner.c_str(), 0777);
    EXPECT_FALSE(plat::modules::isTrustedLocation(code));
    // A sticky folder lets nobody replace what others own.
    chmod(inner.c_str(), 01777);
    EXPECT_TRUE(plat::modules::isTrustedLocation(code));

    EXPECT_FALSE(plat::modules::isTrustedLocation(folder.root + "/missing.so"));
}

TEST(ModuleFolders, OnlyExistingFoldersAreBundles) {
    TemporaryFolder folder;
    EXPECT_EQ(plat::modules::Bundle::open(folder.root + "/None.bundle"), nullptr);
    const std::string file = folder.file("File.bundle");
    EXPECT_EQ(plat::modules::Bundle::open(file), nullptr);
    std::filesystem::create_directories(folder.root + "/Empty.bundle");
    auto bundle = plat::modules::Bundle::open(folder.root + "/Empty.bundle");
    ASSERT_NE(bundle, nullptr);
    EXPECT_FALSE(bundle->loadCode());
    EXPECT_FALSE(bundle->codeLoaded());
    EXPECT_EQ(bundle->symbol("bundleEntry"), nullptr);
    EXPECT_EQ(plat::modules::Library::open(folder.root + "/File.bundle"), nullptr);
}

}  // namespace
