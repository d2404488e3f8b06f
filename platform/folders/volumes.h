// The volumes a user would call disks: the mounts of /proc/self/mountinfo
// without the kernel's pseudo file systems and the system's own bind mounts,
// each with its kind, its name and its free space.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat::folders {

// The kinds as bits, so that callers can filter with a union of them.
enum VolumeKind : int32_t {
    kHardDisk = 2,
    kRemovable = 4,
    kNetwork = 32,
};

struct Volume {
    std::string root;  // the mount point, absolute, without a trailing '/' (except "/")
    std::string name;  // the file system's label when there is one, else the mount point's last part
    std::string source;  // what is mounted: a device, "server:/share", ...
    std::string fsType;
    dev_t device = 0;  // the st_dev of every item on the volume
    VolumeKind kind = kHardDisk;
};

// Tells whether the block device with this number is on removable media.
using RemovableTest = std::function<bool(dev_t device)>;

// [any-thread] Every mount of a mountinfo text, in mount order; a stacked mount
// replaces the one it hides. Lines that cannot be parsed are skipped.
std::vector<Volume> parseMountInfo(std::string_view text, const RemovableTest& removable);

// [any-thread] False for the kernel's pseudo file systems, memory file systems
// outside the removable-media folders, and mounts in the system's own folders.
bool isUserVolume(const Volume& volume);

// [any-thread] The user volumes mounted now, in mount order.
std::vector<Volume> volumes();

// [any-thread] The mount holding the item (or, when it does not exist, the
// nearest folder above it that does), whether or not it is a user volume.
std::optional<Volume> volumeOf(const std::string& path);

// [any-thread] Bytes free for the user and the volume's size; both 0 and false
// when the volume cannot be asked.
bool volumeSpace(const std::string& path, uint64_t& freeBytes, uint64_t& totalBytes);

}  // namespace plat::folders
