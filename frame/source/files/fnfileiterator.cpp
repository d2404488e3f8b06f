// FNFileIterator: readdir for the names, lstat for every item.
#include "files/fnfileiterator.h"

#include "files/ipath2.h"
#include "platform/files/iteminfo.h"
#include "platform/files/links.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

CM_DEFINE_CLASS(FNFileIterator)

namespace {

constexpr tresult kInvalidArgument = 2;

// The listing's order is the file system's own; "." and ".." are no items.
std::vector<std::string> readFolder(const char* native) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(native), &closedir);
    if (!folder) return names;
    while (const dirent* item = readdir(folder.get())) {
        const std::string_view name(item->d_name);
        const bool listed =
            item->d_type == DT_UNKNOWN || item->d_type == DT_DIR || item->d_type == DT_REG || item->d_type == DT_LNK;
        if (listed && name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

// The kind of what lstat found, or -1 for items that are not listed.
int32 kindOf(const struct stat& status, const char* native) {
    if (S_ISLNK(status.st_mode)) return FPath::kLink;
    if (S_ISREG(status.st_mode)) return FPath::kFile;
    if (!S_ISDIR(status.st_mode)) return -1;
    return plat::files::itemInfo(native).package ? FPath::kPackage : FPath::kFolder;
}

// The text after the last '.', when there is one after the first character.
bool extensionOf(const std::string& name, std::string& extension) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size()) return false;
    extension = name.substr(dot + 1);
    return true;
}

}  // namespace

FNFileIterator::FNFileIterator(FNPath* folder, bool resolveAliases) : FFileIterator(folder) {
    openFolder(folder, resolveAliases);
}

void FNFileIterator::openFolder(FNPath* folder, bool resolve) {
    this->folder = folder;
    resolveAliases = resolve;
    index = 0;
    names.clear();
    char native[FNPath::kMaxNativePath];
    if (!folder || !folder->getNativePath(native, sizeof native)) return;
    names = readFolder(native);
    entry.setNativePath(native);
    entry.descend("undefined", FPath::kFile);
}

FPath* FNFileIterator::current() {
    for (; index < names.size(); ++index) {
        if (examine(names[index])) return entry.isLink() && resolveAliases ? resolved() : &entry;
    }
    return nullptr;
}

FPath* FNFileIterator::next() {
    FPath* item = current();
    if (item) ++index;
    return item;
}

bool FNFileIterator::examine(const std::string& name) {
    entry.setName(name.c_str());
    entry.setFlags(0);
    char native[FNPath::kMaxNativePath];
    struct stat status;
    if (!entry.getNativePath(native, sizeof native) || lstat(native, &status) != 0) return false;
    const int32 kind = kindOf(status, native);
    if (kind < 0) return false;
    entry.setKind(uint16(kind));
    entry.determineFileType(false);
    entry.setKind(uint16(kind));
    if (name.front() == '.') entry.setFlags(entry.getFlags() | FPath::kInvisible);
    std::string extension;
    if (extensionOf(name, extension)) {
        FFileType& type = entry.getFileType();
        type.setUnixType(extension.c_str());
        if (extension.size() <= 3) type.setDosType(extension.c_str());
    }
    return true;
}

// The file a link leads to, carrying the link's file type; the link itself
// (kind 2) when it is broken or leads to anything but a file.
FPath* FNFileIterator::resolved() {
    char native[FNPath::kMaxNativePath];
    struct stat status;
    if (!entry.getNativePath(native, sizeof native)) return &entry;
    const std::optional<std::string> target = plat::files::resolveLink(native);
    if (!target || stat(target->c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return &entry;
    aliasTarget.setNativePath(target->c_str());
    aliasTarget.setKind(FPath::kFile);
    aliasTarget.setFlags(0);
    aliasTarget.setFileType(entry.getFileType());
    return &aliasTarget;
}

tresult FNFileIterator::initFromInterface(Orvanta::IPath2* folder, bool resolve) {
    CmObject* object = cmObjectCast(folder, FNPath::kClassName);
    if (!object) return kInvalidArgument;
    openFolder(static_cast<FNPath*>(object), resolve);
    return kResultOk;
}

Orvanta::IPath2* FNFileIterator::nextInterface() {
    FPath* item = next();
    return item ? item->getPathInterface() : nullptr;
}

tresult FNFileIterator::resetInterface() {
    reset();
    return kResultOk;
}
