#include "platform/files/links.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace plat::files {
namespace {

// The kernel's own limit on links followed in one lookup.
constexpr int kMaxLinks = 40;

std::optional<std::string> readLink(const std::string& path) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0) return std::nullopt;
        if (size_t(length) < buffer.size()) return std::string(buffer.data(), size_t(length));
        buffer.resize(buffer.size() * 2);
    }
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) return std::string();
    return path.substr(0, slash + 1);
}

}  // namespace

bool makeLink(const std::string& target, const std::string& at) {
    return !target.empty() && !at.empty() && symlink(target.c_str(), at.c_str()) == 0;
}

bool isLink(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::optional<std::string> resolveLink(const std::string& path) {
    if (!isLink(path)) return std::nullopt;
    std::string current = path;
    for (int hops = 0; hops < kMaxLinks && isLink(current); ++hops) {
        std::optional<std::string> target = readLink(current);
        if (!target || target->empty()) return std::nullopt;
        current = target->front() == '/' ? *target : folderOf(current) + *target;
    }
    struct stat info;
    if (lstat(current.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) return std::nullopt;
    return current;
}

}  // namespace plat::files
