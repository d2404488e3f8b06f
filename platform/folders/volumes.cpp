// Volumes from /proc/self/mountinfo, kinds from the file-system type and
// /sys/dev/block, labels from /dev/disk/by-label, space from statvfs.
#include "platform/folders/volumes.h"

#include <dirent.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace plat::folders {
namespace {

constexpr std::array kPseudoTypes = {
    "autofs",   "binfmt_misc",     "bpf",         "cgroup",    "cgroup2",   "configfs", "debugfs", "devpts", "devtmpfs",
    "efivarfs", "fuse.gvfsd-fuse", "fuse.portal", "fusectl",   "hugetlbfs", "mqueue",   "nsfs",    "proc",   "pstore",
    "ramfs",    "rpc_pipefs",      "securityfs",  "selinuxfs", "sysfs",     "tracefs",
};
constexpr std::array kNetworkTypes = {
    "afs",       "ceph",  "cifs", "davfs", "fuse.rclone", "fuse.s3fs", "fuse.sshfs",
    "glusterfs", "ncpfs", "nfs",  "nfs4",  "smb3",        "smbfs",     "sshfs",
};
constexpr std::array kDiscTypes = {"iso9660", "udf"};
constexpr std::array kSystemFolders = {"/boot", "/dev", "/etc", "/proc", "/run", "/snap", "/sys", "/usr", "/var"};
constexpr std::array kMediaFolders = {"/media", "/run/media"};

template <size_t N>
bool contains(const std::array<const char*, N>& list, std::string_view value) {
    for (const char* entry : list)
        if (value == entry) return true;
    return false;
}

// path is folder itself or lies below it.
bool isAtOrBelow(std::string_view path, std::string_view folder) {
    if (folder == "/") return true;
    return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

template <size_t N>
bool isAtOrBelowAny(std::string_view path, const std::array<const char*, N>& folders) {
    for (const char* folder : folders)
        if (isAtOrBelow(path, folder)) return true;
    return false;
}

// mountinfo escapes space, tab, newline and backslash as three octal digits.
std::string unescapeOctal(std::string_view text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool escape = text[i] == '\\' && i + 3 < text.size() &&
                            text.substr(i + 1, 3).find_first_not_of("01234567") == std::string_view::npos;
        if (escape) {
            result += char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) fields.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return fields;
}

bool parseDevice(std::string_view text, dev_t& device) {
    unsigned major = 0, minor = 0;
    std::string copy(text);
    char extra = 0;
    if (sscanf(copy.c_str(), "%u:%u%c", &major, &minor, &extra) != 2) return false;
    device = makedev(major, minor);
    return true;
}

std::string lastComponent(const std::string& root) {
    if (root == "/") return root;
    return root.substr(root.rfind('/') + 1);
}

VolumeKind kindOf(const Volume& volume, const RemovableTest& removable) {
    if (contains(kNetworkTypes, volume.fsType) || volume.source.starts_with("//")) return kNetwork;
    if (contains(kDiscTypes, volume.fsType) || (removable && removable(volume.device))) return kRemovable;
    return kHardDisk;
}

// id parent major:minor root mount-point options [optional...] - type source super-options
std::optional<Volume> parseLine(std::string_view line, const RemovableTest& removable) {
    const std::vector<std::string_view> fields = splitFields(line);
    size_t separator = 6;
    while (separator < fields.size() && fields[separator] != "-")
        ++separator;
    if (fields.size() < 7 || separator + 2 >= fields.size()) return std::nullopt;
    Volume volume;
    if (!parseDevice(fields[2], volume.device)) return std::nullopt;
    volume.root = unescapeOctal(fields[4]);
    if (volume.root.empty() || volume.root.front() != '/') return std::nullopt;
    volume.fsType = unescapeOctal(fields[separator + 1]);
    volume.source = unescapeOctal(fields[separator + 2]);
    volume.name = lastComponent(volume.root);
    volume.kind = kindOf(volume, removable);
    return volume;
}

bool readFirstChar(const std::string& file, char& c) {
    std::ifstream in(file);
    return bool(in.get(c));
}

// A partition's removable flag is kept by the disk that holds it.
bool isRemovableDevice(dev_t device) {
    char resolved[PATH_MAX];
    const std::string link = "/sys/dev/block/" + std::to_string(major(device)) + ":" + std::to_string(minor(device));
    if (!realpath(link.c_str(), resolved)) return false;
    std::string folder = resolved;
    struct stat info;
    if (stat((folder + "/partition").c_str(), &info) == 0) folder = folder.substr(0, folder.rfind('/'));
    char flag = 0;
    return readFirstChar(folder + "/removable", flag) && flag == '1';
}

// by-label names escape unsafe bytes as \xHH.
std::string unescapeHex(const std::string& text) {
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned value = 0;
        if (text.compare(i, 2, "\\x") == 0 && i + 4 <= text.size() &&
            sscanf(text.substr(i + 2, 2).c_str(), "%2x", &value) == 1) {
            result += char(value);
            i += 3;
        } else {
            result += text[i];
        }
    }
    return result;
}

void applyLabels(std::vector<Volume>& list) {
    const std::string folder = "/dev/disk/by-label";
    DIR* dir = opendir(folder.c_str());
    if (!dir) return;
    while (dirent* entry = readdir(dir)) {
        struct stat info;
        if (entry->d_name[0] == '.' || stat((folder + "/" + entry->d_name).c_str(), &info) != 0 ||
            !S_ISBLK(info.st_mode))
            continue;
        for (Volume& volume : list)
            if (volume.device == info.st_rdev) volume.name = unescapeHex(entry->d_name);
    }
    closedir(dir);
}

std::string readMountInfo() {
    std::ifstream in("/proc/self/mountinfo");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The nearest item at or above path that exists, made absolute and free of links.
std::string existingAncestor(std::string path) {
    char resolved[PATH_MAX];
    for (;;) {
        if (realpath(path.c_str(), resolved)) return resolved;
        const size_t end = path.find_last_not_of('/');
        if (end == std::string::npos || path == ".") return std::string();
        const size_t slash = path.rfind('/', end);
        path = slash == std::string::npos ? std::string(".") : path.substr(0, slash == 0 ? 1 : slash);
    }
}

}  // namespace

std::vector<Volume> parseMountInfo(std::string_view text, const RemovableTest& removable) {
    std::vector<Volume> list;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        if (std::optional<Volume> volume = parseLine(text.substr(start, end - start), removable)) {
            std::erase_if(list, [&](const Volume& earlier) { return earlier.root == volume->root; });
            list.push_back(std::move(*volume));
        }
        start = end + 1;
    }
    return list;
}

bool isUserVolume(const Volume& volume) {
    if (contains(kPseudoTypes, volume.fsType)) return false;
    const bool inMediaFolder = isAtOrBelowAny(volume.root, kMediaFolders);
    if (volume.fsType == "tmpfs" && !inMediaFolder) return false;
    return inMediaFolder || !isAtOrBelowAny(volume.root, kSystemFolders);
}

std::vector<Volume> volumes() {
    std::vector<Volume> list = parseMountInfo(readMountInfo(), isRemovableDevice);
    std::erase_if(list, [](const Volume& volume) { return !isUserVolume(volume); });
    applyLabels(list);
    return list;
}

std::optional<Volume> volumeOf(const std::string& path) {
    const std::string item = existingAncestor(path);
    if (item.empty()) return std::nullopt;
    std::optional<Volume> best;
    for (Volume& volume : parseMountInfo(readMountInfo(), isRemovableDevice))
        if (isAtOrBelow(item, volume.root) && (!best || volume.root.size() >= best->root.size()))
            best = std::move(volume);
    if (best) {
        std::vector<Volume> one{*best};
        applyLabels(one);
        best = std::move(one.front());
    }
    return best;
}

bool volumeSpace(const std::string& path, uint64_t& freeBytes, uint64_t& totalBytes) {
    freeBytes = totalBytes = 0;
    const std::string item = existingAncestor(path);
    struct statvfs info;
    if (item.empty() || statvfs(item.c_str(), &info) != 0) return false;
    freeBytes = uint64_t(info.f_bavail) * info.f_frsize;
    totalBytes = uint64_t(info.f_blocks) * info.f_frsize;
    return true;
}

}  // namespace plat::folders
