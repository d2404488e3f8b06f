// Resources as files below a resources folder.
#include "services/uresource.h"

#include "files/fnfilesystem.h"
#include "services/iapplicationservices.h"

#include <string_view>

namespace {

// Relative, and no component climbs out of the folder.
bool staysInside(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    while (!name.empty()) {
        const size_t slash = name.find('/');
        if (name.substr(0, slash) == "..") return false;
        name = slash == std::string_view::npos ? std::string_view() : name.substr(slash + 1);
    }
    return true;
}

std::string resourcesFolder(const char* bundle) {
    if (!bundle) return IApplicationServices::get().resourceFolder();
    return *bundle ? std::string(bundle) + "/Contents/Resources" : std::string();
}

}  // namespace

UResource::UResource(int32 kind, const char* name, const char* bundle) {
    const std::string folder = resourcesFolder(bundle);
    if (kind != kTextResource || !name || !staysInside(name) || folder.empty()) return;
    path.reset(new FNPath((folder + "/" + name).c_str(), FPath::kFile));
}

FStream* UResource::open() const {
    return path ? FNFileSystem::instance()->openStream(path.get(), FFileSystem::kModeRead, nullptr) : nullptr;
}

int64 UResource::getSize() const { return path ? FNFileSystem::instance()->getFileSize(path.get()) : 0; }
