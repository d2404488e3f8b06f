// Listing one folder and walking a tree.
#include "base/cmowned.h"
#include "files/fnfileiterator.h"
#include "files/fnfilesystem.h"
#include "files/fnfolderwalker.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <vector>

namespace {

std::string relative(const ScratchFolder& temp, const FPath* path) {
    FString text;
    path->getFullPath(text);
    return std::string(text.text()).substr(temp.path().size() + 1);
}

TEST(FolderListing, KindsVisibilityAndTypes) {
    ScratchFolder temp;
    temp.write("a.WAV", "12345");
    temp.write(".hidden");
    temp.write("long.aiff");
    temp.makeFolder("b");
    temp.makeFolder("Synth.bundle");
    FNPath folder(temp.path().c_str(), FPath::kFolder);
    FNFileIterator items(&folder, false);
    struct Seen {
        uint16 kind;
        bool visible;
        std::string dos, unix;
    };
    std::map<std::string, Seen> seen;
    while (FPath* item = items.next()) {
        FFileType& type = item->getFileType();
        seen[item->getName().text()] = {item->getKind(), item->isVisible(), type.getDosType().text(),
                                        type.getUnixType().text()};
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen["b"].kind, FPath::kFolder);
    EXPECT_EQ(seen["Synth.bundle"].kind, FPath::kPackage);
    EXPECT_EQ(seen["a.WAV"].kind, FPath::kFile);
    EXPECT_FALSE(seen[".hidden"].visible);
    EXPECT_TRUE(seen["a.WAV"].visible);
    EXPECT_EQ(seen["a.WAV"].dos, "wav");
    EXPECT_EQ(seen["long.aiff"].unix, "aiff");
}

TEST(FolderListing, CurrentDoesNotMoveAndResetRewindsWithoutReading) {
    ScratchFolder temp;
    temp.write("one");
    FNPath folder(temp.path().c_str(), FPath::kFolder);
    FNFileIterator items(&folder, false);
    ASSERT_NE(items.current(), nullptr);
    EXPECT_EQ(items.current(), items.current());
    EXPECT_NE(items.next(), nullptr);
    EXPECT_EQ(items.current(), nullptr);
    EXPECT_EQ(items.next(), nullptr);
    temp.write("two");
    items.reset();
    int count = 0;
    while (items.next())
        ++count;
    EXPECT_EQ(count, 1) << "the folder is read once";

    CmOwned<FNFileIterator> copy(static_cast<FNFileIterator*>(items.clone()));
    copy->reset();
    EXPECT_NE(copy->next(), nullptr);
}

TEST(FolderListing, ItemsThatVanishAreSteppedOver) {
    ScratchFolder temp;
    temp.write("stays");
    temp.write("goes");
    FNPath folder(temp.path().c_str(), FPath::kFolder);
    FNFileIterator items(&folder, false);
    std::filesystem::remove(temp / "goes");
    std::vector<std::string> names;
    while (FPath* item = items.next())
        names.push_back(item->getName().text());
    EXPECT_EQ(names, std::vector<std::string>{"stays"});
}

// The walk enters the subfolders of a folder in reverse listing order, so the
// expected order follows the order the file system lists A and B in.
TEST(FolderWalk, DepthFirstWithTheLastListedFolderFirst) {
    ScratchFolder temp;
    temp.write("root/A/A1/deep.wav");
    temp.write("root/B/b.wav");
    temp.write("root/top.wav");
    FNPath root((temp / "root").c_str(), FPath::kFolder);
    std::vector<std::string> listed;
    FNFileIterator rootItems(&root, false);
    while (FPath* item = rootItems.next())
        listed.push_back("root/" + std::string(item->getName().text()));
    const bool aFirst =
        std::find(listed.begin(), listed.end(), "root/A") < std::find(listed.begin(), listed.end(), "root/B");
    std::vector<std::string> expected = listed;
    if (aFirst)
        expected.insert(expected.end(), {"root/B/b.wav", "root/A/A1", "root/A/A1/deep.wav"});
    else
        expected.insert(expected.end(), {"root/A/A1", "root/A/A1/deep.wav", "root/B/b.wav"});
    FNFolderWalker walker(&root);
    std::vector<std::string> walked;
    while (FPath* item = walker.next())
        walked.push_back(relative(temp, item));
    EXPECT_EQ(walked, expected);

    walker.reset();
    std::vector<std::string> again;
    while (FPath* item = walker.next())
        again.push_back(relative(temp, item));
    EXPECT_EQ(again, walked);
}

TEST(FolderWalk, InvisibleFoldersAndPackagesAreHandedOutButNotEntered) {
    ScratchFolder temp;
    temp.write("root/.cache/inside.wav");
    temp.write("root/Synth.bundle/Contents/Info.xml");
    temp.write("root/open/inside.wav");
    FNPath root((temp / "root").c_str(), FPath::kFolder);
    FNFolderWalker walker(&root);
    std::vector<std::string> walked;
    while (FPath* item = walker.next())
        walked.push_back(relative(temp, item));
    std::sort(walked.begin(), walked.end());
    EXPECT_EQ(walked,
              (std::vector<std::string>{"root/.cache", "root/Synth.bundle", "root/open", "root/open/inside.wav"}));
}

TEST(FolderWalk, SeveralRootsAndMissingOnes) {
    ScratchFolder temp;
    temp.write("one/a.wav");
    temp.write("two/b.wav");
    CmLinkedList roots;
    roots.setOwnership(CmContainer::kOwned);
    for (const char* name : {"one", "missing", "two"})
        roots.add(new FNPath((temp / name).c_str(), FPath::kFolder));
    FNFolderWalker walker(&roots);
    std::vector<std::string> walked;
    while (FPath* item = walker.next())
        walked.push_back(relative(temp, item));
    EXPECT_EQ(walked, (std::vector<std::string>{"one/a.wav", "two/b.wav"}));

    walker.addRoot(new FNPath((temp / "one").c_str(), FPath::kFolder));
    walker.reset();
    walked.clear();
    while (FPath* item = walker.next())
        walked.push_back(relative(temp, item));
    EXPECT_EQ(walked, (std::vector<std::string>{"one/a.wav", "two/b.wav"})) << "a folder is listed once";
}

}  // namespace
