// Symbolic links never lead a listing, a walk or a removal out of its tree.
#include "files/fnfileiterator.h"
#include "files/fnfilesystem.h"
#include "files/fnfolderwalker.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

FNFileSystem& disk() {
    return *FNFileSystem::instance();
}

TEST(LinkSafety, RecursiveDeleteRemovesLinksButNotWhatTheyPointTo) {
    ScratchFolder temp;
    temp.write("outside/keep.wav", "precious");
    temp.write("outside/sub/also.wav", "precious");
    temp.write("tree/own.wav", "x");
    temp.makeFolder("tree/inner");
    std::filesystem::create_directory_symlink(temp / "outside", temp / "tree/inner/to-outside");
    std::filesystem::create_symlink(temp / "outside/keep.wav", temp / "tree/to-file");

    FNPath tree((temp / "tree").c_str(), FPath::kFolder);
    ASSERT_TRUE(disk().deleteFolder(&tree, true));
    EXPECT_FALSE(std::filesystem::exists(temp / "tree"));
    EXPECT_EQ(ScratchFolder::contents(temp / "outside/keep.wav"), "precious");
    EXPECT_EQ(ScratchFolder::contents(temp / "outside/sub/also.wav"), "precious");
}

TEST(LinkSafety, AWalkOverALinkToItsOwnParentEnds) {
    ScratchFolder temp;
    temp.write("root/a/file.wav");
    std::filesystem::create_directory_symlink(temp / "root", temp / "root/a/up");
    FNPath root((temp / "root").c_str(), FPath::kFolder);
    FNFolderWalker walker(&root);
    std::map<std::string, uint16> seen;
    while (FPath* item = walker.next()) {
        ASSERT_LT(seen.size(), 10u);
        seen[item->getName().text()] = item->getKind();
    }
    EXPECT_EQ(seen,
              (std::map<std::string, uint16>{{"a", FPath::kFolder}, {"file.wav", FPath::kFile}, {"up", FPath::kLink}}));
}

TEST(LinkSafety, CountingAndSearchingDoNotFollowFolderLinks) {
    ScratchFolder temp;
    temp.write("root/a/take.wav", "12");
    std::filesystem::create_directory_symlink(temp / "root", temp / "root/a/loop");
    FNPath root((temp / "root").c_str(), FPath::kFolder);
    EXPECT_EQ(disk().countFiles(&root, false, true, nullptr), 2);  // take.wav and the link itself

    CmLinkedList found;
    found.setOwnership(CmContainer::kOwned);
    disk().findFiles("take.wav", &root, &found);
    EXPECT_EQ(found.size(), 1);
}

TEST(LinkSafety, ListingReportsLinksAsLinksAndResolvesOnlyLinksToFiles) {
    ScratchFolder temp;
    temp.write("target.wav", "data");
    temp.makeFolder("folder");
    temp.makeFolder("list");
    std::filesystem::create_symlink(temp / "target.wav", temp / "list/file-link.aif");
    std::filesystem::create_directory_symlink(temp / "folder", temp / "list/folder-link");
    std::filesystem::create_symlink(temp / "gone", temp / "list/broken");
    FNPath list((temp / "list").c_str(), FPath::kFolder);

    struct Seen {
        std::string full;
        uint16 kind;
        std::string dosType;
    };
    for (const bool resolve : {false, true}) {
        FNFileIterator items(&list, resolve);
        std::map<std::string, Seen> seen;
        while (FPath* item = items.next()) {
            FString full;
            item->getFullPath(full);
            seen[full.text()] = {full.text(), item->getKind(), item->getFileType().getDosType().text()};
        }
        ASSERT_EQ(seen.size(), 3u) << resolve;
        const std::string fileKey = resolve ? temp / "target.wav" : temp / "list/file-link.aif";
        ASSERT_EQ(seen.count(fileKey), 1u) << resolve;
        EXPECT_EQ(seen[fileKey].kind, resolve ? FPath::kFile : FPath::kLink);
        EXPECT_EQ(seen[fileKey].dosType, "aif");
        EXPECT_EQ(seen[temp / "list/folder-link"].kind, FPath::kLink);
        EXPECT_EQ(seen[temp / "list/broken"].kind, FPath::kLink);
    }
}

}  // namespace
