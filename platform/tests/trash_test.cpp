#include "platform/files/trash.h"
#include "platform/files/uripath.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

class Trash : public ::testing::Test {
protected:
    ScratchFolder scratch;
    ScopedEnvironment dataHome{"XDG_DATA_HOME", scratch / "data"};
};

TEST_F(Trash, MovesTheItemAndRecordsWhereItCameFrom) {
    const std::string file = scratch.write("take 1%.wav", "audio");
    std::string trashed;
    ASSERT_TRUE(plat::files::moveToTrash(file, &trashed));
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(trashed, scratch / "data/Trash/files/take 1%.wav");
    EXPECT_EQ(readFile(trashed), "audio");
    const std::string info = readFile(scratch / "data/Trash/info/take 1%.wav.trashinfo");
    EXPECT_EQ(info.rfind("[Trash Info]\nPath=" + plat::files::escapeUriPath(file) + "\nDeletionDate=", 0), 0u) << info;
    EXPECT_NE(info.find("%20"), std::string::npos);
    EXPECT_NE(info.find("%25.wav"), std::string::npos);
}

TEST_F(Trash, ASecondItemOfTheSameNameGetsItsOwnName) {
    ASSERT_TRUE(plat::files::moveToTrash(scratch.write("a.wav", "first")));
    std::string trashed;
    ASSERT_TRUE(plat::files::moveToTrash(scratch.write("a.wav", "second"), &trashed));
    EXPECT_EQ(trashed, scratch / "data/Trash/files/a.wav.2");
    EXPECT_EQ(readFile(scratch / "data/Trash/files/a.wav"), "first");
    EXPECT_TRUE(exists(scratch / "data/Trash/info/a.wav.2.trashinfo"));
}

TEST_F(Trash, ALinkIsTrashedItselfNotItsTarget) {
    const std::string target = scratch.write("kept.wav", "data");
    ASSERT_EQ(symlink(target.c_str(), (scratch / "link").c_str()), 0);
    ASSERT_TRUE(plat::files::moveToTrash(scratch / "link"));
    EXPECT_TRUE(exists(target));
    EXPECT_FALSE(exists(scratch / "link"));
}

TEST_F(Trash, MissingItemsAndSpecialNamesAreRefused) {
    for (const std::string& path : {scratch / "missing", scratch / ".", std::string("/"), std::string()})
        EXPECT_FALSE(plat::files::moveToTrash(path)) << path;
}

TEST_F(Trash, AVolumeTrashUsesASharedStickyFolderOnlyWhenItIsSafe) {
    const std::string uid = std::to_string(getuid());
    const std::string shared = scratch.makeFolder("vol/.Trash");
    EXPECT_EQ(plat::files::volumeTrashFolder(scratch / "vol"), scratch / "vol/.Trash-" + uid);
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    EXPECT_EQ(plat::files::volumeTrashFolder(scratch / "vol"), shared + "/" + uid);

    scratch.makeFolder("elsewhere");
    ASSERT_EQ(symlink((scratch / "elsewhere").c_str(), (scratch.makeFolder("linked") + "/.Trash").c_str()), 0);
    EXPECT_EQ(plat::files::volumeTrashFolder(scratch / "linked"), scratch / "linked/.Trash-" + uid);
}

TEST(UriPath, EscapesAllButUnreservedBytesAndSlashes) {
    EXPECT_EQ(plat::files::escapeUriPath("/a b/c'd\"e/ü~x-y_z.w"), "/a%20b/c%27d%22e/%C3%BC~x-y_z.w");
}

}  // namespace
