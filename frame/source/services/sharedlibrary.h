// SharedLibrary opens a library of code at run time by name, finds functions
// in it by name and closes it. A library is a bundle ("Name.bundle", see
// platform/modules/bundle.h) or a plain shared object ("Name.so"); with
// addExtensions the name is given without either and the bundle is tried
// first. A name without a leading '/' is looked for beside the program's
// executable and nowhere else: never in the working folder, where anybody
// could have put a library of that name.
//
// Callers treat a library that did not open as absent; nothing is reported.
#pragma once

#include "base/orvantastring.h"

#include <memory>

namespace plat::modules {
class Bundle;
class Library;
}  // namespace plat::modules

class SharedLibrary {
public:
    // The longest name, extension included, that is tried.
    static constexpr int32 kMaxName = 2048;

    // [main-thread] Opens the library; isLoaded tells whether it worked.
    SharedLibrary(const char* name, bool addExtensions);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // [any-thread] The address of the named function; null when nothing is
    // open or the name is not exported.
    void* getSymbol(const char* name);
    // [main-thread] Closes the library; isLoaded keeps its value.
    void close();

    bool isLoaded() const { return loaded; }
    bool isBundle() const { return bundleOpened; }
    // The first symbol found in a plain shared object; null until then.
    void* getFirstSymbol() const { return firstSymbol; }

    // [any-thread] The program's executable; false when it cannot be told.
    static bool getExecutablePath(Orvanta::String& out);

private:
    bool openBundle(const std::string& name);
    bool openLibrary(const std::string& name);

    bool loaded = false;
    std::shared_ptr<plat::modules::Bundle> bundle;
    std::unique_ptr<plat::modules::Library> library;
    void* firstSymbol = nullptr;
    bool bundleOpened = false;
};
