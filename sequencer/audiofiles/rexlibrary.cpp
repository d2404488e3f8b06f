// REXLibrary: the search, the binding and the call wrappers.
#include "audiofiles/rexlibrary.h"

#include "platform/modules/bundle.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

const char* const REXLibrary::kEntryNames[14] = {
    "Open",           "Close",           "REXCreate",         "REXDelete",
    "REXGetInfo",     "REXGetInfoFromBuffer", "REXGetCreatorInfo", "REXGetSliceInfo",
    "REXSetOutputSampleRate", "REXRenderSlice", "REXStartPreview", "REXStopPreview",
    "REXRenderPreviewBatch", "REXSetPreviewTempo"};

namespace {

enum Entry { kOpen, kClose, kCreate, kDelete, kGetInfo, kGetInfoFromBuffer, kGetCreatorInfo, kGetSliceInfo,
             kSetOutputSampleRate, kRenderSlice, kStartPreview, kStopPreview, kRenderPreviewBatch, kSetPreviewTempo };

struct Binding {
    std::shared_ptr<plat::modules::Bundle> bundle;
    void* entries[14] = {};
    int32 uses = 0;
    std::optional<std::vector<std::string>> folders;  // set by tests
};

Binding& binding() {
    static Binding shared;
    return shared;
}

template <class Function>
Function entry(Entry which) {
    return binding().bundle ? reinterpret_cast<Function>(binding().entries[which]) : nullptr;
}

std::vector<std::string> defaultFolders() {
    std::vector<std::string> folders;
    const std::string executable = plat::modules::executablePath();
    if (!executable.empty()) folders.push_back(std::filesystem::path(executable).parent_path().string());
    std::vector<std::string> data;
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) {
        data.push_back(home);
    } else if (const char* user = std::getenv("HOME"); user && *user) {
        data.push_back(std::string(user) + "/.local/share");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    std::string_view list = dirs && *dirs ? dirs : "/usr/local/share:/usr/share";
    while (!list.empty()) {
        const size_t colon = list.find(':');
        if (colon != 0) data.emplace_back(list.substr(0, colon));
        if (colon == std::string_view::npos) break;
        list.remove_prefix(colon + 1);
    }
    for (const std::string& folder : data) {
        folders.push_back(folder + "/Lumora/REX");
        folders.push_back(folder);
    }
    return folders;
}

std::string findBundle() {
    static const char* const names[] = {"REX Shared Library Debugging.bundle", "REX Shared Library Testing.bundle",
                                        "REX Shared Library.bundle"};
    const std::vector<std::string> folders = binding().folders ? *binding().folders : defaultFolders();
    std::error_code ignored;
    for (const char* name : names)
        for (const std::string& folder : folders)
            if (std::filesystem::is_directory(folder + "/" + name, ignored)) return folder + "/" + name;
    return {};
}

void clear(Binding& bound) {
    for (void*& pointer : bound.entries) pointer = nullptr;
    if (bound.bundle) bound.bundle->unloadCode();
    bound.bundle.reset();
    bound.uses = 0;
}

}  // namespace

int32 REXLibrary::load() {
    Binding& bound = binding();
    if (bound.bundle) {
        bound.uses++;
        return kAlreadyLoaded;
    }
    const std::string folder = findBundle();
    if (folder.empty()) return kUnavailable;
    bound.bundle = plat::modules::Bundle::open(folder);
    if (!bound.bundle || !bound.bundle->loadCode()) {
        bound.bundle.reset();
        return kUnavailable;
    }
    bound.uses = 1;
    for (int32 i = 0; i < 14; ++i) {
        bound.entries[i] = bound.bundle->symbol(kEntryNames[i]);
        if (!bound.entries[i]) {
            clear(bound);
            return kUnavailable;
        }
    }
    if (!reinterpret_cast<Rex::OpenFunction>(bound.entries[kOpen])()) {
        clear(bound);
        return kUnavailable;
    }
    return kLoaded;
}

void REXLibrary::unload() {
    Binding& bound = binding();
    if (bound.uses <= 0 || --bound.uses > 0) return;
    if (auto close = entry<Rex::CloseFunction>(kClose)) close();
    clear(bound);
}

bool REXLibrary::isLoaded() { return binding().bundle != nullptr; }

int32 REXLibrary::useCount() { return binding().uses; }

void REXLibrary::setSearchFolders(std::vector<std::string> folders) { binding().folders = std::move(folders); }

int32 REXLibrary::create(Rex::Handle* handle, const char* bytes, int32 size) {
    auto call = entry<Rex::CreateFunction>(kCreate);
    return call ? call(handle, bytes, size, nullptr, nullptr) : kNotLoaded;
}

void REXLibrary::destroy(Rex::Handle* handle) {
    if (auto call = entry<Rex::DeleteFunction>(kDelete)) call(handle);
}

int32 REXLibrary::getInfo(Rex::Handle handle, Rex::Info* info) {
    auto call = entry<Rex::GetInfoFunction>(kGetInfo);
    return call ? call(handle, int32(sizeof(Rex::Info)), info) : kNotLoaded;
}

int32 REXLibrary::getSliceInfo(Rex::Handle handle, int32 slice, Rex::SliceInfo* info) {
    auto call = entry<Rex::GetSliceInfoFunction>(kGetSliceInfo);
    return call ? call(handle, slice, int32(sizeof(Rex::SliceInfo)), info) : kNotLoaded;
}

int32 REXLibrary::renderSlice(Rex::Handle handle, int32 slice, int32 frames, float* channels[2]) {
    auto call = entry<Rex::RenderSliceFunction>(kRenderSlice);
    return call ? call(handle, slice, frames, channels) : kNotLoaded;
}

int32 REXLibrary::startPreview(Rex::Handle handle) {
    auto call = entry<Rex::PreviewFunction>(kStartPreview);
    return call ? call(handle) : kNotLoaded;
}

int32 REXLibrary::stopPreview(Rex::Handle handle) {
    auto call = entry<Rex::PreviewFunction>(kStopPreview);
    return call ? call(handle) : kNotLoaded;
}

int32 REXLibrary::renderPreview(Rex::Handle handle, int32 frames, float* channels[2]) {
    auto call = entry<Rex::RenderPreviewFunction>(kRenderPreviewBatch);
    return call ? call(handle, frames, channels) : kNotLoaded;
}
