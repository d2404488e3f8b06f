// The virtual file system: mounting a folder or an archive, mapping paths
// both ways and never out of the mount, and refusing writes while read-only.
#include "files/fvfilesystem.h"
#include "progressrecorder.h"
#include "resourcearchivebytes.h"
#include "resourcearchivefixture.h"

#include <filesystem>

namespace {

class VirtualFileSystem : public ResourceArchiveTest {
protected:
    void SetUp() override {
        base = folder.makeFolder("skin");
        folder.makeFolder("skin/parts/buttons");
        folder.makeFile("skin/skin.xml", "<skin/>");
        folder.makeFile("skin/parts/buttons/ok.png", "png bytes");
        folder.makeFolder("skin-other");
        folder.makeFile("skin-other/x.txt", "neighbour");
    }

    CmOwned<FVFileSystem> mount(const std::string& name, uint16 kind, bool readOnly) {
        FNPath path = nativePath(name, kind);
        return CmOwned<FVFileSystem>(new FVFileSystem(&path, readOnly));
    }

    static std::string fullText(const FPath* path) {
        Orvanta::String text;
        path->getFullPath(text);
        return text.text();
    }

    std::string base;
};

TEST_F(VirtualFileSystem, FolderMountMapsPathsBothWays) {
    CmOwned<FVFileSystem> vfs = mount("skin", FPath::kFolder, true);
    ASSERT_TRUE(vfs->isValid());
    FPath root("/", FPath::kFolder);
    CmOwned<FPath> inner(vfs->toInnerPath(&root));
    EXPECT_EQ(fullText(inner.get()), base);

    FPath file("/parts/buttons/ok.png", FPath::kFile);
    inner.reset(vfs->toInnerPath(&file));
    ASSERT_TRUE(inner);
    EXPECT_EQ(fullText(inner.get()), base + "/parts/buttons/ok.png");
    EXPECT_TRUE(inner->isFile());
    CmOwned<FPath> back(vfs->toVirtualPath(inner.get()));
    ASSERT_TRUE(back);
    EXPECT_EQ(fullText(back.get()), "/parts/buttons/ok.png");
    EXPECT_EQ(readEntry(*vfs, "/parts/buttons/ok.png"), "png bytes");
}

TEST_F(VirtualFileSystem, PathsNeverLeaveTheMount) {
    CmOwned<FVFileSystem> vfs = mount("skin", FPath::kFolder, false);
    for (const char* text : {"/../skin-other/x.txt", "/parts/../../skin-other/x.txt", "/./skin.xml"}) {
        FPath path(text, FPath::kFile);
        EXPECT_EQ(CmOwned<FPath>(vfs->toInnerPath(&path)), nullptr) << text;
        EXPECT_FALSE(vfs->fileExists(&path)) << text;
        EXPECT_EQ(readEntry(*vfs, text), "<none>") << text;
        EXPECT_EQ(vfs->createFile(&path, FFileSystem::kModeWrite, nullptr), nullptr) << text;
    }
    FNPath neighbour = nativePath("skin-other/x.txt");
    EXPECT_EQ(CmOwned<FPath>(vfs->toVirtualPath(&neighbour)), nullptr) << "a shared prefix is not containment";
    EXPECT_FALSE(std::filesystem::exists(folder / "skin-other/escape"));
}

TEST_F(VirtualFileSystem, ReadOnlyMountRefusesWrites) {
    CmOwned<FVFileSystem> vfs = mount("skin", FPath::kFolder, true);
    FPath existing("/skin.xml", FPath::kFile);
    FPath fresh("/new.txt", FPath::kFile);
    FPath newFolder("/more", FPath::kFolder);
    EXPECT_EQ(vfs->createFile(&fresh, FFileSystem::kModeWrite, nullptr), nullptr);
    EXPECT_FALSE(vfs->deleteFile(&existing));
    EXPECT_FALSE(vfs->rename(&existing, "other.xml"));
    EXPECT_FALSE(vfs->createFolder(&newFolder));
    EXPECT_EQ(vfs->copyFile(&existing, &fresh, nullptr, nullptr), nullptr);
    EXPECT_TRUE(vfs->fileExists(&existing));
    EXPECT_EQ(readEntry(*vfs, "/skin.xml"), "<skin/>");
    EXPECT_FALSE(std::filesystem::exists(folder / "skin/new.txt"));

    vfs->setWritable(true);
    FPath* copied = vfs->copyFile(&existing, &fresh, nullptr, nullptr);
    EXPECT_EQ(copied, &fresh) << "the caller's virtual path, not a native one";
    EXPECT_EQ(TempFolder::contents(folder / "skin/new.txt"), "<skin/>");
    EXPECT_TRUE(vfs->deleteFile(&fresh));
}

TEST_F(VirtualFileSystem, UnclaimedFileMountsNothing) {
    folder.makeFile("notes.txt", "plain text");
    CmOwned<FVFileSystem> vfs = mount("notes.txt", FPath::kFile, true);
    EXPECT_FALSE(vfs->isValid());
    FPath any("/notes.txt", FPath::kFile);
    EXPECT_EQ(vfs->openStream(&any, FFileSystem::kModeRead, nullptr), nullptr);
    EXPECT_FALSE(vfs->fileExists(&any));
    Orvanta::String name("kept?");
    EXPECT_FALSE(vfs->getVolumeName(&any, name));
    EXPECT_TRUE(name.isEmpty());

    FPath plain("/not/native", FPath::kFolder);
    FVFileSystem notNative(&plain, false);
    EXPECT_FALSE(notNative.isValid());
}

TEST_F(VirtualFileSystem, ArchiveMountReadsThroughTheHandler) {
    ArchiveBytes bytes;
    const int64 offset = bytes.addData("<skin packed/>");
    bytes.folder("parts");
    bytes.file("button.png", offset, 14);
    bytes.endFolder();
    bytes.file("skin.xml", offset, 14);
    folder.makeFile("skin.orf", bytes.build());
    folder.makeFile("broken.orf", "Orvanta Resource File\r\nnot really");

    CmOwned<FVFileSystem> vfs = mount("skin.orf", FPath::kFile, true);
    ASSERT_TRUE(vfs->isValid());
    EXPECT_EQ(readEntry(*vfs, "/skin.xml"), "<skin packed/>");
    FPath entry("/parts/button.png", FPath::kFile);
    CmOwned<FPath> inner(vfs->toInnerPath(&entry));
    EXPECT_EQ(fullText(inner.get()), "/parts/button.png");

    FPath root("/", FPath::kFolder);
    CmOwned<FFileIterator> listing(vfs->newIterator(&root, false));
    ASSERT_TRUE(listing);
    EXPECT_EQ(listing->current(), nullptr);
    std::vector<std::string> names;
    while (FPath* item = listing->next())
        names.push_back(fullText(item));
    EXPECT_EQ(names, (std::vector<std::string>{"/parts", "/skin.xml"}));

    EXPECT_FALSE(mount("broken.orf", FPath::kFile, true)->isValid());
}

TEST_F(VirtualFileSystem, FolderIteratorHandsOutVirtualPaths) {
    CmOwned<FVFileSystem> vfs = mount("skin", FPath::kFolder, true);
    FPath parts("/parts/buttons", FPath::kFolder);
    CmOwned<FFileIterator> listing(vfs->newIterator(&parts, false));
    ASSERT_TRUE(listing);
    FPath* item = listing->next();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(fullText(item), "/parts/buttons/ok.png");
    EXPECT_EQ(listing->current(), item);
    EXPECT_EQ(listing->next(), nullptr);

    FPath missing("/none", FPath::kFolder);
    EXPECT_EQ(vfs->newIterator(&missing, false), nullptr);
}

TEST_F(VirtualFileSystem, CopyFolderCopiesTheWholeTree) {
    folder.makeFolder("target");
    CmOwned<FVFileSystem> source = mount("skin", FPath::kFolder, true);
    CmOwned<FVFileSystem> target = mount("target", FPath::kFolder, false);
    ProgressRecorder hook;
    FPath root("/", FPath::kFolder);
    EXPECT_FALSE(source->copyFolderTo(&root, target.get(), nullptr)) << "the hook is required";
    ASSERT_TRUE(source->copyFolderTo(&root, target.get(), &hook));
    EXPECT_EQ(TempFolder::contents(folder / "target/skin.xml"), "<skin/>");
    EXPECT_EQ(TempFolder::contents(folder / "target/parts/buttons/ok.png"), "png bytes");
    EXPECT_EQ(hook.starts, hook.finishes);

    CmOwned<FVFileSystem> readOnly = mount("target", FPath::kFolder, true);
    EXPECT_FALSE(source->copyFolderTo(&root, readOnly.get(), &hook));
}

TEST_F(VirtualFileSystem, ClassesAreMadeByName) {
    for (const ClassRecord* record :
         {&FVFileSystem::classRecord, &FVfsHandler::classRecord, &FVFileIterator::classRecord}) {
        CmOwned<CmObject> made(record->createInstance());
        EXPECT_NE(made, nullptr);
    }
    CmOwned<FVFileSystem> vfs = mount("skin", FPath::kFolder, true);
    CmOwned<FVFileSystem> copy(vfs->clone());
    EXPECT_TRUE(copy->isValid());
    EXPECT_FALSE(copy->isWritable());
    EXPECT_EQ(readEntry(*copy, "/skin.xml"), "<skin/>");
}

}  // namespace
