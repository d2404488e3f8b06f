#include "platform/folders/volumes.h"
#include "platform/folders/volumewatcher.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

using plat::folders::Volume;

std::vector<Volume> parse(std::string_view text, dev_t removableDevice = makedev(0, 0)) {
    return plat::folders::parseMountInfo(text, [=](dev_t device) { return device == removableDevice; });
}

TEST(VolumeList, ParsesMountPointsTypesAndSources) {
    const auto list = parse(
        "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "40 28 8:17 / /media/user/My\\040Stick rw shared:5 master:2 - vfat /dev/sdb1 rw\n"
        "41 28 0:50 / /mnt/share rw - nfs4 server:/export rw\n"
        "42 28 11:0 / /media/cd ro - iso9660 /dev/sr0 ro\n");
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].root, "/");
    EXPECT_EQ(list[0].name, "/");
    EXPECT_EQ(list[0].device, makedev(254, 0));
    EXPECT_EQ(list[0].kind, plat::folders::kHardDisk);
    EXPECT_EQ(list[1].root, "/media/user/My Stick");
    EXPECT_EQ(list[1].name, "My Stick");
    EXPECT_EQ(list[1].fsType, "vfat");
    EXPECT_EQ(list[1].source, "/dev/sdb1");
    EXPECT_EQ(list[2].kind, plat::folders::kNetwork);
    EXPECT_EQ(list[3].kind, plat::folders::kRemovable);
}

TEST(VolumeList, RemovableDevicesAreAskedByNumber) {
    const auto list = parse("40 28 8:17 / /media/stick rw - vfat /dev/sdb1 rw\n", makedev(8, 17));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].kind, plat::folders::kRemovable);
}

TEST(VolumeList, AStackedMountHidesTheOneBelowAndBrokenLinesAreSkipped) {
    const auto list = parse(
        "28 1 254:0 / / rw - ext4 /dev/vda rw\n"
        "garbage\n"
        "30 28 8:1 / /data rw - ext4 /dev/sda1 rw\n"
        "31 28 8:2 / /data rw - xfs /dev/sda2 rw\n"
        "32 28 nonsense / /other rw - ext4 /dev/sdc rw\n"
        "33 28 8:3 / /missing-separator rw ext4 /dev/sdd rw\n");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].root, "/data");
    EXPECT_EQ(list[1].fsType, "xfs");
}

TEST(VolumeList, OnlyUserVolumesAreListed) {
    struct Case {
        const char* root;
        const char* type;
        bool user;
    };
    const Case cases[] = {
        {"/", "ext4", true},
        {"/", "overlay", true},
        {"/home", "btrfs", true},
        {"/media/u/stick", "vfat", true},
        {"/run/media/u/disk", "tmpfs", true},
        {"/mnt/backup", "xfs", true},
        {"/proc", "proc", false},
        {"/sys/fs/cgroup", "cgroup2", false},
        {"/dev/shm", "tmpfs", false},
        {"/tmp", "tmpfs", false},
        {"/run/user/1000", "tmpfs", false},
        {"/boot/efi", "vfat", false},
        {"/snap/core/1", "squashfs", false},
        {"/etc/hosts", "ext4", false},
        {"/media/u/x", "fusectl", false},
    };
    for (const Case& c : cases) {
        Volume volume;
        volume.root = c.root;
        volume.fsType = c.type;
        EXPECT_EQ(plat::folders::isUserVolume(volume), c.user) << c.root << " " << c.type;
    }
}

TEST(VolumeList, TheVolumeOfAMissingItemIsThatOfItsFolder) {
    ScratchFolder scratch;
    ASSERT_TRUE(scratch.valid());
    const auto volume = plat::folders::volumeOf(scratch / "not/yet/there.wav");
    ASSERT_TRUE(volume.has_value());
    struct stat info;
    ASSERT_EQ(stat(scratch.path().c_str(), &info), 0);
    EXPECT_EQ(scratch.path().rfind(volume->root == "/" ? "/" : volume->root + "/", 0), 0u);

    uint64_t freeBytes = 0, totalBytes = 0;
    EXPECT_TRUE(plat::folders::volumeSpace(scratch / "not/yet/there.wav", freeBytes, totalBytes));
    EXPECT_GT(totalBytes, 0u);
    EXPECT_LE(freeBytes, totalBytes);
}

TEST(VolumeList, SpaceOfAnUnreachablePathIsZero) {
    uint64_t freeBytes = 1, totalBytes = 1;
    EXPECT_FALSE(plat::folders::volumeSpace("", freeBytes, totalBytes));
    EXPECT_EQ(freeBytes, 0u);
    EXPECT_EQ(totalBytes, 0u);
}

TEST(VolumeWatch, ChangesListUnmountsThenMounts) {
    const auto before = parse("1 0 8:1 / / rw - ext4 a rw\n2 1 8:2 / /media/old rw - vfat b rw\n");
    const auto after = parse("1 0 8:1 / / rw - ext4 a rw\n3 1 8:3 / /media/new rw - vfat c rw\n");
    const auto changes = plat::folders::volumeChanges(before, after);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_FALSE(changes[0].mounted);
    EXPECT_EQ(changes[0].volume.root, "/media/old");
    EXPECT_TRUE(changes[1].mounted);
    EXPECT_EQ(changes[1].volume.root, "/media/new");
    EXPECT_TRUE(plat::folders::volumeChanges(after, after).empty());
}

TEST(VolumeWatch, StartsOnceAndStopsPromptly) {
    plat::folders::VolumeWatcher watcher;
    int calls = 0;
    ASSERT_TRUE(watcher.start([&](const plat::folders::VolumeChange&) { ++calls; }));
    EXPECT_TRUE(watcher.isRunning());
    EXPECT_FALSE(watcher.start([](const plat::folders::VolumeChange&) {}));
    watcher.stop();
    EXPECT_FALSE(watcher.isRunning());
    EXPECT_EQ(calls, 0);
}

}  // namespace
