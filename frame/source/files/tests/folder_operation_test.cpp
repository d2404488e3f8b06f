// Operations on whole folders: copying, replicating, cleaning up, searching,
// removing, and changing a file's type.
#include "base/cmlinkedlist.h"
#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

FNFileSystem& disk() {
    return *FNFileSystem::instance();
}

std::vector<std::string> treeOf(const std::string& folder) {
    std::vector<std::string> items;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        items.push_back(entry.path().string().substr(folder.size() + 1) + (entry.is_directory() ? "/" : ""));
    std::sort(items.begin(), items.end());
    return items;
}

TEST(FolderOperation, CopyFolderFollowsTheDepth) {
    ScratchFolder temp;
    temp.write("src/top.wav", "t");
    temp.write("src/a/mid.wav", "m");
    temp.write("src/a/b/low.wav", "l");
    FNPath source((temp / "src").c_str(), FPath::kFolder);
    struct Case {
        int32 depth;
        std::vector<std::string> tree;
    };
    const Case cases[] = {
        {0, {"top.wav"}},
        {1, {"a/", "a/mid.wav", "top.wav"}},
        {-1, {"a/", "a/b/", "a/b/low.wav", "a/mid.wav", "top.wav"}},
    };
    for (const Case& c : cases) {
        const std::string name = "copy" + std::to_string(c.depth);
        temp.makeFolder(name);
        FNPath destination((temp / name).c_str(), FPath::kFolder);
        EXPECT_TRUE(disk().copyFolder(&source, &destination, c.depth)) << c.depth;
        EXPECT_EQ(treeOf(temp / name), c.tree) << c.depth;
    }
}

TEST(FolderOperation, CopyFolderReportsFailuresAndRefusesToCopyIntoItself) {
    ScratchFolder temp;
    temp.write("src/a.wav", "new");
    temp.write("src/b.wav", "new");
    temp.write("dst/a.wav", "old");
    FNPath source((temp / "src").c_str(), FPath::kFolder);
    FNPath destination((temp / "dst").c_str(), FPath::kFolder);
    EXPECT_FALSE(disk().copyFolder(&source, &destination, -1));
    EXPECT_EQ(ScratchFolder::contents(temp / "dst/a.wav"), "old");
    EXPECT_EQ(ScratchFolder::contents(temp / "dst/b.wav"), "new") << "the other copies still run";

    FNPath inside((temp / "src/sub").c_str(), FPath::kFolder);
    EXPECT_FALSE(disk().copyFolder(&source, &inside, -1));
    EXPECT_FALSE(std::filesystem::exists(temp / "src/sub"));
}

TEST(FolderOperation, ReplicateMakesTheFoldersWithoutFiles) {
    ScratchFolder temp;
    temp.write("src/a/one.wav");
    temp.makeFolder("src/a/b");
    temp.makeFolder("src/c");
    temp.makeFolder("dst");
    FNPath source((temp / "src").c_str(), FPath::kFolder);
    FNPath destination((temp / "dst").c_str(), FPath::kFolder);
    EXPECT_TRUE(disk().replicateFolderTree(&source, &destination));
    EXPECT_EQ(treeOf(temp / "dst"), (std::vector<std::string>{"a/", "a/b/", "c/"}));
}

TEST(FolderOperation, ReplicateIntoItselfSkipsTheCopy) {
    ScratchFolder temp;
    temp.makeFolder("src/a");
    temp.makeFolder("src/copy");
    FNPath source((temp / "src").c_str(), FPath::kFolder);
    FNPath destination((temp / "src/copy").c_str(), FPath::kFolder);
    EXPECT_TRUE(disk().replicateFolderTree(&source, &destination));
    EXPECT_EQ(treeOf(temp / "src"), (std::vector<std::string>{"a/", "copy/", "copy/a/"}));
}

TEST(FolderOperation, RemoveEmptySubfolders) {
    ScratchFolder temp;
    temp.makeFolder("top/empty/emptier");
    temp.write("top/full/file.wav");
    FNPath top((temp / "top").c_str(), FPath::kFolder);
    EXPECT_FALSE(disk().removeEmptySubfolders(&top));
    EXPECT_EQ(treeOf(temp / "top"), (std::vector<std::string>{"full/", "full/file.wav"}));
    EXPECT_FALSE(disk().isFolderEmpty(&top));

    temp.makeFolder("bare/one");
    FNPath bare((temp / "bare").c_str(), FPath::kFolder);
    EXPECT_TRUE(disk().removeEmptySubfolders(&bare));
    EXPECT_TRUE(std::filesystem::exists(temp / "bare"));
    EXPECT_TRUE(disk().isFolderEmpty(&bare));
}

int gSteps = 0;
void countStep() {
    ++gSteps;
}

TEST(FolderOperation, FindFilesSearchesAFoldersFilesBeforeItsSubfolders) {
    ScratchFolder temp;
    temp.write("root/sub/take.wav");
    temp.write("root/sub/deeper/take.wav");
    temp.write("root/take.wav");
    temp.write("root/other.wav");
    FNPath root((temp / "root").c_str(), FPath::kFolder);
    CmLinkedList found;
    found.setOwnership(CmContainer::kOwned);
    gSteps = 0;
    FNFileSystem::setEventStep(&countStep);
    disk().findFiles("take.wav", &root, &found);
    FNFileSystem::setEventStep(nullptr);
    std::vector<std::string> paths;
    for (int32 i = 0; i < found.size(); ++i) {
        FString text;
        static_cast<FPath*>(found.at(i))->getFullPath(text);
        paths.push_back(text.text());
    }
    EXPECT_EQ(paths, (std::vector<std::string>{temp / "root/take.wav", temp / "root/sub/take.wav",
                                               temp / "root/sub/deeper/take.wav"}));
    EXPECT_EQ(gSteps, 3) << "one main-loop step per folder";
}

TEST(FolderOperation, AFailedRecursiveDeleteStopsAndKeepsTheRest) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not hold for the super-user";
    ScratchFolder temp;
    temp.write("doomed/locked/file.wav");
    ASSERT_EQ(chmod((temp / "doomed/locked").c_str(), 0500), 0);
    FNPath doomed((temp / "doomed").c_str(), FPath::kFolder);
    EXPECT_FALSE(disk().deleteFolder(&doomed, true));
    EXPECT_TRUE(std::filesystem::exists(temp / "doomed/locked/file.wav"));
    chmod((temp / "doomed/locked").c_str(), 0700);
}

TEST(FolderOperation, ChangeFileTypeRenamesTheFileOrChangesNothing) {
    ScratchFolder temp;
    temp.write("song.aif", "x");
    temp.write("taken.wav", "y");
    FFileType wave("Wave", nullptr, "wav", nullptr, nullptr, nullptr);
    FNPath song((temp / "song.aif").c_str(), FPath::kFile);
    EXPECT_TRUE(disk().changeFileType(&song, &wave));
    EXPECT_STREQ(song.getName().text(), "song.wav");
    EXPECT_TRUE(std::filesystem::exists(temp / "song.wav"));

    FNPath other((temp / "taken.aif").c_str(), FPath::kFile);
    temp.write("taken.aif", "z");
    EXPECT_FALSE(disk().changeFileType(&other, &wave));
    EXPECT_STREQ(other.getName().text(), "taken.aif");
    EXPECT_EQ(ScratchFolder::contents(temp / "taken.wav"), "y");
}

TEST(FolderOperation, WritableFollowsTheRealPermissions) {
    ScratchFolder temp;
    FNPath file(temp.write("file.wav").c_str(), FPath::kFile);
    EXPECT_TRUE(disk().isWritable(&file));
    ASSERT_EQ(chmod((temp / "file.wav").c_str(), 0444), 0);
    EXPECT_EQ(disk().isWritable(&file), geteuid() == 0);
    FNPath missing((temp / "missing").c_str(), FPath::kFile);
    EXPECT_FALSE(disk().isWritable(&missing));
}

TEST(FolderOperation, HiddenItems) {
    ScratchFolder temp;
    FNPath dotted(temp.write(".dotted").c_str(), FPath::kFile);
    FNPath plain(temp.write("plain").c_str(), FPath::kFile);
    FNPath missing((temp / "missing").c_str(), FPath::kFile);
    EXPECT_TRUE(disk().isHidden(&dotted));
    EXPECT_FALSE(disk().isHidden(&plain));
    EXPECT_TRUE(disk().isHidden(&missing));
    plain.setFlags(FPath::kInvisible);
    EXPECT_TRUE(disk().isHidden(&plain));
}

}  // namespace
