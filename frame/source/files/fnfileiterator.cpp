#include "files/fnfileiterator.h"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

CM_DEFINE_CLASS(FNFileIterator)

namespace {

bool isListed(const dirent& item) {
    const std::string_view name(item.d_name);
    if (name == "." || name == "..") return false;
    return item.d_type == DT_UNKNOWN || item.d_type == DT_DIR || item.d_type == DT_REG || item.d_type == DT_LNK;
}

std::vector<std::string> readFolder(const char* native) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, int (*)(DIR*)> folder(opendir(native), &closedir);
    if (!folder) return names;
    while (const dirent* item = readdir(folder.get())) {
        if (isListed(*item)) names.emplace_back(item->d_name);
    }
    return names;
}

}  // namespace

FNFileIterator::FNFileIterator(FNPath* folder, bool) : FFileIterator(folder) {
    char native[FNPath::kMaxNativePath];
    if (!folder || !folder->getNativePath(native, sizeof native)) return;
    names = readFolder(native);
    entry.setNativePath(native);
    entry.descend("undefined", FPath::kFile);
}

FPath* FNFileIterator::current() {
    for (; index < names.size(); ++index) {
        entry.setName(names[index].c_str());
        entry.setFlags(names[index][0] == '.' ? FPath::kInvisible : 0);
        char native[FNPath::kMaxNativePath];
        struct stat status;
        if (!entry.getNativePath(native, sizeof native) || stat(native, &status) != 0) continue;
        if (S_ISDIR(status.st_mode) || S_ISREG(status.st_mode)) {
            entry.setKind(S_ISDIR(status.st_mode) ? FPath::kFolder : FPath::kFile);
            return &entry;
        }
    }
    return nullptr;
}

FPath* FNFileIterator::next() {
    FPath* item = current();
    if (item) ++index;
    return item;
}
