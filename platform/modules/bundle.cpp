// Bundles and shared libraries over the dynamic loader (dlopen), with the
// ownership check that keeps code planted by other users out.
#include "platform/modules/bundle.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace plat::modules {

namespace {

constexpr std::string_view kBundleExtension = ".bundle";
constexpr std::string_view kCodeFolder = "/Contents/x86_64-linux/";

bool isTrustedEntry(const struct stat& info)
{
    const bool ownerOk = info.st_uid == 0 || info.st_uid == getuid();
    const bool othersWrite = (info.st_mode & S_IWOTH) != 0;
    const bool sticky = S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0;
    return ownerOk && (!othersWrite || sticky);
}

std::string folderOf(const std::string& file)
{
    const size_t slash = file.rfind('/');
    if (slash == std::string::npos) return std::string();
    return slash == 0 ? std::string("/") : file.substr(0, slash);
}

}  // namespace

Library::~Library()
{
    dlclose(handle);
}

std::unique_ptr<Library> Library::open(const std::string& path)
{
    if (path.empty() || access(path.c_str(), F_OK) != 0) return nullptr;
    if (!isTrustedLocation(path)) {
        fprintf(stderr, "lumora: refused to load %s: it or a folder above it may be changed by other users\n",
                path.c_str());
        return nullptr;
    }
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    return std::unique_ptr<Library>(new Library(handle, path));
}

void* Library::symbol(const char* name) const
{
    return name ? dlsym(handle, name) : nullptr;
}

std::shared_ptr<Bundle> Bundle::open(const std::string& folder)
{
    std::error_code error;
    if (folder.empty() || !std::filesystem::is_directory(folder, error)) return nullptr;
    return std::shared_ptr<Bundle>(new Bundle(folder));
}

bool Bundle::loadCode()
{
    if (code) return true;
    code = Library::open(bundleExecutable(root));
    if (code) fprintf(stderr, "lumora: loaded plug-in module %s\n", code->path().c_str());
    return code != nullptr;
}

void* Bundle::symbol(const char* name) const
{
    return code ? code->symbol(name) : nullptr;
}

std::string bundleExecutable(std::string_view folder)
{
    while (folder.size() > 1 && folder.ends_with('/')) folder.remove_suffix(1);
    std::string_view name = folder.substr(folder.rfind('/') + 1);
    if (name.ends_with(kBundleExtension)) name.remove_suffix(kBundleExtension.size());
    std::string executable(folder);
    executable.append(kCodeFolder).append(name).append(".so");
    return executable;
}

std::string executablePath()
{
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || size_t(length) >= sizeof path) return std::string();
    return std::string(path, size_t(length));
}

bool isTrustedLocation(const std::string& path)
{
    char resolved[PATH_MAX];
    if (!realpath(path.c_str(), resolved)) return false;
    for (std::string entry = resolved; !entry.empty(); entry = folderOf(entry)) {
        struct stat info;
        if (stat(entry.c_str(), &info) != 0 || !isTrustedEntry(info)) return false;
        if (entry == "/") break;
    }
    return true;
}

std::string installedFolder(std::string_view name)
{
    const std::string executable = executablePath();
    if (executable.empty()) return std::string();
    const std::filesystem::path prefix = std::filesystem::path(executable).parent_path().parent_path();
    return (prefix / "lib" / "lumora" / name).lexically_normal().string();
}

std::string userFolder(std::string_view name)
{
    std::string base;
    if (const char* data = getenv("XDG_DATA_HOME"); data && *data == '/')
        base = data;
    else if (const char* home = getenv("HOME"); home && *home)
        base = std::string(home) + "/.local/share";
    else
        return std::string();
    return base + "/Lumora/" + std::string(name);
}

}  // namespace plat::modules
