// The native file system's files and folders, and the listing of a folder.
#include "files/fnfileiterator.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/tests/tempfolder.h"
#include "storage/fstream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <set>
#include <string>

namespace {

FNFileSystem& disk() { return *FNFileSystem::instance(); }

TEST(NativeFileSystem, CreateFileMakesTheFolderChain) {
    TempFolder temp;
    FNPath path((temp / "a/b/c/take.wav").c_str(), FPath::kFile);
    FStream* stream = disk().createFile(&path, FFileSystem::kModeWrite, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->writeRaw("abc", 3), 3);
    EXPECT_TRUE(disk().closeStream(stream));
    EXPECT_EQ(TempFolder::contents(temp / "a/b/c/take.wav"), "abc");
    EXPECT_TRUE(disk().fileExists(&path));
    EXPECT_EQ(disk().getFileSize(&path), 3);
    EXPECT_TRUE(disk().deleteFile(&path));
    EXPECT_FALSE(disk().fileExists(&path));
    EXPECT_EQ(disk().getFileSize(&path), 0);
}

TEST(NativeFileSystem, OpenFailuresGiveTheErrorNumber) {
    TempFolder temp;
    FNPath missing((temp / "missing.wav").c_str(), FPath::kFile);
    int32 error = 0;
    EXPECT_EQ(disk().openStream(&missing, FFileSystem::kModeRead, &error), nullptr);
    EXPECT_EQ(error, ENOENT);
    EXPECT_EQ(errorCodeFromErrno(error), -2002);

    FNPath folder(temp.path().c_str(), FPath::kFolder);
    EXPECT_EQ(disk().openStream(&folder, FFileSystem::kModeRead, nullptr), nullptr);
    FPath plain((temp / "x").c_str(), FPath::kFile);
    EXPECT_EQ(disk().createFile(&plain, FFileSystem::kModeWrite, nullptr), nullptr);
}

TEST(NativeFileSystem, FoldersAreFoundAndMade) {
    TempFolder temp;
    FNPath folder((temp / "x/y").c_str(), FPath::kFile);
    EXPECT_FALSE(disk().folderExists(&folder));
    folder.setKind(FPath::kFolder);
    EXPECT_TRUE(disk().createFolder(&folder));
    EXPECT_TRUE(std::filesystem::is_directory(temp / "x/y"));
    FNPath asFile((temp / "x/y").c_str(), FPath::kFile);
    EXPECT_TRUE(disk().folderExists(&asFile));
    EXPECT_TRUE(asFile.isFolder());
    EXPECT_TRUE(disk().createFolder(&asFile));

    FNPath relative("x", FPath::kFolder);
    EXPECT_FALSE(disk().createFolder(&relative));
    temp.makeFile("file");
    FNPath underFile((temp / "file/sub").c_str(), FPath::kFolder);
    EXPECT_FALSE(disk().createFolder(&underFile));
}

TEST(NativeFileSystem, RootAndAbsoluteRules) {
    EXPECT_TRUE(disk().isRootPathText("/"));
    EXPECT_FALSE(disk().isRootPathText("//"));
    EXPECT_FALSE(disk().isRootPathText(""));
    EXPECT_FALSE(disk().isRootPathText(nullptr));
    const FNPath absolute("/a", FPath::kFile);
    const FNPath relative("a/b", FPath::kFile);
    EXPECT_TRUE(disk().isAbsolutePath(&absolute));
    EXPECT_FALSE(disk().isAbsolutePath(&relative));
    EXPECT_FALSE(disk().isAbsolutePath(nullptr));
}

TEST(NativeFileSystem, ValidNamesAreCutAndCleaned) {
    Orvanta::String name("a/b*c?d");
    EXPECT_TRUE(disk().makeValidName(name, '-'));
    EXPECT_STREQ(name.text(), "a-b-c-d");
    Orvanta::String fine(std::string(FNPath::kMaxName, 'x').c_str());
    EXPECT_FALSE(disk().makeValidName(fine, 0));
    Orvanta::String longer(std::string(FNPath::kMaxName + 1, 'x').c_str());
    EXPECT_TRUE(disk().makeValidName(longer, 0));
    EXPECT_EQ(longer.length(), FNPath::kMaxName);
}

TEST(NativeFileIterator, ListsFilesFoldersAndHiddenItems) {
    TempFolder temp;
    temp.makeFile("a", "12345");
    temp.makeFile(".hidden");
    temp.makeFolder("b");
    std::filesystem::create_symlink(temp / "missing", temp / "broken");
    FNPath folder(temp.path().c_str(), FPath::kFolder);
    FFileIterator* iterator = disk().newIterator(&folder, false);
    ASSERT_NE(iterator, nullptr);
    std::set<std::string> seen;
    while (FPath* item = iterator->next()) {
        const std::string name = item->getName().text();
        seen.insert(name);
        Orvanta::String full;
        item->getFullPath(full);
        EXPECT_EQ(std::string(full.text()), temp / name);
        EXPECT_EQ(item->isFolder(), name == "b") << name;
        EXPECT_EQ(item->isLink(), name == "broken") << name;
        EXPECT_EQ(item->isVisible(), name != ".hidden") << name;
    }
    EXPECT_EQ(seen, (std::set<std::string>{"a", ".hidden", "b", "broken"}));
    EXPECT_EQ(iterator->current(), nullptr);
    iterator->reset();
    EXPECT_NE(iterator->current(), nullptr);
    iterator->release();
}

TEST(NativeFileIterator, UnreadableFolderListsNothing) {
    TempFolder temp;
    FNPath missing((temp / "missing").c_str(), FPath::kFolder);
    FFileIterator* iterator = disk().newIterator(&missing, false);
    ASSERT_NE(iterator, nullptr);
    EXPECT_EQ(iterator->next(), nullptr);
    iterator->release();
    EXPECT_EQ(disk().newIterator(nullptr, false), nullptr);
}

TEST(NativeFileIterator, CountsFilesBelowAFolder) {
    TempFolder temp;
    temp.makeFolder("a/b/c");
    temp.makeFile("one", "1");
    temp.makeFile("a/two", "22");
    temp.makeFile("a/b/c/three", "333");
    FNPath folder(temp.path().c_str(), FPath::kFolder);
    int64 size = 0;
    EXPECT_EQ(disk().countFiles(&folder, false, true, &size), 3);
    EXPECT_EQ(size, 6);
    EXPECT_EQ(disk().countFiles(&folder, true, true, nullptr), 6);
    EXPECT_EQ(disk().countFiles(&folder, true, false, nullptr), 2);
    EXPECT_EQ(disk().countFiles(&folder, false, false, nullptr), 1);
}

}  // namespace
