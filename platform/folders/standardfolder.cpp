// Standard folders from the XDG base directories, the user's temporary folder
// and /proc/self/exe.
#include "platform/folders/standardfolder.h"

#include <limits.h>
#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace plat::folders {
namespace {

std::mutex versionLock;
std::string settingsVersion;

std::string withoutTrailingSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The XDG rules ignore relative values.
std::string absoluteVariable(const char* name)
{
    const char* value = getenv(name);
    return value && value[0] == '/' ? withoutTrailingSlash(value) : std::string();
}

std::string homeFolder()
{
    std::string home = absoluteVariable("HOME");
    if (!home.empty())
        return home;
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(size > 0 ? size : 16384));
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return std::string();
    return found->pw_dir[0] == '/' ? withoutTrailingSlash(found->pw_dir) : std::string();
}

std::string preferencesFolder()
{
    std::string version;
    {
        std::lock_guard<std::mutex> guard(versionLock);
        version = settingsVersion;
    }
    std::string config = absoluteVariable("XDG_CONFIG_HOME");
    if (config.empty()) {
        std::string home = homeFolder();
        if (home.empty())
            return std::string();
        config = home + "/.config";
    }
    return version.empty() ? std::string() : config + "/Lumora/" + version;
}

// A real folder (not a link) that only we can enter.
bool isPrivateFolder(const std::string& path)
{
    struct stat info;
    return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == geteuid() &&
           (info.st_mode & 0777) == 0700;
}

std::string privateFolderIn(const std::string& parent, const std::string& name)
{
    if (parent.empty())
        return std::string();
    std::string path = parent + "/" + name;
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return std::string();
    return isPrivateFolder(path) ? path : std::string();
}

// A shared temporary folder lets other users plant folders or links under a
// predictable name, so a name we do not own is never used.
std::string makeTemporaryItemsFolder()
{
    std::string temporary = absoluteVariable("TMPDIR");
    if (temporary.empty())
        temporary = "/tmp";
    const std::string userName = "Lumora-" + std::to_string(geteuid());
    for (const std::string& folder : {privateFolderIn(absoluteVariable("XDG_RUNTIME_DIR"), "Lumora"),
                                      privateFolderIn(temporary, userName)}) {
        if (!folder.empty())
            return folder;
    }
    std::string pattern = temporary + "/" + userName + "-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

std::string temporaryItemsFolder()
{
    static const std::string folder = makeTemporaryItemsFolder();
    return folder;
}

std::string programFolder()
{
    char path[PATH_MAX];
    ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || size_t(length) >= sizeof path)
        return std::string();
    std::string executable(path, size_t(length));
    size_t slash = executable.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return slash == 0 ? std::string("/") : executable.substr(0, slash);
}

}  // namespace

void setSettingsVersion(std::string_view version)
{
    std::lock_guard<std::mutex> guard(versionLock);
    settingsVersion.assign(version);
}

std::string standardFolder(int32_t code)
{
    switch (code) {
    case kPreferencesFolder:
        return preferencesFolder();
    case kTemporaryItemsFolder:
        return temporaryItemsFolder();
    case kProgramFolder:
        return programFolder();
    default:
        return std::string();
    }
}

}  // namespace plat::folders
