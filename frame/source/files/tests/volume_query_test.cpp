// Volumes: listing, kinds, space, names, and mount events for listeners.
#include "base/cmlinkedlist.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "base/cmowned.h"
#include "files/farchivemanager.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/tests/fakearchive.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

FNFileSystem& disk() {
    return *FNFileSystem::instance();
}

std::string fullPath(const FPath* path) {
    FString text;
    path->getFullPath(text);
    return text.text();
}

std::vector<std::string> volumes(int32 kinds) {
    CmLinkedList list;
    list.setOwnership(CmContainer::kOwned);
    EXPECT_EQ(disk().getVolumes(&list, kinds), 0);
    std::vector<std::string> roots;
    for (int32 i = 0; i < list.size(); ++i)
        roots.push_back(fullPath(static_cast<FPath*>(list.at(i))));
    return roots;
}

TEST(VolumeQuery, TheArchiveFilterListsOnlyMountedArchives) {
    FakeArchiveFileSystem files{{}};
    FakeMountable mountable{"snd", "Library", &files};
    ASSERT_TRUE(FArchiveManager::instance()->mount(&mountable));
    EXPECT_EQ(volumes(FNFileSystem::kArchive), std::vector<std::string>{"snd://Library"});
    const std::vector<std::string> all = volumes(FNFileSystem::kAllVolumes);
    EXPECT_EQ(all.front(), "snd://Library");
    const std::vector<std::string> disks = volumes(FNFileSystem::kHardDisk);
    EXPECT_EQ(std::count(disks.begin(), disks.end(), "snd://Library"), 0);
    EXPECT_EQ(all.size(), 1 + disks.size() + volumes(FNFileSystem::kRemovable | FNFileSystem::kNetwork).size());
    FArchiveManager::instance()->unmount(&mountable);
}

TEST(VolumeQuery, AMissingFilesVolumeIsItsFolders) {
    ScratchFolder temp;
    FNPath missing((temp / "not-yet.wav").c_str(), FPath::kFile);
    int64 freeBytes = -1, totalBytes = -1;
    EXPECT_TRUE(disk().getVolumeSpace(&missing, &freeBytes, &totalBytes));
    EXPECT_GT(totalBytes, 0);
    EXPECT_GE(freeBytes, 0);
    EXPECT_NE(disk().getVolumeKind(&missing), 0);
    CmOwned<FPath> root(disk().getVolumeRoot(&missing));
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->isFolder());
    Orvanta::String name;
    EXPECT_TRUE(disk().getVolumeName(&missing, name));
    EXPECT_FALSE(name.isEmpty());
    EXPECT_EQ(fullPath(&missing), temp.path()) << "a missing item's path moves to its folder";
}

TEST(VolumeQuery, FailedSpaceQueriesReportNoFreeSpace) {
    FPath plain("/tmp/x", FPath::kFile);
    int64 freeBytes = -1, totalBytes = -1;
    EXPECT_FALSE(disk().getVolumeSpace(&plain, &freeBytes, &totalBytes));
    EXPECT_EQ(freeBytes, 0);
    EXPECT_EQ(totalBytes, 0);
    EXPECT_EQ(getVolumeSerialNumber(&plain), 0);
    EXPECT_STREQ(disk().getVolumeKindName(FNFileSystem::kNetwork), "Network Drive");
    EXPECT_EQ(disk().getVolumeKindName(FNFileSystem::kArchive), nullptr);
}

class VolumeListener : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(VolumeListener, CmObject)

public:
    VolumeListener() = default;
    int32 receiveMessage(FMessage* message) override {
        CmObject* root = message->getCmObject("kRootPath");
        heard.push_back(std::string(message->getMessageId()) + " " +
                        (root ? fullPath(static_cast<FPath*>(root)) : std::string("(none)")));
        return 1;
    }
    std::vector<std::string> heard;
};

TEST(VolumeQuery, MountEventsReachEveryListenerOnTheMainLoop) {
    VolumeListener first, second;
    disk().addListener(&first);
    disk().addListener(&second);
    EXPECT_TRUE(disk().isWatchingVolumes());

    FMessage fromWatcher("VolMount");
    fromWatcher.putObject("kRootPath", new FNPath("/media/stick", FPath::kFolder), FMessage::kTakeOver);
    EXPECT_EQ(disk().receiveMessage(&fromWatcher), 1);
    EXPECT_TRUE(disk().notifyVolumeEvent("VolUnmount", nullptr));
    EXPECT_FALSE(disk().notifyVolumeEvent("VolEject", nullptr));
    FMessenger::instance()->dispatchPostedMessages();
    const std::vector<std::string> expected{"VolMount /media/stick", "VolUnmount (none)"};
    EXPECT_EQ(first.heard, expected);
    EXPECT_EQ(second.heard, expected);

    disk().removeListener(&first);
    disk().removeListener(&second);
    EXPECT_FALSE(disk().isWatchingVolumes());
}

}  // namespace
