// Building resource archives from folders and rewriting them: what is
// stored and how, progress and cancellation, and rewrites that carry deletions
// and cached content into a new file which replaces the old one only when it
// is complete.
#include "files/fnfilesystem.h"
#include "progressrecorder.h"
#include "resourcearchivebytes.h"
#include "resourcearchivefixture.h"

#include <filesystem>
#include <random>
#include <unistd.h>

namespace {

class ResourceArchiveBuilding : public ResourceArchiveTest {
protected:
    std::string randomBytes(size_t size) {
        std::string bytes(size, '\0');
        for (char& byte : bytes)
            byte = char(random());
        return bytes;
    }

    FResourceEntry* entryAt(FResourceArchive& archive, const char* path) {
        FPath place(path, FPath::kFile);
        return dynamic_cast<FResourceEntry*>(archive.findNode(&place));
    }

    CmOwned<FResourceArchive> reopen(const std::string& name = "test.orf") {
        CmOwned<FResourceArchive> archive = archiveOn(name);
        EXPECT_TRUE(archive->open());
        return archive;
    }

    bool writeEntry(FFileSystem& fileSystem, const char* path, const std::string& content) {
        FPath entry(path, FPath::kFile);
        FStream* stream = fileSystem.createFile(&entry, FFileSystem::kModeWrite, nullptr);
        if (!stream)
            return false;
        const bool written = stream->writeRaw(content.data(), int64(content.size())) == int64(content.size());
        return fileSystem.closeStream(stream) && written;
    }

    std::mt19937 random{7};
};

class Listener : public IResourceArchiveListener {
public:
    bool acceptPath(const FPath& source) override { return source.getName().compare("skip.me", 1) != 0; }
    void onAddFile(FResourceArchive*, FResourceEntry* entry) override {
        FString name;
        entry->getName(name);
        added.emplace_back(name.text());
    }
    void onOpenFailed(FResourceArchive*, FFileArchiveNode*, bool& abort) override {
        ++failures;
        abort = abortOnFailure;
    }

    std::vector<std::string> added;
    int32 failures = 0;
    bool abortOnFailure = true;
};

TEST_F(ResourceArchiveBuilding, FolderRoundTripsWithCompressionWhereItPays) {
    const std::string text(50000, 'x');
    const std::string noise = randomBytes(3000);
    folder.makeFolder("source/sub/deeper");
    folder.makeFolder("source/hollow");
    folder.makeFile("source/text.txt", text);
    folder.makeFile("source/noise.bin", noise);
    folder.makeFile("source/zero.txt", "");
    folder.makeFile("source/sub/deeper/leaf.txt", "leaf");

    build("source", FResourceArchive::kRecursive | FResourceArchive::kCompress, "test.orf", &PZlibEngine::kEngineId);
    ASSERT_TRUE(built);
    CmOwned<FResourceArchive> archive = reopen();
    EXPECT_EQ(readEntry(*archive, "/text.txt"), text);
    EXPECT_EQ(readEntry(*archive, "/noise.bin"), noise);
    EXPECT_EQ(readEntry(*archive, "/sub/deeper/leaf.txt"), "leaf");

    EXPECT_TRUE(entryAt(*archive, "/text.txt")->isCompressed());
    EXPECT_LT(entryAt(*archive, "/text.txt")->getStoredSize(), 1000);
    EXPECT_EQ(entryAt(*archive, "/text.txt")->getSize(), 50000);
    EXPECT_FALSE(entryAt(*archive, "/noise.bin")->isCompressed()) << "noise does not get smaller";
    EXPECT_EQ(entryAt(*archive, "/zero.txt"), nullptr) << "files of 0 bytes are left out";
    FPath hollow("/hollow", FPath::kFolder);
    EXPECT_TRUE(archive->fileExists(&hollow));
}

TEST_F(ResourceArchiveBuilding, FlagsChooseDepthAndEmptyFolders) {
    folder.makeFolder("source/sub");
    folder.makeFolder("source/hollow/inner");
    folder.makeFile("source/top.txt", "top");
    folder.makeFile("source/sub/low.txt", "low");
    struct Case {
        int16 flags;
        bool hasLow;
        bool hasHollow;
    };
    const Case cases[] = {{0, false, false},
                          {FResourceArchive::kRecursive, true, true},
                          {FResourceArchive::kRecursive | FResourceArchive::kSkipEmptyFolders, true, false}};
    for (const Case& c : cases) {
        build("source", c.flags);
        ASSERT_TRUE(built);
        CmOwned<FResourceArchive> archive = reopen();
        FPath low("/sub/low.txt", FPath::kFile);
        FPath hollow("/hollow", FPath::kFolder);
        EXPECT_EQ(readEntry(*archive, "/top.txt"), "top");
        EXPECT_EQ(archive->fileExists(&low), c.hasLow) << c.flags;
        EXPECT_EQ(archive->fileExists(&hollow), c.hasHollow) << c.flags;
        EXPECT_EQ(archive->getEngine(), nullptr);
    }
}

TEST_F(ResourceArchiveBuilding, ProgressCountsBytesAndNamesFiles) {
    folder.makeFolder("source");
    folder.makeFile("source/a.txt", std::string(3000, 'a'));
    folder.makeFile("source/b.txt", std::string(2000, 'b'));
    ProgressRecorder hook;
    build("source", 0, "test.orf", nullptr, &hook);
    ASSERT_TRUE(built);
    EXPECT_EQ(hook.minimum, 0);
    EXPECT_EQ(hook.maximum, 5000);
    EXPECT_EQ(hook.current, 5000);
    EXPECT_EQ(hook.starts, 1);
    EXPECT_EQ(hook.finishes, 1);
    EXPECT_NE(std::find(hook.texts.begin(), hook.texts.end(), "a.txt"), hook.texts.end());
    EXPECT_EQ(hook.getCancelFlag(), nullptr);
}

TEST_F(ResourceArchiveBuilding, CancelledBuildStillWritesAValidArchive) {
    folder.makeFolder("source");
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        folder.makeFile(std::string("source/") + name, std::string(100000, name[0]));
    ProgressRecorder hook;
    hook.cancelAt = 1;
    build("source", 0, "test.orf", nullptr, &hook);
    EXPECT_FALSE(built);
    CmOwned<FResourceArchive> archive = reopen();
    EXPECT_EQ(archive->countFiles(archive->getRoot(), false, true, nullptr), 0);
}

TEST_F(ResourceArchiveBuilding, ListenerChoosesSourcesAndHearsOfEachFile) {
    folder.makeFolder("source");
    folder.makeFile("source/keep.txt", "kept");
    folder.makeFile("source/skip.me", "skipped");
    Listener listener;
    CmOwned<FResourceArchive> archive = archiveOn("test.orf");
    archive->setListener(&listener);
    FNPath source = nativePath("source", FPath::kFolder);
    ASSERT_TRUE(archive->createFromFolder(&source, 0, nullptr, nullptr));
    archive->close();
    EXPECT_EQ(listener.added, std::vector<std::string>{"keep.txt"});
    CmOwned<FResourceArchive> reopened = reopen();
    EXPECT_EQ(readEntry(*reopened, "/skip.me"), "<none>");
}

TEST_F(ResourceArchiveBuilding, NamesAnEntryCannotHaveAreLeftOut) {
    folder.makeFolder("source");
    folder.makeFile("source/good.txt", "good");
    folder.makeFile("source/line\nbreak.txt", "bad");
    build("source", 0);
    EXPECT_FALSE(built) << "a file that could not be added makes the result false";
    CmOwned<FResourceArchive> archive = reopen();
    EXPECT_EQ(readEntry(*archive, "/good.txt"), "good");
    EXPECT_EQ(archive->countFiles(archive->getRoot(), false, true, nullptr), 1);
}

TEST_F(ResourceArchiveBuilding, RebuildDropsDeletedAndStoresCachedContent) {
    folder.makeFolder("source/sub");
    folder.makeFile("source/gone.txt", "SECRET-CONTENT");
    folder.makeFile("source/sub/kept.txt", "old content");
    build("source", FResourceArchive::kRecursive);
    ASSERT_TRUE(built);

    CmOwned<FResourceArchive> archive = reopen();
    FPath gone("/gone.txt", FPath::kFile);
    ASSERT_TRUE(archive->deleteFile(&gone));
    ASSERT_TRUE(writeEntry(*archive, "/sub/kept.txt", "new content, longer"));
    ASSERT_TRUE(writeEntry(*archive, "/added.txt", "added"));
    FPath renamed("/sub/kept.txt", FPath::kFile);

    ASSERT_TRUE(archive->rebuild(0, nullptr, nullptr));
    EXPECT_EQ(readEntry(*archive, "/sub/kept.txt"), "new content, longer");
    EXPECT_EQ(readEntry(*archive, "/added.txt"), "added");
    EXPECT_FALSE(archive->fileExists(&gone));
    EXPECT_EQ(TempFolder::contents(folder / "test.orf").find("SECRET-CONTENT"), std::string::npos);
    for (const auto& item : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(item.path().filename().string().find('~'), std::string::npos) << "temporary file left behind";

    CmOwned<FResourceArchive> again = reopen();
    EXPECT_EQ(readEntry(*again, "/sub/kept.txt"), "new content, longer");
}

TEST_F(ResourceArchiveBuilding, CompressedEntryIsCachedAsPlainBytes) {
    const std::string text(30000, 'z');
    folder.makeFolder("source");
    folder.makeFile("source/z.txt", text);
    build("source", FResourceArchive::kCompress, "test.orf", &PZlibEngine::kEngineId);
    CmOwned<FResourceArchive> archive = reopen();
    ASSERT_TRUE(entryAt(*archive, "/z.txt")->isCompressed());

    FPath entry("/z.txt", FPath::kFile);
    FStream* stream = archive->openStream(&entry, FFileSystem::kModeWrite, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(archive->getStreamSize(stream), 30000);
    ASSERT_TRUE(archive->closeStream(stream));
    CmOwned<FNPath> cache(archive->getCachePath(&entry, archive->findNode(&entry)));
    Orvanta::String cacheText;
    cache->getFullPath(cacheText);
    EXPECT_EQ(TempFolder::contents(cacheText.text()), text);

    ASSERT_TRUE(writeEntry(*archive, "/z.txt", "short now"));
    ASSERT_TRUE(archive->rebuild(0, nullptr, nullptr));
    EXPECT_EQ(readEntry(*archive, "/z.txt"), "short now");
}

TEST_F(ResourceArchiveBuilding, RebuildIntoATargetLeavesTheOriginal) {
    folder.makeFolder("source");
    folder.makeFile("source/a.txt", std::string(20000, 'a'));
    build("source", 0);
    const std::string original = TempFolder::contents(folder / "test.orf");

    CmOwned<FResourceArchive> archive = reopen();
    FNPath target = nativePath("copy.orf");
    ASSERT_TRUE(archive->rebuild(FResourceArchive::kAddDefaultEngine, &target, nullptr));
    EXPECT_EQ(TempFolder::contents(folder / "test.orf"), original);
    CmOwned<FResourceArchive> copy = reopen("copy.orf");
    ASSERT_NE(copy->getEngine(), nullptr) << "the default engine was added";
    EXPECT_TRUE(entryAt(*copy, "/a.txt")->isCompressed());
    EXPECT_EQ(readEntry(*copy, "/a.txt"), std::string(20000, 'a'));
    const std::string bytes = TempFolder::contents(folder / "copy.orf");
    EXPECT_EQ(bytes.substr(bytes.size() - 4), "ORF2");
}

TEST_F(ResourceArchiveBuilding, FormatThreeIsRewrittenInFormatOne) {
    ArchiveBytes bytes(3);
    const int64 offset = bytes.addData("sixty-four");
    bytes.file("w.txt", offset, 10);
    folder.makeFile("test.orf", bytes.build());
    CmOwned<FResourceArchive> archive = reopen();
    ASSERT_TRUE(archive->rebuild(0, nullptr, nullptr));
    const std::string rewritten = TempFolder::contents(folder / "test.orf");
    EXPECT_EQ(rewritten.substr(rewritten.size() - 4), "ORFF");
    EXPECT_EQ(readEntry(*archive, "/w.txt"), "sixty-four");
}

TEST_F(ResourceArchiveBuilding, FailedRebuildKeepsTheOldFile) {
    ArchiveBytes bytes;
    const int64 offset = bytes.addData("content");
    bytes.file("a.txt", offset, 7);
    bytes.file("empty.txt", offset + 7, 0);
    folder.makeFile("test.orf", bytes.build());
    const std::string original = TempFolder::contents(folder / "test.orf");

    Listener listener;
    CmOwned<FResourceArchive> archive = reopen();
    archive->setListener(&listener);
    EXPECT_FALSE(archive->rebuild(0, nullptr, nullptr)) << "the empty entry cannot be opened";
    EXPECT_EQ(listener.failures, 1);
    EXPECT_EQ(TempFolder::contents(folder / "test.orf"), original);
    for (const auto& item : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(item.path().filename().string().find('~'), std::string::npos) << "temporary file left behind";
    EXPECT_EQ(readEntry(*archive, "/a.txt"), "content") << "reopened on the old file";

    listener.abortOnFailure = false;
    EXPECT_TRUE(archive->rebuild(0, nullptr, nullptr));
    FPath empty("/empty.txt", FPath::kFile);
    EXPECT_FALSE(archive->fileExists(&empty));
}

TEST_F(ResourceArchiveBuilding, RenamedEntriesKeepTheirNewName) {
    folder.makeFolder("source");
    folder.makeFile("source/old.txt", "renamed content");
    build("source", 0);
    CmOwned<FResourceArchive> archive = reopen();
    FPath old("/old.txt", FPath::kFile);
    ASSERT_TRUE(archive->rename(&old, "new.txt"));
    ASSERT_TRUE(archive->rebuild(0, nullptr, nullptr));
    EXPECT_EQ(readEntry(*archive, "/new.txt"), "renamed content");
    EXPECT_FALSE(archive->fileExists(&old));
}

TEST_F(ResourceArchiveBuilding, UnreadableSourceFailsButTheWalkGoesOn) {
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not stop root";
    folder.makeFolder("source");
    folder.makeFile("source/a.txt", "readable");
    const std::string locked = folder.makeFile("source/b.txt", "locked");
    folder.makeFile("source/c.txt", "also readable");
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    build("source", 0);
    EXPECT_FALSE(built);
    CmOwned<FResourceArchive> archive = reopen();
    EXPECT_EQ(readEntry(*archive, "/a.txt"), "readable");
    EXPECT_EQ(readEntry(*archive, "/c.txt"), "also readable");
}

}  // namespace
