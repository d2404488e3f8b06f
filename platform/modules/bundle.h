// Code loaded at run time: plug-in bundles and plain shared libraries.
//
// A bundle is a folder laid out as
//
//     Name.bundle/Contents/x86_64-linux/Name.so
//     Name.bundle/Contents/Info.xml
//     Name.bundle/Contents/Resources/
//
// Its code is opened with RTLD_NOW | RTLD_LOCAL, so every bundle keeps its own
// symbols and binds them at once. Code is only loaded from a file that, like
// every folder above it, belongs to the user or to root and cannot be written
// by others (a sticky folder such as /tmp excepted); anything else is refused
// with a line on standard error. Every bundle whose code is loaded is named on
// standard error too, so that what runs inside the program stays visible.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace plat::modules {

// One opened shared object, closed (dlclose) when the object goes.
class Library {
public:
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    // [main-thread] Opens the shared object at path, which is taken as it is
    // (an absolute path is expected). Null when the file is missing, cannot be
    // loaded or fails the ownership check.
    static std::unique_ptr<Library> open(const std::string& path);

    // [any-thread] The address of the exported name, or null.
    void* symbol(const char* name) const;
    const std::string& path() const { return file; }

private:
    Library(void* handle, std::string file) : handle(handle), file(std::move(file)) {}

    void* handle;
    std::string file;
};

// A bundle folder and, while it is loaded, its code.
class Bundle {
public:
    // [main-thread] The bundle of that folder; null when it is no folder.
    // Nothing is loaded yet.
    static std::shared_ptr<Bundle> open(const std::string& folder);

    // [main-thread] Loads the executable; true when it is loaded.
    bool loadCode();
    // [main-thread] Closes the executable; nothing when it is not loaded.
    void unloadCode() { code.reset(); }
    bool codeLoaded() const { return code != nullptr; }
    // [any-thread] The address of the exported name, or null when the code is
    // not loaded or does not export it.
    void* symbol(const char* name) const;

    const std::string& folder() const { return root; }

private:
    explicit Bundle(std::string root) : root(std::move(root)) {}

    std::string root;
    std::unique_ptr<Library> code;
};

// [any-thread] The executable of the bundle folder (see the layout above).
std::string bundleExecutable(std::string_view folder);

// [any-thread] The running program's executable; empty when unknown.
std::string executablePath();

// [any-thread] The file and every folder above it belong to the user or to
// root, and none can be written by others unless it is a sticky folder.
bool isTrustedLocation(const std::string& path);

// [any-thread] Where a collection of modules named name is installed with the
// program: "<prefix>/lib/lumora/<name>" for a program in "<prefix>/bin". Empty
// when the executable is unknown.
std::string installedFolder(std::string_view name);

// [any-thread] The user's own folder for the collection:
// "$XDG_DATA_HOME/Lumora/<name>" ("~/.local/share/Lumora/<name>" by default).
// Empty when neither XDG_DATA_HOME nor HOME is set.
std::string userFolder(std::string_view name);

}  // namespace plat::modules
