// The safe save: a new file replaces the old one only once it is complete;
// every failure on the way leaves the old file, and no temporary or backup
// file stays behind.
#include "files/fsafesave.h"

#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/tests/faultyfilesystem.h"
#include "files/tests/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

namespace {

// The names in the folder.
std::set<std::string> names(const TempFolder& temp) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
        found.insert(entry.path().filename().string());
    return found;
}

// Saves content as "a.xml" (backup "a_old.xml"); ok is the writer's verdict.
bool save(FFileSystem& fileSystem, const TempFolder& temp, const std::string& content, bool ok = true) {
    FNPath target((temp / "a.xml").c_str(), FPath::kFile);
    FNPath backup((temp / "a_old.xml").c_str(), FPath::kFile);
    FSafeSave safeSave(fileSystem, target, backup);
    FStream* stream = safeSave.begin(FFileSystem::kModeWrite);
    if (!stream) return false;
    const bool written = stream->writeRaw(content.data(), int64(content.size())) == int64(content.size());
    return safeSave.finish(written && ok);
}

TEST(SafeSave, FirstSaveLeavesOnlyTheFile) {
    TempFolder temp;
    FaultyFileSystem fileSystem;
    EXPECT_TRUE(save(fileSystem, temp, "new"));
    EXPECT_EQ(names(temp), std::set<std::string>{"a.xml"});
    EXPECT_EQ(TempFolder::contents(temp / "a.xml"), "new");
}

TEST(SafeSave, ReplacingDeletesTheBackupAfterwards) {
    TempFolder temp;
    temp.makeFile("a.xml", "old");
    temp.makeFile("a_old.xml", "stale");
    FaultyFileSystem fileSystem;
    EXPECT_TRUE(save(fileSystem, temp, "new"));
    EXPECT_EQ(names(temp), std::set<std::string>{"a.xml"});
    EXPECT_EQ(TempFolder::contents(temp / "a.xml"), "new");
}

TEST(SafeSave, FailuresKeepTheOldFile) {
    const struct {
        const char* what;
        FaultyFileSystem::Faults faults;
        bool writerOk;
    } cases[] = {
        {"the writer fails", {}, false},
        {"the file cannot be created", {.create = true}, true},
        {"the disk is full", {.writeLimit = 2}, true},
        {"the close fails", {.close = true}, true},
        {"the old file cannot be moved aside", {.rename = 1}, true},
        {"the new file cannot take the name", {.rename = 2}, true},
    };
    for (const auto& c : cases) {
        TempFolder temp;
        temp.makeFile("a.xml", "old");
        FaultyFileSystem fileSystem;
        fileSystem.faults = c.faults;
        EXPECT_FALSE(save(fileSystem, temp, "new content", c.writerOk)) << c.what;
        EXPECT_EQ(TempFolder::contents(temp / "a.xml"), "old") << c.what;
        EXPECT_EQ(names(temp), std::set<std::string>{"a.xml"}) << c.what;
    }
}

TEST(SafeSave, BackupOfAnInterruptedSwapStaysUntilASaveSucceeds) {
    TempFolder temp;
    temp.makeFile("a_old.xml", "last good");
    FaultyFileSystem fileSystem;
    fileSystem.faults.close = true;
    EXPECT_FALSE(save(fileSystem, temp, "new"));
    EXPECT_EQ(names(temp), std::set<std::string>{"a_old.xml"});
    fileSystem.faults.close = false;
    EXPECT_TRUE(save(fileSystem, temp, "new"));
    EXPECT_EQ(names(temp), std::set<std::string>{"a.xml"});
}

TEST(SafeSave, UnfinishedSaveIsAbandoned) {
    TempFolder temp;
    temp.makeFile("a.xml", "old");
    FaultyFileSystem fileSystem;
    {
        FNPath target((temp / "a.xml").c_str(), FPath::kFile);
        FNPath backup((temp / "a_old.xml").c_str(), FPath::kFile);
        FSafeSave safeSave(fileSystem, target, backup);
        FStream* stream = safeSave.begin(FFileSystem::kModeWrite);
        ASSERT_NE(stream, nullptr);
        EXPECT_EQ(safeSave.begin(FFileSystem::kModeWrite), nullptr);
        stream->writeRaw("half", 4);
    }
    EXPECT_EQ(names(temp), std::set<std::string>{"a.xml"});
    EXPECT_EQ(TempFolder::contents(temp / "a.xml"), "old");
}

TEST(SafeSave, WorksOnTheNativeFileSystem) {
    TempFolder temp;
    temp.makeFile("a.xml", "old");
    EXPECT_TRUE(save(*FNFileSystem::instance(), temp, "new"));
    EXPECT_EQ(names(temp), std::set<std::string>{"a.xml"});
    EXPECT_EQ(TempFolder::contents(temp / "a.xml"), "new");
}

}  // namespace
