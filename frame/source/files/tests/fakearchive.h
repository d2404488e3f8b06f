// Test doubles for mounted archives: a file system over a fixed list of inner
// paths, and a mountable that reports it under a scheme and a name.
#pragma once

#include "files/ffileiterator.h"
#include "files/ffilesystem.h"
#include "files/fpath.h"
#include "files/imountable.h"

#include <string>
#include <vector>

// Lists the items below a folder, one level deep, in the order given.
class FakeArchiveFileSystem : public FFileSystem {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FakeArchiveFileSystem, FFileSystem)

public:
    struct Item {
        std::string path;  // inner, "/folder/a.wav"
        uint16 kind;
    };
    explicit FakeArchiveFileSystem(std::vector<Item> items) : items(std::move(items)) {}

    bool fileExists(FPath* path) override { return note(path) && find(path) != nullptr; }
    FFileIterator* newIterator(FPath* folder, bool) override;

    std::vector<std::string> asked;  // inner paths asked by fileExists and newIterator

private:
    static std::string fullPath(const FPath* path) {
        FString text;
        path->getFullPath(text);
        return text.text();
    }
    bool note(FPath* path) {
        asked.push_back(fullPath(path));
        return true;
    }
    const Item* find(FPath* path) {
        for (const Item& item : items)
            if (item.path == fullPath(path)) return &item;
        return nullptr;
    }

    std::vector<Item> items;
};

// Hands out the items whose folder is the listed folder.
class FakeArchiveIterator : public FFileIterator {
    CM_DECLARE_CLASS_NO_RECORD(FakeArchiveIterator, FFileIterator)

public:
    explicit FakeArchiveIterator(std::vector<FakeArchiveFileSystem::Item> items) : items(std::move(items)) {}
    FPath* current() override {
        if (position >= items.size()) return nullptr;
        entry.setPath(items[position].path.c_str(), items[position].kind);
        return &entry;
    }
    FPath* next() override {
        FPath* item = current();
        position += item != nullptr;
        return item;
    }
    void reset() override { position = 0; }

private:
    std::vector<FakeArchiveFileSystem::Item> items;
    size_t position = 0;
    FPath entry;
};

inline FFileIterator* FakeArchiveFileSystem::newIterator(FPath* folder, bool) {
    note(folder);
    std::string prefix = fullPath(folder);
    if (!prefix.ends_with('/')) prefix += '/';
    std::vector<Item> inside;
    for (const Item& item : items)
        if (item.path.starts_with(prefix) && item.path.find('/', prefix.size()) == std::string::npos)
            inside.push_back(item);
    return new FakeArchiveIterator(inside);
}

class FakeMountable : public IMountable {
public:
    FakeMountable(const char* scheme, const char* name, FFileSystem* fileSystem, bool succeeds = true)
        : scheme(scheme), name(name), fileSystem(fileSystem), succeeds(succeeds) {}
    virtual ~FakeMountable() = default;

    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++references; }
    int32 release() override { return --references; }
    bool mount(FFileSystem*& reported, FString& reportedScheme, FString& reportedName) override {
        ++mounts;
        reported = fileSystem;
        reportedScheme.assign(scheme.c_str());
        reportedName.assign(name.c_str());
        return succeeds;
    }
    bool unmount() override {
        ++unmounts;
        return true;
    }

    std::string scheme, name;
    FFileSystem* fileSystem;
    bool succeeds;
    int32 references = 1;
    int32 mounts = 0;
    int32 unmounts = 0;
};
