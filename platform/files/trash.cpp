#include "platform/files/trash.h"

#include "platform/files/uripath.h"

#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

namespace plat::files {
namespace {

// Room for ".trashinfo" and a counter within the file system's name limit.
constexpr size_t kMaxTrashName = 200;

std::string join(const std::string& folder, const std::string& name) {
    return folder == "/" ? "/" + name : folder + "/" + name;
}

std::string homeTrashFolder() {
    const char* data = getenv("XDG_DATA_HOME");
    if (data && data[0] == '/') return join(data, "Trash");
    const char* home = getenv("HOME");
    return home && home[0] == '/' ? join(home, ".local/share/Trash") : std::string();
}

// A real folder (not a link) that this user owns.
bool isOwnFolder(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid();
}

bool makeFolderChain(const std::string& path) {
    for (size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
        if (slash == std::string::npos) return true;
    }
}

// A trash folder able to take items from the given device.
bool prepareTrash(const std::string& trash, dev_t device) {
    struct stat info;
    return !trash.empty() && makeFolderChain(join(trash, "files")) && makeFolderChain(join(trash, "info")) &&
           isOwnFolder(join(trash, "files")) && isOwnFolder(join(trash, "info")) && stat(trash.c_str(), &info) == 0 &&
           info.st_dev == device;
}

// The top folder of the volume holding folder: the highest folder above it on
// the same device.
std::string topFolderOf(std::string folder, dev_t device) {
    while (folder != "/") {
        const size_t slash = folder.rfind('/');
        const std::string parent = slash == 0 ? std::string("/") : folder.substr(0, slash);
        struct stat info;
        if (stat(parent.c_str(), &info) != 0 || info.st_dev != device) break;
        folder = parent;
    }
    return folder;
}

std::string cutAtCharacter(const std::string& name, size_t limit) {
    if (name.size() <= limit) return name;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

std::string deletionDate() {
    const time_t now = time(nullptr);
    struct tm local;
    char text[32];
    localtime_r(&now, &local);
    strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += size_t(written);
    }
    return true;
}

// Claims a name in the trash by making its info file exclusively; the files/
// entry of that name must be free too. Empty when no name could be claimed.
std::string claimTrashName(const std::string& trash, const std::string& name, const std::string& info) {
    const std::string base = cutAtCharacter(name, kMaxTrashName);
    for (int counter = 1; counter < 10000; ++counter) {
        const std::string candidate = counter == 1 ? base : base + "." + std::to_string(counter);
        const std::string infoPath = join(trash, "info/" + candidate + ".trashinfo");
        struct stat existing;
        if (lstat(join(trash, "files/" + candidate).c_str(), &existing) == 0) continue;
        const int fd = open(infoPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) return std::string();
        const bool written = writeAll(fd, info);
        if (close(fd) != 0 || !written) {
            unlink(infoPath.c_str());
            return std::string();
        }
        return candidate;
    }
    return std::string();
}

struct Item {
    std::string folder;  // absolute, without links
    std::string name;
    struct stat status;
};

bool locate(const std::string& path, Item& item) {
    const size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return false;
    const std::string trimmed = path.substr(0, end + 1);
    const size_t slash = trimmed.rfind('/');
    item.name = slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : trimmed.substr(0, slash);
    char resolved[PATH_MAX];
    if (item.name == "." || item.name == ".." || !realpath(folder.c_str(), resolved)) return false;
    item.folder = resolved;
    return lstat(join(item.folder, item.name).c_str(), &item.status) == 0;
}

}  // namespace

std::string volumeTrashFolder(const std::string& topFolder) {
    const std::string uid = std::to_string(getuid());
    const std::string shared = join(topFolder, ".Trash");
    struct stat info;
    if (lstat(shared.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX)) {
        const std::string own = join(shared, uid);
        if ((mkdir(own.c_str(), 0700) == 0 || errno == EEXIST) && isOwnFolder(own)) return own;
    }
    const std::string own = join(topFolder, ".Trash-" + uid);
    if ((mkdir(own.c_str(), 0700) == 0 || errno == EEXIST) && isOwnFolder(own)) return own;
    return std::string();
}

bool moveToTrash(const std::string& path, std::string* trashedAs) {
    Item item;
    if (!locate(path, item)) return false;
    const std::string source = join(item.folder, item.name);
    std::string trash = homeTrashFolder();
    std::string recorded = source;
    if (!prepareTrash(trash, item.status.st_dev)) {
        const std::string top = topFolderOf(item.folder, item.status.st_dev);
        trash = volumeTrashFolder(top);
        recorded = top == "/" ? source.substr(1) : source.substr(top.size() + 1);
        if (!prepareTrash(trash, item.status.st_dev)) return false;
    }
    const std::string info =
        "[Trash Info]\nPath=" + escapeUriPath(recorded) + "\nDeletionDate=" + deletionDate() + "\n";
    const std::string name = claimTrashName(trash, item.name, info);
    if (name.empty()) return false;
    const std::string destination = join(trash, "files/" + name);
    if (renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, destination.c_str(), RENAME_NOREPLACE) != 0) {
        unlink(join(trash, "info/" + name + ".trashinfo").c_str());
        return false;
    }
    if (trashedAs) *trashedAs = destination;
    return true;
}

}  // namespace plat::files
