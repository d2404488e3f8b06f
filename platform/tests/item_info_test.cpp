#include "platform/files/iteminfo.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

class ItemInfo : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lumora-item-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    std::string file(const std::string& name)
    {
        const std::string path = root + "/" + name;
        close(open(path.c_str(), O_CREAT | O_WRONLY, 0644));
        return path;
    }

    std::string root;
};

TEST_F(ItemInfo, HiddenFoldersAndPackages)
{
    const auto plain = plat::files::itemInfo(file("take.wav"));
    EXPECT_TRUE(plain.exists);
    EXPECT_FALSE(plain.folder || plain.hidden || plain.package);
    EXPECT_EQ(plain.typeCode, 0u);

    EXPECT_TRUE(plat::files::itemInfo(file(".hidden")).hidden);

    std::filesystem::create_directory(root + "/Synth.bundle");
    const auto bundle = plat::files::itemInfo(root + "/Synth.bundle/");
    EXPECT_TRUE(bundle.folder);
    EXPECT_TRUE(bundle.package);

    std::filesystem::create_directory(root + "/notes.txt");
    EXPECT_FALSE(plat::files::itemInfo(root + "/notes.txt").package);
    EXPECT_FALSE(plat::files::itemInfo(file("Fake.bundle")).package);
}

TEST_F(ItemInfo, MissingItemsAndLinks)
{
    EXPECT_FALSE(plat::files::itemInfo(root + "/missing").exists);
    EXPECT_FALSE(plat::files::itemInfo("").exists);
    std::filesystem::create_directory(root + "/folder");
    std::filesystem::create_directory_symlink(root + "/folder", root + "/link");
    const auto link = plat::files::itemInfo(root + "/link");
    EXPECT_TRUE(link.exists);
    EXPECT_FALSE(link.folder);
}

TEST_F(ItemInfo, TypeCodeFromTheStoredAttribute)
{
    const std::string path = file("coded");
    const char codes[8] = {'A', 'I', 'F', 'F', 'L', 'M', 'R', 'A'};
    if (setxattr(path.c_str(), plat::files::kTypeCodesAttribute, codes, sizeof codes, 0) != 0)
        GTEST_SKIP() << "the temporary folder keeps no user attributes";
    EXPECT_EQ(plat::files::itemInfo(path).typeCode, 0x41494646u);
    const char shortValue[3] = {'A', 'B', 'C'};
    setxattr(path.c_str(), plat::files::kTypeCodesAttribute, shortValue, sizeof shortValue, 0);
    EXPECT_EQ(plat::files::itemInfo(path).typeCode, 0u);
}

}  // namespace
