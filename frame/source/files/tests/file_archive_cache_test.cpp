// The file archive over its node tree: names matched without regard to
// case, deletion marks, new content kept in the cache folder (fresh and
// private, or persistent), override folders, entry windows and listing.
#include "files/ffilearchivesubstream.h"
#include "files/ufilearchivelocalhook.h"
#include "files/fnfilesystem.h"
#include "resourcearchivebytes.h"
#include "resourcearchivefixture.h"
#include "progressrecorder.h"
#include "storage/fcompressionstream.h"

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace {

class FileArchiveCache : public ResourceArchiveTest {
protected:
    // "/sub/a.txt" = "alpha", "/b.txt" = "bravo!", "/empty.txt" of 0 bytes.
    CmOwned<FResourceArchive> openSample(const std::string& name = "test.orf", int32 flags = 0) {
        ArchiveBytes bytes;
        const int64 a = bytes.addData("alpha");
        const int64 b = bytes.addData("bravo!");
        bytes.folder("sub");
        bytes.file("a.txt", a, 5);
        bytes.endFolder();
        bytes.file("b.txt", b, 6);
        bytes.file("empty.txt", b + 6, 0);
        folder.makeFile(name, bytes.build());
        CmOwned<FResourceArchive> archive = archiveOn(name);
        archive->setFlags(flags);
        EXPECT_TRUE(archive->open());
        return archive;
    }

    static bool writeEntry(FFileSystem& fileSystem, const char* path, const std::string& content, bool create) {
        FPath entry(path, FPath::kFile);
        FStream* stream = create ? fileSystem.createFile(&entry, FFileSystem::kModeWrite, nullptr)
                                 : fileSystem.openStream(&entry, FFileSystem::kModeWrite, nullptr);
        if (!stream)
            return false;
        stream->rewind();
        const bool written = stream->writeRaw(content.data(), int64(content.size())) == int64(content.size());
        return fileSystem.closeStream(stream) && written;
    }

    static std::vector<std::string> list(FFileSystem& fileSystem, const char* path) {
        std::vector<std::string> names;
        FPath folderPath(path, FPath::kFolder);
        CmOwned<FFileIterator> iterator(fileSystem.newIterator(&folderPath, false));
        while (FPath* item = iterator ? iterator->next() : nullptr) {
            Orvanta::String full;
            item->getFullPath(full);
            names.emplace_back(std::string(full.text()) + (item->isFolder() ? "/" : ""));
        }
        return names;
    }
};

TEST_F(FileArchiveCache, NamesMatchWithoutRegardToCase) {
    CmOwned<FResourceArchive> archive = openSample();
    EXPECT_EQ(readEntry(*archive, "/SUB/A.TXT"), "alpha");
    FPath upper("/Sub/A.Txt", FPath::kFile);
    EXPECT_TRUE(archive->fileExists(&upper));
    EXPECT_EQ(archive->getFileSize(&upper), 5);
}

TEST_F(FileArchiveCache, DeletedEntryStaysInTheTreeButIsGone) {
    CmOwned<FResourceArchive> archive = openSample();
    FPath entry("/b.txt", FPath::kFile);
    ASSERT_TRUE(archive->deleteFile(&entry));
    EXPECT_FALSE(archive->fileExists(&entry));
    EXPECT_EQ(readEntry(*archive, "/b.txt"), "<none>");
    EXPECT_NE(archive->findNode(&entry), nullptr);
    EXPECT_EQ(list(*archive, "/"), (std::vector<std::string>{"/sub/", "/empty.txt"}));
}

TEST_F(FileArchiveCache, EmptyEntryExistsButCannotBeOpened) {
    CmOwned<FResourceArchive> archive = openSample();
    FPath entry("/empty.txt", FPath::kFile);
    EXPECT_TRUE(archive->fileExists(&entry));
    EXPECT_EQ(readEntry(*archive, "/empty.txt"), "<none>");
}

TEST_F(FileArchiveCache, WritingCopiesToThePrivateCacheFirst) {
    std::string cacheText;
    {
        CmOwned<FResourceArchive> archive = openSample();
        ASSERT_TRUE(writeEntry(*archive, "/SUB/a.txt", "ALPHA, rewritten", false));
        EXPECT_EQ(readEntry(*archive, "/sub/a.txt"), "ALPHA, rewritten");
        EXPECT_EQ(readEntry(*archive, "/b.txt"), "bravo!");

        FNPath* cache = archive->getCacheFolder();
        ASSERT_NE(cache, nullptr);
        Orvanta::String text;
        cache->getFullPath(text);
        cacheText = text.text();
        EXPECT_EQ(TempFolder::contents(cacheText + "/sub/a.txt"), "ALPHA, rewritten");
        struct stat status {};
        ASSERT_EQ(lstat(cacheText.c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 077, 0u) << "the cache must be private";
    }
    EXPECT_FALSE(std::filesystem::exists(cacheText)) << "a fresh cache goes with its archive";
}

TEST_F(FileArchiveCache, EachArchiveGetsAFreshCacheFolder) {
    CmOwned<FResourceArchive> first = openSample();
    CmOwned<FResourceArchive> second = openSample();
    ASSERT_NE(first->getCacheFolder(), nullptr);
    ASSERT_NE(second->getCacheFolder(), nullptr);
    EXPECT_FALSE(first->getCacheFolder()->equals(*second->getCacheFolder()));
}

TEST_F(FileArchiveCache, CreatedFilesJoinTheTree) {
    CmOwned<FResourceArchive> archive = openSample();
    ASSERT_TRUE(writeEntry(*archive, "/new/c.txt", "charlie", true));
    EXPECT_EQ(readEntry(*archive, "/new/c.txt"), "charlie");
    EXPECT_EQ(list(*archive, "/new"), (std::vector<std::string>{"/new/c.txt"}));
    FPath entry("/new/c.txt", FPath::kFile);
    EXPECT_EQ(archive->getFileSize(&entry), 7);
}

TEST_F(FileArchiveCache, PersistentCacheFindsFilesOnlyThere) {
    std::string cacheText;
    {
        CmOwned<FResourceArchive> archive = openSample("persistent.orf", FFileArchive::kPersistentCache);
        Orvanta::String text;
        archive->getCacheFolder()->getFullPath(text);
        cacheText = text.text();
        EXPECT_NE(std::filesystem::path(cacheText).filename().string().find("persistent.orf"), std::string::npos);
        std::filesystem::create_directories(cacheText + "/later");
        std::ofstream(cacheText + "/later/d.txt") << "delta";

        FPath entry("/later/d.txt", FPath::kFile);
        EXPECT_FALSE(archive->fileExists(&entry));
        EXPECT_EQ(readEntry(*archive, "/later/d.txt"), "delta");
        EXPECT_TRUE(archive->fileExists(&entry));
    }
    EXPECT_TRUE(std::filesystem::exists(cacheText + "/later/d.txt")) << "a persistent cache stays";
    std::filesystem::remove_all(cacheText);
}

TEST_F(FileArchiveCache, OverrideFolderReplacesAndAddsEntries) {
    ArchiveBytes bytes;
    const int64 offset = bytes.addData("<skin/>");
    bytes.file("skin.xml", offset, 7);
    folder.makeFile("skin.orf", bytes.build());
    folder.makeFolder("skin/extra");
    folder.makeFile("skin/skin.xml", "<skin version=\"2\"/>");
    folder.makeFile("skin/extra/more.txt", "more");

    CmOwned<FResourceArchive> archive = archiveOn("skin.orf");
    ASSERT_TRUE(archive->open());
    ASSERT_TRUE(archive->applyOverrideFolder(false));
    EXPECT_EQ(readEntry(*archive, "/skin.xml"), "<skin version=\"2\"/>");
    EXPECT_EQ(readEntry(*archive, "/extra/more.txt"), "<none>");
    ASSERT_TRUE(archive->applyOverrideFolder(true));
    EXPECT_EQ(readEntry(*archive, "/extra/more.txt"), "more");

    CmOwned<FResourceArchive> without = openSample();
    EXPECT_FALSE(without->applyOverrideFolder(false));
}

TEST_F(FileArchiveCache, SeparateHandlesAreCountedAndReadAlternately) {
    CmOwned<FResourceArchive> archive = openSample("test.orf", FFileArchive::kSeparateHandles);
    FPath a("/sub/a.txt", FPath::kFile);
    FPath b("/b.txt", FPath::kFile);
    FStream* first = archive->openStream(&a, FFileSystem::kModeRead, nullptr);
    FStream* second = archive->openStream(&b, FFileSystem::kModeRead, nullptr);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(archive->countOpenSubStreams(), 2);
    EXPECT_EQ(archive->getStreamSize(first), 5);

    std::string fromFirst;
    std::string fromSecond;
    char byte = 0;
    for (int i = 0; i < 6; ++i) {
        if (first->readRaw(&byte, 1) == 1)
            fromFirst += byte;
        if (second->readRaw(&byte, 1) == 1)
            fromSecond += byte;
    }
    EXPECT_EQ(fromFirst, "alpha");
    EXPECT_EQ(fromSecond, "bravo!");

    FStream* copy = static_cast<FStream*>(first->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(archive->countOpenSubStreams(), 3);
    archive->closeStream(copy);
    archive->closeStream(first);
    archive->closeStream(second);
    EXPECT_EQ(archive->countOpenSubStreams(), 0);
}

TEST_F(FileArchiveCache, WindowOutlivingItsArchiveFailsCleanly) {
    FStream* window = nullptr;
    {
        CmOwned<FResourceArchive> archive = openSample();
        FPath entry("/b.txt", FPath::kFile);
        window = archive->openStream(&entry, FFileSystem::kModeRead, nullptr);
        ASSERT_NE(window, nullptr);
    }
    char block[8];
    EXPECT_LE(window->readRaw(block, sizeof(block)), 0);
    window->release();
}

TEST_F(FileArchiveCache, ExtractionReportsProgressAcrossFiles) {
    CmOwned<FResourceArchive> archive = openSample();
    // An entry of 0 bytes cannot be opened, so it cannot be extracted either.
    FPath empty("/empty.txt", FPath::kFile);
    ASSERT_TRUE(archive->deleteFile(&empty));
    const std::string out = folder.makeFolder("out");
    FNPath destination(out.c_str(), FPath::kFolder);
    ProgressRecorder hook;
    FPath root("/", FPath::kFolder);
    ASSERT_TRUE(archive->extractFolder(&root, &destination, &hook));
    EXPECT_EQ(hook.minimum, 0);
    EXPECT_EQ(hook.maximum, 11);
    EXPECT_EQ(hook.current, 11);
    EXPECT_EQ(hook.starts, hook.finishes);
    EXPECT_EQ(hook.getCancelFlag(), nullptr) << "the lent flag is taken back";
    EXPECT_EQ(TempFolder::contents(out + "/sub/a.txt"), "alpha");

    FPath sub("/sub", FPath::kFolder);
    ASSERT_TRUE(archive->extractFolder(&sub, &destination, nullptr));
    EXPECT_EQ(TempFolder::contents(out + "/sub/a.txt"), "alpha");
}

TEST_F(FileArchiveCache, CancelledExtractionStops) {
    CmOwned<FResourceArchive> archive = openSample();
    const std::string out = folder.makeFolder("out");
    FNPath destination(out.c_str(), FPath::kFolder);
    ProgressRecorder hook;
    hook.cancelAt = 1;
    EXPECT_TRUE(archive->extractAll(&destination, &hook));
    EXPECT_FALSE(std::filesystem::exists(out + "/b.txt"));
}

TEST_F(FileArchiveCache, LocalHookCountsFromWhereTheOuterStood) {
    ProgressRecorder outer;
    bool cancelled = false;
    outer.setCancelFlag(&cancelled);
    outer.setScale(10);
    outer.setValue(40);
    UFileArchiveLocalHook local(&outer);
    EXPECT_EQ(local.getValue(), 0);
    EXPECT_EQ(local.getScale(), 10);
    local.setText("dropped");
    local.setMaximum(5);
    local.setValue(7);
    EXPECT_EQ(outer.current, 47);
    EXPECT_EQ(local.getValue(), 7);
    EXPECT_TRUE(outer.texts.empty());
    EXPECT_EQ(outer.maximum, -1);
    local.start();
    EXPECT_EQ(outer.starts, 1);
    cancelled = true;
    EXPECT_TRUE(local.isCancelled());
}

TEST_F(FileArchiveCache, TreeComesFromTheRegisteredFactory) {
    CmOwned<FResourceArchive> archive = openSample();
    EXPECT_EQ(archive->getTree(), nullptr);
    static CmObject* seenRoot = nullptr;
    FFileArchive::setTreeFactory([](const char*, CmObject* rootObject, CmObject*) -> CmObject* {
        seenRoot = rootObject;
        return new CmObject;
    });
    CmObject* tree = archive->getTree();
    EXPECT_NE(tree, nullptr);
    EXPECT_EQ(archive->getTree(), tree);
    EXPECT_EQ(seenRoot, archive->getRoot());
    FFileArchive::setTreeFactory(nullptr);
}

}  // namespace
