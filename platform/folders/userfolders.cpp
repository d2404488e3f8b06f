// User folders from user-dirs.dirs, lines of the form XDG_MUSIC_DIR="$HOME/Music".
#include "platform/folders/userfolders.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>

namespace plat::folders {

namespace {

// The user-dirs file is a few lines; anything longer is not one.
constexpr std::streamsize kMaxUserDirsBytes = 64 * 1024;

struct FolderNames {
    const char* key;
    const char* fallback;
};

FolderNames namesOf(UserFolder kind) {
    switch (kind) {
        case UserFolder::Music: return {"XDG_MUSIC_DIR", "Music"};
        case UserFolder::Documents: return {"XDG_DOCUMENTS_DIR", "Documents"};
        case UserFolder::Videos: return {"XDG_VIDEOS_DIR", "Videos"};
        case UserFolder::Pictures: return {"XDG_PICTURES_DIR", "Pictures"};
        case UserFolder::Home: break;
    }
    return {nullptr, nullptr};
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string readUserDirs(const std::string& home) {
    std::string config = environment("XDG_CONFIG_HOME");
    if (config.empty() || config.front() != '/') config = home + "/.config";
    std::ifstream file(config + "/user-dirs.dirs", std::ios::binary);
    if (!file) return {};
    std::string text(static_cast<size_t>(kMaxUserDirsBytes), '\0');
    file.read(text.data(), kMaxUserDirsBytes);
    text.resize(static_cast<size_t>(file.gcount()));
    return text;
}

bool isFolder(const std::string& path) {
    struct stat info{};
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ensureFolder(const std::string& path, bool create) {
    if (isFolder(path)) return true;
    return create && mkdir(path.c_str(), 0755) == 0;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> parseUserDirs(std::string_view text, std::string_view key, std::string_view home) {
    std::optional<std::string> found;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = trimmed(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != '=') continue;
        std::string_view value = line.substr(key.size() + 1);
        if (value.size() < 2 || value.front() != '"' || value.back() != '"') continue;
        value = value.substr(1, value.size() - 2);
        if (value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/'))
            found = std::string(home) + std::string(value.substr(5));
        else if (!value.empty() && value.front() == '/')
            found = std::string(value);
    }
    return found;
}

std::optional<std::string> userFolder(UserFolder kind, bool create) {
    const std::string home = environment("HOME");
    if (home.empty() || home.front() != '/') return std::nullopt;
    if (kind == UserFolder::Home) return isFolder(home) ? std::optional(home) : std::nullopt;
    const FolderNames names = namesOf(kind);
    std::string path = parseUserDirs(readUserDirs(home), names.key, home).value_or(home + "/" + names.fallback);
    // A user-dirs entry pointing at the home itself means "not set up".
    if (path == home || path == home + "/") path = home + "/" + names.fallback;
    if (!ensureFolder(path, create)) return std::nullopt;
    return path;
}

}  // namespace plat::folders
