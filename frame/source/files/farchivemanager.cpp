#include "files/farchivemanager.h"

#include "base/cmcontainer.h"
#include "files/ffileiteratorurlwrapper.h"
#include "files/ffilesystem.h"
#include "files/fnpath.h"
#include "files/imountable.h"

#include <strings.h>

#include <cstring>
#include <vector>

namespace {

constexpr const char* kSchemeSeparator = "://";
constexpr int32 kSeparatorLength = 3;

FArchiveManager* theManager = nullptr;
std::mutex instanceLock;

// Where "://" begins, or -1 when it is missing or opens the text.
int32 separatorOf(const char* text) {
    const char* found = text ? std::strstr(text, kSchemeSeparator) : nullptr;
    return found && found > text ? int32(found - text) : -1;
}

// A path's full text; archive paths are recognised on it.
FString fullPathOf(const FPath* path) {
    FString text;
    if (path) path->getFullPath(text);
    return text;
}

}  // namespace

// ---- FileSystemEntry --------------------------------------------------------------------

FileSystemEntry::FileSystemEntry(IMountable* mountable) : mountable(mountable) {
    mountable->addRef();
}

FileSystemEntry::~FileSystemEntry() {
    if (mounted) mountable->unmount();
    if (fileSystem) fileSystem->release();
    mountable->release();
}

bool FileSystemEntry::mount() {
    FFileSystem* reported = nullptr;
    mounted = mountable->mount(reported, scheme, name);
    if (mounted && reported) {
        reported->addRef();
        fileSystem = reported;
    }
    return mounted;
}

// ---- FArchiveManager: the instance and the table ------------------------------------------

FArchiveManager::FArchiveManager() = default;

FArchiveManager::~FArchiveManager() {
    std::vector<FileSystemEntry*> mounted;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto iterator = entries.newIterator();
        for (; !iterator->isDone(); iterator->next())
            mounted.push_back(iterator->current().value);
        entries.removeAll();
    }
    for (FileSystemEntry* entry : mounted)
        entry->release();
}

FArchiveManager* FArchiveManager::instance() {
    std::lock_guard<std::mutex> guard(instanceLock);
    if (!theManager) theManager = new FArchiveManager;
    return theManager;
}

void FArchiveManager::destroyInstance() {
    FArchiveManager* manager = nullptr;
    {
        std::lock_guard<std::mutex> guard(instanceLock);
        std::swap(manager, theManager);
    }
    if (manager) manager->release();
}

uint32 FArchiveManager::hashKey(const CmTAssociation<Key, FileSystemEntry*>& pair, int32 bucketCount) {
    uint32 hash = 0;
    for (const char* c = pair.key.text.text(); *c; ++c)
        hash = ((hash << 6) + static_cast<unsigned char>(*c)) % uint32(bucketCount);
    return hash;
}

FileSystemEntry* FArchiveManager::lookup(const Orvanta::String& name) {
    std::lock_guard<std::mutex> guard(lock);
    return lookupLocked(name);
}

FileSystemEntry* FArchiveManager::lookupLocked(const Orvanta::String& name) {
    auto& found = entries.find({{FString(name.text())}, nullptr});
    return &found == entries.errorElement() ? nullptr : found.value;
}

FString FArchiveManager::keyOf(const FileSystemEntry* entry) {
    FString key(entry->getName());
    key.toUpper();
    return key;
}

bool FArchiveManager::mount(IMountable* mountable) {
    if (!mountable) return false;
    auto* entry = new FileSystemEntry(mountable);
    if (entry->mount() && !entry->getName().isEmpty()) {
        std::lock_guard<std::mutex> guard(lock);
        // Keys are upper case, so this finds the name in any case.
        const FString key = keyOf(entry);
        if (!lookupLocked(key) && entries.add({{key}, entry})) return true;
    }
    entry->release();
    return false;
}

bool FArchiveManager::unmount(IMountable* mountable) {
    FileSystemEntry* removed = nullptr;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto iterator = entries.newIterator();
        for (; !iterator->isDone() && !removed; iterator->next()) {
            if (iterator->current().value->getMountable() == mountable) removed = iterator->current().value;
        }
        if (!removed) return false;
        if (!entries.remove({{keyOf(removed)}, nullptr})) return false;
    }
    removed->release();
    return true;
}

// ---- look-ups -----------------------------------------------------------------------------

bool FArchiveManager::isMounted(const char* name) {
    return findEntry(name) != nullptr;
}

FileSystemEntry* FArchiveManager::findEntry(const char* name) {
    FString text(name);
    if (FileSystemEntry* entry = lookup(text)) return entry;
    if (FileSystemEntry* entry = lookup(text.toUpper())) return entry;
    return lookup(text.toLower());
}

FileSystemEntry* FArchiveManager::findEntry(const FPath* path) {
    FString name;
    return getMountName(path, name) ? findEntry(name.text()) : nullptr;
}

bool FArchiveManager::isInsideArchive(const FPath* path) {
    return findEntry(path) != nullptr;
}

bool FArchiveManager::isMountedText(const char* text) {
    FString name;
    return mountNameOfText(text, name) && isMounted(name.text());
}

FFileSystem* FArchiveManager::getFileSystem(const FPath* path) {
    FileSystemEntry* entry = findEntry(path);
    return entry ? entry->getFileSystem() : nullptr;
}

FPath* FArchiveManager::translatePath(const FPath* path) {
    FString root;
    const FString full = fullPathOf(path);
    if (!getMountRoot(path, root) || strncasecmp(full.text(), root.text(), size_t(root.length())) != 0) return nullptr;
    const char* inner = full.text() + root.length();
    return new FPath(*inner ? inner : "/", path->getKind());
}

FFileIterator* FArchiveManager::newIterator(FPath* folder) {
    FileSystemEntry* entry = findEntry(folder);
    FPath* inner = entry ? translatePath(folder) : nullptr;
    if (!inner) return nullptr;
    FString root;
    getMountRoot(folder, root);
    auto* iterator = new FFileIteratorUrlWrapper(inner, root.text(), entry->getFileSystem());
    inner->release();
    return iterator;
}

FNPath* FArchiveManager::makeRootPath(const char* name) {
    FileSystemEntry* entry = findEntry(name);
    if (!entry) return nullptr;
    FString text(entry->getScheme());
    text.append(kSchemeSeparator).append(entry->getName());
    return new FNPath(text.text(), FPath::kFolder);
}

void FArchiveManager::listRoots(CmContainer* container) {
    std::vector<FString> roots;
    {
        std::lock_guard<std::mutex> guard(lock);
        auto iterator = entries.newIterator();
        for (; !iterator->isDone(); iterator->next()) {
            const FileSystemEntry* entry = iterator->current().value;
            FString text(entry->getScheme());
            text.append(kSchemeSeparator).append(entry->getName());
            roots.push_back(text);
        }
    }
    for (const FString& root : roots)
        container->add(new FNPath(root.text(), FPath::kFolder));
}

// ---- path texts ---------------------------------------------------------------------------

bool FArchiveManager::mountNameOfText(const char* text, Orvanta::String& out) {
    const int32 separator = separatorOf(text);
    if (separator < 0) return false;
    const char* start = text + separator + kSeparatorLength;
    const char* end = std::strchr(start, '/');
    if (!end && *start == 0) return false;
    out.assign(start, end ? int32(end - start) : -1);
    out.toUpper();
    return true;
}

bool FArchiveManager::mountRootOfText(const char* text, Orvanta::String& out) {
    FString name;
    if (!mountNameOfText(text, name)) return false;
    out.assign(text, separatorOf(text) + kSeparatorLength);
    out.append(name);
    return true;
}

bool FArchiveManager::getScheme(const FPath* path, Orvanta::String& out) {
    const FString full = fullPathOf(path);
    const int32 separator = separatorOf(full.text());
    if (separator < 0) return false;
    out.assign(full.text(), separator);
    return true;
}

bool FArchiveManager::getMountName(const FPath* path, Orvanta::String& out) {
    return mountNameOfText(fullPathOf(path).text(), out);
}

bool FArchiveManager::getMountRoot(const FPath* path, Orvanta::String& out) {
    return mountRootOfText(fullPathOf(path).text(), out);
}

bool FArchiveManager::isMountRootPath(const FPath* path) {
    return path && isMountRootText(fullPathOf(path).text());
}

bool FArchiveManager::isMountRootText(const char* text) {
    const int32 separator = separatorOf(text);
    if (separator < 0) return false;
    const char* rest = text + separator + kSeparatorLength;
    if (*rest == 0) return false;
    if (*rest == '/') return rest[1] == 0;
    const char* slash = std::strchr(rest, '/');
    return !slash || slash[1] == 0;
}
