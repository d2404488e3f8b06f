// Mounted archives reached through "scheme://NAME/..." paths.
#include "base/cmlinkedlist.h"
#include "files/farchivemanager.h"
#include "files/fnpath.h"
#include "files/tests/fakearchive.h"

#include <gtest/gtest.h>

namespace {

std::string fullPath(const FPath* path) {
    FString text;
    path->getFullPath(text);
    return text.text();
}

class ArchiveMount : public ::testing::Test {
protected:
    void TearDown() override {
        manager().unmount(&sounds);
        manager().unmount(&other);
    }
    static FArchiveManager& manager() { return *FArchiveManager::instance(); }

    FakeArchiveFileSystem soundFiles{
        {{"/folder/a.wav", FPath::kFile}, {"/folder/inner", FPath::kFolder}, {"/top.wav", FPath::kFile}}};
    FakeArchiveFileSystem otherFiles{{}};
    FakeMountable sounds{"snd", "sounds", &soundFiles};
    FakeMountable other{"snd", "SoUnDs", &otherFiles};
};

TEST_F(ArchiveMount, EveryCaseOfTheNameReachesOneFileSystemWithTheSameInnerPath) {
    ASSERT_TRUE(manager().mount(&sounds));
    for (const char* text : {"snd://SOUNDS/a/b.wav", "snd://sounds/a/b.wav", "snd://Sounds/a/b.wav"}) {
        FNPath path(text, FPath::kFile);
        EXPECT_TRUE(manager().isInsideArchive(&path)) << text;
        EXPECT_EQ(manager().getFileSystem(&path), &soundFiles) << text;
        FPath* inner = manager().translatePath(&path);
        ASSERT_NE(inner, nullptr) << text;
        EXPECT_EQ(fullPath(inner), "/a/b.wav");
        EXPECT_TRUE(inner->isFile());
        inner->release();
    }
    EXPECT_TRUE(manager().isMounted("Sounds"));
    EXPECT_TRUE(manager().isMountedText("snd://sounds/x"));
}

TEST_F(ArchiveMount, TheMountRootTranslatesToTheInnerRoot) {
    ASSERT_TRUE(manager().mount(&sounds));
    FNPath root("snd://SOUNDS", FPath::kFolder);
    EXPECT_TRUE(manager().isInsideArchive(&root));
    FPath* inner = manager().translatePath(&root);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(fullPath(inner), "/");
    EXPECT_TRUE(inner->isFolder());
    inner->release();
}

TEST_F(ArchiveMount, MountRootTexts) {
    struct Case {
        const char* text;
        bool root;
    };
    const Case cases[] = {
        {"snd://SOUNDS", true}, {"snd://SOUNDS/", true}, {"snd://SOUNDS/x", false}, {"snd://", false},
        {"snd:///", true},      {"://SOUNDS", false},    {"/plain/folder", false},  {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FArchiveManager::isMountRootText(c.text), c.root) << c.text;
}

TEST_F(ArchiveMount, MountNamesSchemesAndRootsOfTexts) {
    struct Case {
        const char* text;
        bool found;
        const char* name;
    };
    const Case cases[] = {
        {"snd://sounds/a/b.wav", true, "SOUNDS"},
        {"snd://Take", true, "TAKE"},
        {"snd:///a", true, ""},
        {"snd://", false, ""},
        {"://x/y", false, ""},
        {"/no/scheme", false, ""},
    };
    for (const Case& c : cases) {
        FString name;
        EXPECT_EQ(FArchiveManager::mountNameOfText(c.text, name), c.found) << c.text;
        if (c.found) {
            EXPECT_STREQ(name.text(), c.name) << c.text;
        }
    }
    FNPath path("snd://sounds/a/b.wav", FPath::kFile);
    FString scheme, root;
    EXPECT_TRUE(FArchiveManager::getScheme(&path, scheme));
    EXPECT_STREQ(scheme.text(), "snd");
    EXPECT_TRUE(FArchiveManager::getMountRoot(&path, root));
    EXPECT_STREQ(root.text(), "snd://SOUNDS");
}

TEST_F(ArchiveMount, ASecondArchiveOfTheSameNameInAnyCaseIsRefusedAndUnmounted) {
    ASSERT_TRUE(manager().mount(&sounds));
    EXPECT_FALSE(manager().mount(&other));
    EXPECT_EQ(other.unmounts, 1);
    EXPECT_EQ(other.references, 1);
    FNPath path("snd://sounds/a.wav", FPath::kFile);
    EXPECT_EQ(manager().getFileSystem(&path), &soundFiles);
}

TEST_F(ArchiveMount, FailedAndNamelessMountsAreRefused) {
    FakeMountable failing{"snd", "fails", &otherFiles, false};
    FakeMountable nameless{"snd", "", &otherFiles};
    EXPECT_FALSE(manager().mount(&failing));
    EXPECT_FALSE(manager().mount(&nameless));
    EXPECT_FALSE(manager().isMounted("fails"));
    EXPECT_EQ(failing.unmounts, 0);
    EXPECT_EQ(nameless.unmounts, 1);
    EXPECT_FALSE(manager().mount(nullptr));
}

TEST_F(ArchiveMount, UnmountingLetsGoOfTheArchive) {
    ASSERT_TRUE(manager().mount(&sounds));
    EXPECT_EQ(sounds.references, 2);
    EXPECT_TRUE(manager().unmount(&sounds));
    EXPECT_EQ(sounds.unmounts, 1);
    EXPECT_EQ(sounds.references, 1);
    EXPECT_FALSE(manager().unmount(&sounds));
    FNPath path("snd://SOUNDS/a.wav", FPath::kFile);
    EXPECT_FALSE(manager().isInsideArchive(&path));
}

TEST_F(ArchiveMount, PathsOutsideArchivesFindNothing) {
    ASSERT_TRUE(manager().mount(&sounds));
    for (const char* text : {"/home/user/a.wav", "://SOUNDS/a.wav", "snd://", "snd:///a.wav", "other://NOPE/a"}) {
        FNPath path(text, FPath::kFile);
        EXPECT_FALSE(manager().isInsideArchive(&path)) << text;
        EXPECT_EQ(manager().getFileSystem(&path), nullptr) << text;
        EXPECT_EQ(manager().newIterator(&path), nullptr) << text;
    }
    EXPECT_EQ(manager().getFileSystem(nullptr), nullptr);
}

TEST_F(ArchiveMount, ListingHandsOutEntriesUnderTheMountRoot) {
    ASSERT_TRUE(manager().mount(&sounds));
    FNPath folder("snd://sounds/folder", FPath::kFolder);
    FFileIterator* iterator = manager().newIterator(&folder);
    ASSERT_NE(iterator, nullptr);
    EXPECT_EQ(soundFiles.asked.back(), "/folder");
    std::vector<std::string> listed;
    while (FPath* item = iterator->next())
        listed.push_back(fullPath(item) + (item->isFolder() ? " (folder)" : ""));
    EXPECT_EQ(listed, (std::vector<std::string>{"snd://SOUNDS/folder/a.wav", "snd://SOUNDS/folder/inner (folder)"}));
    EXPECT_EQ(iterator->current(), nullptr);
    iterator->reset();
    ASSERT_NE(iterator->current(), nullptr);
    EXPECT_EQ(fullPath(iterator->current()), "snd://SOUNDS/folder/a.wav");

    FFileIterator* copy = iterator->clone();
    iterator->release();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->next(), nullptr);
    copy->release();
}

TEST_F(ArchiveMount, RootsAreListedAndMadeByName) {
    ASSERT_TRUE(manager().mount(&sounds));
    CmLinkedList roots;
    roots.setOwnership(CmContainer::kOwned);
    manager().listRoots(&roots);
    ASSERT_EQ(roots.size(), 1);
    EXPECT_EQ(fullPath(static_cast<FPath*>(roots.at(0))), "snd://sounds");
    EXPECT_TRUE(static_cast<FPath*>(roots.at(0))->isFolder());

    FNPath* root = manager().makeRootPath("SOUNDS");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(fullPath(root), "snd://sounds");
    root->release();
    EXPECT_EQ(manager().makeRootPath("missing"), nullptr);
}

}  // namespace
