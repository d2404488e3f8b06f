// FNPath: native texts, the binary form, unique names, file types found on
// disk, standard folders and relative paths.
#include "files/fnpath.h"

#include "files/ffileiterator.h"
#include "base/fattributes.h"
#include "files/fnfilesystem.h"
#include "platform/files/iteminfo.h"
#include "platform/folders/standardfolder.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "services/fdefaultpool.h"
#include "services/translatedtext.h"
#include "storage/hostclasses.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <strings.h>

CM_DEFINE_CLASS(FNPath)

namespace {

TranslatedText kUntitled{"Untitled"};
constexpr const char* kNameKey = "Name";
constexpr const char* kPathKey = "Path";
constexpr const char* kTypeKey = "Type";
constexpr const char* kFileTypeKey = "FileType";
constexpr const char* kPathTypeKey = "PathType";
// Lists of this form use '/' only; older ones may use '\'.
constexpr int64 kCurrentPathType = 2;
constexpr int64 kBackslashPathType = 1;
constexpr const char* kUnnamedBase = "file";
// Longer digit runs are no counters: they would not fit the counter.
constexpr int32 kLongestCounter = 9;

Orvanta::FUnknown* createPath() { return (new FNPath(FPath::kFile))->getPathInterface(); }

void registerPathHostClasses() {
    FHostClasses::registerClass(Orvanta::IPath::iid.toTUID(), &createPath);
    FHostClasses::registerClass(Orvanta::IPath2::iid.toTUID(), &createPath);
}

FDeferredRegistrar pathHostClasses(&registerPathHostClasses);

// The number the text ends in, or -1; digitsStart receives where it begins.
int32 trailingNumber(const Orvanta::String& text, int32& digitsStart) {
    const char* bytes = text.text();
    int32 start = text.length();
    while (start > 0 && bytes[start - 1] >= '0' && bytes[start - 1] <= '9') --start;
    digitsStart = start;
    const int32 digits = text.length() - start;
    if (digits == 0 || digits > kLongestCounter) return -1;
    int32 number = 0;
    for (int32 i = start; i < text.length(); ++i) number = number * 10 + (bytes[i] - '0');
    return number;
}

bool readFolderOfVersionZero(FStream& stream) {
    // Volume reference, directory id, an unused word and the volume name:
    // nothing Linux can resolve, so the folder part stays empty.
    int16 volume = 0;
    int32 directory = 0;
    int16 unused = 0;
    uint8 volumeName[32];
    return stream.readInt16(volume) && stream.readInt32(directory) && stream.readInt16(unused) &&
           stream.readRaw(volumeName, sizeof volumeName) == int64(sizeof volumeName);
}

}  // namespace

// ---- construction ---------------------------------------------------------------------

FNPath::FNPath(const char* nativePath, uint16 kind) {
    this->kind = kind;
    setNativePath(nativePath);
}

FNPath::FNPath(const char* name, const FPath& parent, uint16 kind) {
    this->name.assign(name);
    this->kind = kind;
    folder.assign(parent.getFolderString());
    folder.append(parent.getName());
    folder.append("/");
}

FNPath::FNPath(const char* name, int32 location, uint16 kind, const char* subFolder, bool create) {
    this->name.assign(name);
    this->kind = kind;
    setToStandardFolder(location, subFolder, create);
}

FNPath::FNPath(const FNPath* base, const FNPath* target) { makeRelative(base, target); }

FNPath& FNPath::assign(const FNPath& other) {
    if (this != &other) {
        name = other.name;
        kind = other.kind;
        fileType = other.fileType;
        folder = other.folder;
    }
    return *this;
}

void FNPath::storeDefaultPath(const char* key) const {
    if (!key || !*key) return;
    FString text;
    getFullPath(text);
    FDefaultPool::instance().setString(kDefaultPathsGroup, key, text.text());
}

bool FNPath::loadDefaultPath(const char* key) {
    const char* text = key && *key ? FDefaultPool::instance().getString(kDefaultPathsGroup, key) : nullptr;
    if (!text) return false;
    FNPath stored(kind);
    stored.setNativePath(text);
    assign(stored);
    return true;
}

bool FNPath::equalsNoCase(const FNPath& other) const {
    return name.compare(other.name, 2) == 0 && folder.compare(other.folder, 2) == 0;
}

// ---- CmObject -------------------------------------------------------------------------

bool FNPath::isEqual(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return false;
    const auto* path = static_cast<const FNPath*>(other);
    return name.compare(path->name, 1) == 0 && folder.compare(path->folder, 1) == 0;
}

int32 FNPath::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return -1;
    const auto* path = static_cast<const FNPath*>(other);
    const int32 byFolder = folder.compare(path->folder, 1);
    return byFolder != 0 ? byFolder : name.compare(path->name, 1);
}

bool FNPath::write(FArchive* archive) const {
    FStream* stream = archive ? archive->getStream() : nullptr;
    const bool written = stream && name.write(*archive) && fileType.write(archive) &&
                         stream->writeInt32(kStoredVersion) && stream->writeInt16(int16(kind)) &&
                         folder.write(*archive);
    return written && archive->getResult() == FArchive::kResultGood;
}

bool FNPath::readFolderPart(FArchive& archive, int32 version, FString& out) {
    out.assign("");
    switch (version) {
    case 0: return readFolderOfVersionZero(*archive.getStream());
    case 1:
        if (!out.read(archive)) return false;
        out.replaceChar('\\', '/');
        return true;
    case 2: return out.read(archive);
    default: return true;  // a newer form: the name is all this version understands
    }
}

bool FNPath::read(FArchive* archive) {
    FStream* stream = archive ? archive->getStream() : nullptr;
    int32 version = 0;
    int16 storedKind = 0;
    folder.assign("");
    if (!stream || !name.read(*archive) || !fileType.read(archive) || !stream->readInt32(version) ||
        !stream->readInt16(storedKind))
        return false;
    kind = uint16(storedKind);
    if (!readFolderPart(*archive, version, folder)) {
        folder.assign("");
        return false;
    }
    if (!folder.isEmpty() && !name.isEmpty() && !lastCharIs(folder, '/')) folder.append("/");
    return true;
}

bool FNPath::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    attributes->setString(kNameKey, name);
    if (!folder.isEmpty()) attributes->setString(kPathKey, folder);
    if (kind != kFile) attributes->setInt(kTypeKey, kind);
    if (!isFolder() && fileType.isDefined()) attributes->storeObjectAttributes(kFileTypeKey, &fileType);
    attributes->setInt(kPathTypeKey, kCurrentPathType);
    return true;
}

bool FNPath::restoreAttributes(FAttributes* attributes) {
    const char* storedName = attributes ? attributes->getString(kNameKey) : nullptr;
    if (!storedName) return attributes != nullptr;
    name.assign(storedName);
    folder.assign(attributes->getString(kPathKey));
    int16 storedKind = kFile;
    attributes->getShort(kTypeKey, storedKind);
    kind = uint16(storedKind);
    if (!isFolder()) attributes->restoreObjectAttributes(kFileTypeKey, &fileType);
    int64 pathType = kBackslashPathType;
    attributes->getInt(kPathTypeKey, pathType);
    if (pathType == kBackslashPathType) folder.replaceChar('\\', '/');
    if (!folder.isEmpty() && !name.isEmpty() && !lastCharIs(folder, '/')) folder.append("/");
    return true;
}

// ---- FPath overrides ------------------------------------------------------------------

bool FNPath::isAbsolute() const { return FNFileSystem::instance()->isAbsolutePath(this); }

bool FNPath::getFullPath(Orvanta::String& out) const {
    out.assign(folder);
    out.append(name);
    return true;
}

bool FNPath::setPath(const char* text, uint16 newKind) {
    kind = newKind;
    setNativePath(text);
    return true;
}

bool FNPath::isRootPath(const char* text) const { return FNFileSystem::instance()->isRootPathText(text); }

bool FNPath::makeValidName(char replacement) {
    FNFileSystem* system = FNFileSystem::instance();
    system->makeValidName(name, replacement);
    system->makeValidFolderName(folder, replacement);
    return true;
}

int32 FNPath::getReferenceNumber() const { return referenceNumber != -1 ? referenceNumber : 0; }

// ---- native texts ---------------------------------------------------------------------

bool FNPath::getNativePath(char* buffer, int32 bufferSize) const {
    if (!buffer || bufferSize < 1) return false;
    const int32 length = folder.length() + name.length();
    if (length >= bufferSize || length >= kMaxNativePath) {
        buffer[0] = 0;
        return false;
    }
    std::memcpy(buffer, folder.text(), size_t(folder.length()));
    std::memcpy(buffer + folder.length(), name.text(), size_t(name.length()));
    buffer[length] = 0;
    return true;
}

void FNPath::setNativePath(const char* text) {
    if (!text) return;
    if (std::strcmp(text, "/") == 0) {
        folder.assign("/");
        name.assign("");
        return;
    }
    FString path(text);
    if (lastCharIs(path, '/')) path.remove(path.length() - 1);
    if (isRootPath(path.text())) {
        folder = path;
        kind = kFolder;
        name.assign("");
        return;
    }
    const int32 slash = lastIndexOfChar(path, '/');
    name.assign(path.text() + slash + 1);
    path.remove(slash + 1);
    folder = path;
}

// ---- file types -----------------------------------------------------------------------

void FNPath::appendTypeExtension(bool replace) {
    if (fileType.isDefined() && findExtension(true) >= 0) return;
    if (replace) {
        const int32 start = findExtension(false);
        if (start >= 1) name.remove(start - 1);
    }
    const FString& extension = fileType.getDosType();
    const int32 limit = std::max(kMaxName - (extension.length() + 1), 0);
    if (name.length() > limit) name.remove(charBoundaryAtOrBefore(name, limit));
    name.append(".");
    name.append(extension);
}

void FNPath::determineFileType(bool sniff) {
    fileType.clear();
    if (kind == kFolder) return;
    FString extension;
    const bool hasExtension = getExtension(extension);
    FFileType* found = hasExtension ? FFileType::find(extension.text()) : nullptr;
    if (!found && sniff) found = sniffContents();
    if (found) {
        setFileType(*found);
    } else {
        extension.toLower();
        const char* text = hasExtension ? extension.text() : "???";
        fileType.setDosType(text);
        fileType.setUnixType(text);
    }
    if (!name.isEmpty()) applyItemInfo();
}

FFileType* FNPath::sniffContents() {
    FNFileSystem* system = FNFileSystem::instance();
    FStream* stream = system->openStream(this, FFileSystem::kModeRead, nullptr);
    if (!stream) return nullptr;
    FFileType* found = FFileType::sniff(*stream);
    system->closeStream(stream);
    return found;
}

void FNPath::applyItemInfo() {
    char native[kMaxNativePath];
    if (!getNativePath(native, sizeof native)) return;
    const plat::files::ItemInfo info = plat::files::itemInfo(native);
    if (!info.exists) return;
    if (info.package) kind = kPackage;
    if (info.hidden) flags |= kInvisible;
    fileType.setMacType(info.typeCode);
}

// ---- unique names ---------------------------------------------------------------------

bool FNPath::itemExists() {
    FNFileSystem* system = FNFileSystem::instance();
    return kind == kFolder ? system->folderExists(this) : system->fileExists(this);
}

void FNPath::setNumberedName(Orvanta::String base, int32 counter, const Orvanta::String* extension) {
    char number[16];
    const int32 digits = std::snprintf(number, sizeof number, "-%02d", counter);
    const int32 limit = std::max(kMaxName - digits - (extension ? extension->length() + 1 : 0), 0);
    if (base.length() > limit) base.remove(charBoundaryAtOrBefore(base, limit));
    base.append(number);
    if (extension) {
        base.append(".");
        base.append(*extension);
    }
    name.assign(base);
}

// One more than the highest number that names like base in the folder end in,
// or 0 when there is none.
int32 FNPath::highestCounterInFolder(const Orvanta::String& base) {
    FNPath container(*this);
    if (!container.ascend()) return 0;
    FNFileSystem* system = FNFileSystem::instance();
    FFileIterator* iterator = system->newIterator(&container, false);
    if (!iterator) return 0;
    const int32 compared = std::max(base.length() - 3, 1);
    int32 highest = 0;
    while (FPath* entry = iterator->next()) {
        const FString& entryName = entry->getName();
        const int32 span = std::min(entryName.length(), compared);
        if (strncasecmp(entryName.text(), base.text(), size_t(span)) != 0) continue;
        FString stem;
        entry->getNameWithoutExtension(stem, false);
        int32 digitsStart = 0;
        const int32 number = trailingNumber(stem, digitsStart);
        if (number >= 0) highest = std::max(highest, number + 1);
    }
    iterator->release();
    return highest;
}

bool FNPath::makeUnique() {
    if (name.isEmpty()) name.assign(TranslatedText::get(kUntitled));
    if (!itemExists()) return true;
    FString extension;
    const bool hasExtension = getExtension(extension);
    FString base;
    getNameWithoutExtension(base, false);
    if (base.isEmpty()) base.assign(kUnnamedBase);

    int32 digitsStart = 0;
    const int32 number = trailingNumber(base, digitsStart);
    int32 counter = 1;
    if (number >= 0 && digitsStart > 0 && base.text()[digitsStart - 1] == '-') {
        counter = number + 1;
        base.remove(digitsStart - 1);
    }
    bool listed = kind == kFolder;
    for (;;) {
        setNumberedName(base, counter++, hasExtension ? &extension : nullptr);
        if (!itemExists()) return true;
        if (!listed) {
            listed = true;
            if (const int32 highest = highestCounterInFolder(base)) counter = highest;
        }
    }
}

// ---- standard folders -----------------------------------------------------------------

bool FNPath::ensureFolder(const Orvanta::String& text, bool create) {
    FNPath path(text.text(), kFolder);
    FNFileSystem* system = FNFileSystem::instance();
    if (system->folderExists(&path)) return true;
    return create && system->createFolder(&path);
}

bool FNPath::setToStandardFolder(int32 location, const char* subFolder, bool create) {
    if (location >= plat::folders::kPreferencesFolder && location <= plat::folders::kUnnamedFolder) {
        const std::string path = plat::folders::standardFolder(location);
        if (path.empty() && location != plat::folders::kUnnamedFolder) return false;
        folder.assign(path.c_str());
        folder.append("/");
    }
    if (!ensureFolder(folder, create)) return false;
    if (!subFolder) return true;
    folder.append(subFolder);
    if (create && !ensureFolder(folder, true)) return false;
    folder.append("/");
    return true;
}

// ---- relative paths -------------------------------------------------------------------

FNPath* FNPath::resolveRelative(const FNPath& base) const {
    if (isAbsolute()) return nullptr;
    auto* result = new FNPath(base);
    result->fileType = fileType;
    const char* text = folder.text();
    const int32 length = folder.length();
    int32 at = 0;
    for (; length - at >= 3 && std::strncmp(text + at, "../", 3) == 0; at += 3) result->ascend();
    if (name.compare(".", 1) == 0) return result;
    if (name.compare("..", 1) == 0) {
        result->ascend();
        return result;
    }
    while (at < length) {
        int32 end = indexOfChar(folder, '/', at);
        if (end < 0) end = length;
        if (end > at) result->descend(FString(text + at, end - at).text(), kFolder);
        at = end + 1;
    }
    result->descend(name.text(), kind);
    return result;
}

bool FNPath::makeAbsolute(const FNPath& base) {
    FNPath* resolved = resolveRelative(base);
    if (!resolved) return false;
    assign(*resolved);
    resolved->release();
    return true;
}

bool FNPath::makeRelative(const FNPath* base, const FNPath* target) {
    if (!base || !target || !base->isFolder() || !target->isAbsolute()) return false;
    if (base->isEqual(target)) {
        assign(*target);
        name.assign(".");
        folder.assign("");
        return true;
    }
    FNPath up(*target);
    up.ascend();
    const bool upWasRoot = up.isRoot();
    FString relative;
    while (!up.isEqual(base)) {
        if (!upWasRoot) {
            relative.insert(0, "/");
            relative.insert(0, up.name);
            if (!up.ascend()) {
                assign(*target);
                return true;
            }
        }
        // How far base lies below the folder reached so far, if at all.
        FNPath walker(*base);
        int32 steps = 0;
        while (!walker.isEqual(&up) && !walker.isRoot() && walker.ascend()) ++steps;
        if (walker.isEqual(&up)) {
            for (; steps > 0; --steps) relative.insert(0, "../");
            break;
        }
        if (upWasRoot) {
            assign(*target);
            return true;
        }
    }
    assign(*target);
    folder = relative;
    return true;
}

bool FNPath::makeRelativeTo(const FNPath* base) {
    if (!isAbsolute()) return false;
    const FNPath target(*this);
    return makeRelative(base, &target);
}
