// SharedLibrary: finding a library by name beside the executable and opening
// it as a bundle or a plain shared object.
#include "services/sharedlibrary.h"

#include "platform/modules/bundle.h"

#include <string>

namespace {

// A relative name is taken relative to the executable's folder only.
std::string resolved(const std::string& name) {
    if (name.starts_with('/')) return name;
    const std::string executable = plat::modules::executablePath();
    const size_t slash = executable.rfind('/');
    return slash == std::string::npos ? std::string() : executable.substr(0, slash + 1) + name;
}

}  // namespace

SharedLibrary::SharedLibrary(const char* name, bool addExtensions) {
    const std::string base = name ? name : "";
    if (base.empty()) return;
    loaded = openBundle(addExtensions ? base + ".bundle" : base) || openLibrary(addExtensions ? base + ".so" : base);
}

SharedLibrary::~SharedLibrary() { close(); }

bool SharedLibrary::openBundle(const std::string& name) {
    if (name.size() >= size_t(kMaxName)) return false;
    std::shared_ptr<plat::modules::Bundle> opened = plat::modules::Bundle::open(resolved(name));
    if (!opened || !opened->loadCode()) return false;
    bundle = std::move(opened);
    bundleOpened = true;
    return true;
}

bool SharedLibrary::openLibrary(const std::string& name) {
    if (name.size() >= size_t(kMaxName)) return false;
    library = plat::modules::Library::open(resolved(name));
    return library != nullptr;
}

void* SharedLibrary::getSymbol(const char* name) {
    if (!loaded) return nullptr;
    if (bundle) return bundle->symbol(name);
    void* symbol = library ? library->symbol(name) : nullptr;
    if (symbol && !firstSymbol) firstSymbol = symbol;
    return symbol;
}

void SharedLibrary::close() {
    bundle.reset();
    library.reset();
}

bool SharedLibrary::getExecutablePath(Orvanta::String& out) {
    const std::string executable = plat::modules::executablePath();
    if (executable.empty()) return false;
    out.assign(executable.c_str());
    return true;
}
