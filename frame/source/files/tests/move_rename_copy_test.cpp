// Moving, renaming and copying never replace what is already there.
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

FNFileSystem& disk() {
    return *FNFileSystem::instance();
}

std::string fullPath(const FPath* path) {
    FString text;
    path->getFullPath(text);
    return text.text();
}

TEST(MoveRenameCopy, NothingLandsOnAnExistingItem) {
    ScratchFolder temp;
    const std::string source = temp.write("source.wav", "source");
    const std::string existing = temp.write("existing.wav", "existing");
    FNPath from(source.c_str(), FPath::kFile);
    FNPath onto(existing.c_str(), FPath::kFile);

    EXPECT_FALSE(disk().move(&from, &onto, true));
    EXPECT_FALSE(disk().rename(&from, "existing.wav"));
    EXPECT_EQ(disk().copyFile(&from, &onto, nullptr, nullptr), nullptr);
    EXPECT_EQ(ScratchFolder::contents(source), "source");
    EXPECT_EQ(ScratchFolder::contents(existing), "existing");
    EXPECT_EQ(fullPath(&from), source) << "a failed rename keeps the old name";
}

TEST(MoveRenameCopy, AMissingSourceMovesNothing) {
    ScratchFolder temp;
    FNPath from((temp / "missing.wav").c_str(), FPath::kFile);
    FNPath to((temp / "to.wav").c_str(), FPath::kFile);
    EXPECT_FALSE(disk().move(&from, &to, false));
    EXPECT_FALSE(disk().rename(&from, "other.wav"));
    EXPECT_EQ(fullPath(&from), temp / "missing.wav");
    EXPECT_EQ(disk().copyFile(&from, &to, nullptr, nullptr), nullptr);
}

TEST(MoveRenameCopy, MoveAndRenameWithinAVolume) {
    ScratchFolder temp;
    temp.write("a.wav", "a");
    temp.makeFolder("sub");
    FNPath from((temp / "a.wav").c_str(), FPath::kFile);
    FNPath to((temp / "sub/b.wav").c_str(), FPath::kFile);
    ASSERT_TRUE(disk().move(&from, &to, true));
    EXPECT_EQ(fullPath(&from), temp / "sub/b.wav") << "the source adopts the destination";
    EXPECT_EQ(ScratchFolder::contents(temp / "sub/b.wav"), "a");
    ASSERT_TRUE(disk().rename(&from, "c.wav"));
    EXPECT_EQ(fullPath(&from), temp / "sub/c.wav");
    EXPECT_TRUE(std::filesystem::exists(temp / "sub/c.wav"));
}

TEST(MoveRenameCopy, CopyIntoAFolderKeepsTheSourcesName) {
    ScratchFolder temp;
    temp.write("take.wav", "take");
    temp.makeFolder("into");
    FNPath from((temp / "take.wav").c_str(), FPath::kFile);
    FNPath folder((temp / "into").c_str(), FPath::kFolder);
    FPath* copy = disk().copyFile(&from, &folder, nullptr, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &folder);
    EXPECT_EQ(fullPath(copy), temp / "into/take.wav");
    copy->release();
    EXPECT_EQ(ScratchFolder::contents(temp / "into/take.wav"), "take");

    FNPath again((temp / "take.wav").c_str(), FPath::kFile);
    EXPECT_EQ(disk().copyFile(&again, &folder, nullptr, nullptr), nullptr) << "the copy is there already";
    FNPath missingFolder((temp / "nowhere").c_str(), FPath::kFolder);
    EXPECT_EQ(disk().copyFile(&again, &missingFolder, nullptr, nullptr), nullptr);
    FNPath folderSource((temp / "into").c_str(), FPath::kFile);
    FNPath target((temp / "copied").c_str(), FPath::kFile);
    EXPECT_EQ(disk().copyFile(&folderSource, &target, nullptr, nullptr), nullptr);
}

// /dev/shm is a memory file system on most Linux systems: another volume than
// the temporary folder's.
TEST(MoveRenameCopy, AcrossVolumesAFileIsCopiedAndTheSourceDeleted) {
    ScratchFolder temp;
    struct stat here, there;
    char pattern[] = "/dev/shm/lumora-test-XXXXXX";
    if (stat("/dev/shm", &there) != 0 || stat(temp.path().c_str(), &here) != 0 || here.st_dev == there.st_dev ||
        !mkdtemp(pattern))
        GTEST_SKIP() << "no second volume to move to";
    const std::string other = pattern;
    temp.write("take.wav", "across");
    FNPath from((temp / "take.wav").c_str(), FPath::kFile);
    FNPath to((other + "/take.wav").c_str(), FPath::kFile);
    const bool moved = disk().move(&from, &to, false);
    const std::string copied = ScratchFolder::contents(other + "/take.wav");
    std::filesystem::remove_all(other);
    EXPECT_TRUE(moved);
    EXPECT_EQ(copied, "across");
    EXPECT_FALSE(std::filesystem::exists(temp / "take.wav"));
}

}  // namespace
