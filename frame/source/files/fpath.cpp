// FPath: splitting, descending and ascending, extensions, containment and the
// interface part, over a character walk that knows UTF-8 and the double-byte
// encodings of the East Asian interfaces.
#include "files/fpath.h"

#include "platform/text/textcodec.h"
#include "services/languagesettings.h"

#include <cstring>
#include <string_view>
#include <strings.h>

CM_DEFINE_CLASS(FPath)

namespace {

constexpr const char* kDirectoryTypeName = "Directory";

bool isContinuation(uint8 byte) { return (byte & 0xC0) == 0x80; }

// Steps through a text one character at a time. Program texts are UTF-8;
// only a text that is not valid UTF-8 under a double-byte interface language
// is taken to be in that language's encoding. In both, an ASCII byte is
// always a character of its own.
class CharWalk {
public:
    explicit CharWalk(const Orvanta::String& text)
        : bytes(reinterpret_cast<const uint8*>(text.text())), size(text.length()) {
        const int32 language = LanguageSettings::instance().language();
        if (LanguageSettings::isDoubleByte(language) &&
            !plat::text::isUtf8(std::string_view(text.text(), size_t(size))))
            doubleByteLanguage = language;
    }

    int32 length() const { return size; }

    // The byte count of the character that starts at at.
    int32 charLength(int32 at) const {
        if (doubleByteLanguage >= 0)
            return LanguageSettings::isLeadByte(doubleByteLanguage, bytes[at]) && at + 1 < size ? 2 : 1;
        int32 length = 1;
        if (bytes[at] >= 0xC0) {
            while (at + length < size && isContinuation(bytes[at + length])) ++length;
        }
        return length;
    }

    // The start of the last character, -1 for an empty text.
    int32 lastCharStart() const {
        int32 last = -1;
        for (int32 at = 0; at < size; at += charLength(at)) last = at;
        return last;
    }

    // The first single-byte character c at or after from, or -1.
    int32 find(char c, int32 from) const {
        for (int32 at = 0; at < size; at += charLength(at)) {
            if (at >= from && isChar(at, c)) return at;
        }
        return -1;
    }

    int32 findLast(char c) const {
        int32 found = -1;
        for (int32 at = 0; at < size; at += charLength(at)) {
            if (isChar(at, c)) found = at;
        }
        return found;
    }

    bool isChar(int32 at, char c) const { return bytes[at] == uint8(c) && charLength(at) == 1; }

private:
    const uint8* bytes;
    int32 size;
    int32 doubleByteLanguage = -1;
};

uint16 kindOfType(int32 type) {
    return type == FPath::kFolder || type == FPath::kLink || type == FPath::kPackage ? uint16(type) : FPath::kFile;
}

tresult copyText(const Orvanta::String& text, char* buffer, int32 bufferSize) {
    const int32 length = text.length();
    if (!buffer || bufferSize <= length) return kResultFalse;
    std::memcpy(buffer, text.text(), size_t(length));
    buffer[length] = 0;
    return kResultOk;
}

}  // namespace

// ---- text helpers ---------------------------------------------------------------------

int32 FPath::lastIndexOfChar(const Orvanta::String& text, char c) { return CharWalk(text).findLast(c); }

int32 FPath::indexOfChar(const Orvanta::String& text, char c, int32 from) { return CharWalk(text).find(c, from); }

bool FPath::lastCharIs(const Orvanta::String& text, char c) {
    const CharWalk walk(text);
    const int32 last = walk.lastCharStart();
    return last >= 0 && walk.isChar(last, c);
}

int32 FPath::charBoundaryAtOrBefore(const Orvanta::String& text, int32 limit) {
    const CharWalk walk(text);
    if (limit >= walk.length()) return walk.length();
    int32 boundary = 0;
    for (int32 at = 0; at <= limit; at += walk.charLength(at)) boundary = at;
    return boundary;
}

// ---- construction ---------------------------------------------------------------------

FPath::FPath(const char* name, const char* folder, uint16 kind) : name(name), kind(kind), folder(folder) {}

FPath::FPath(const char* path, uint16 kind) { setPath(path, kind); }

FPath::FPath(const char* name, const FPath& parent, uint16 kind) : name(name), kind(kind), folder(parent.folder) {
    if (parent.isFolder()) {
        folder.append(parent.name);
        folder.append("/");
    }
}

FPath::FPath(const FPath& other)
    : CmObject(other),
      name(other.name),
      fileType(other.fileType),
      flags(other.flags),
      kind(other.kind),
      folder(other.folder) {}

FPath& FPath::operator=(const FPath& other) {
    if (this != &other) {
        name = other.name;
        folder = other.folder;
        kind = other.kind;
        fileType = other.fileType;
        flags = other.flags;
    }
    return *this;
}

// ---- CmObject -------------------------------------------------------------------------

tresult FPath::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IPath::iid.matches(id) || Orvanta::IPath2::iid.matches(id)) {
        addRef();
        *obj = getPathInterface();
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

bool FPath::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && equals(*static_cast<const FPath*>(other));
}

uint32 FPath::hash(uint32 tableSize) const {
    uint32 h = 0;
    for (const FString* part : {&folder, &name}) {
        for (const char* p = part->text(); *p; ++p) h = h * 64 + uint32(int32(int8(*p)));
    }
    return tableSize ? h % tableSize : 0;
}

bool FPath::read(FArchive*) { return false; }

bool FPath::write(FArchive*) const { return false; }

bool FPath::equals(const FPath& other) const {
    return name.compare(other.name, 0) == 0 && folder.compare(other.folder, 0) == 0;
}

// ---- names and extensions -------------------------------------------------------------

void FPath::setName(const char* text) { name.assign(text); }

const FString& FPath::getName() const { return name; }

int32 FPath::findExtension(bool knownOnly) const {
    const int32 dot = lastIndexOfChar(name, '.');
    if (dot < 0) return -1;
    const int32 start = dot + 1;
    const char* extension = name.text() + start;
    if (knownOnly && fileType.isDefined()) {
        const bool known = fileType.getDosType().compare(extension, 2) == 0 ||
                           fileType.getUnixType().compare(extension, 2) == 0;
        return known ? start : -1;
    }
    return indexOfChar(name, ' ', start) >= 0 ? -1 : start;
}

bool FPath::getExtension(Orvanta::String& out) const {
    const int32 start = findExtension(true);
    if (start < 0) return false;
    out.assign(name.text() + start);
    return true;
}

bool FPath::getNameWithoutExtension(Orvanta::String& out, bool knownOnly) const {
    const int32 start = findExtension(knownOnly);
    out.assign(name, start >= 1 ? start - 1 : -1);
    return true;
}

bool FPath::makeUnique() { return false; }

void FPath::setFileType(const FFileType& type) { fileType = type; }

void FPath::appendTypeExtension(bool) {}

void FPath::determineFileType(bool) {
    FString extension;
    if (getExtension(extension)) {
        extension.toLower();
    } else {
        extension.assign("???");
    }
    fileType.setDosType(extension.text());
    fileType.setUnixType(extension.text());
}

FFileType& FPath::getFileType() {
    if (kind == kFolder) {
        if (fileType.getName().isEmpty()) fileType.setName(kDirectoryTypeName);
    } else if (!fileType.isDefined()) {
        determineFileType(true);
    }
    return fileType;
}

// ---- moving through folders -----------------------------------------------------------

void FPath::descend(const char* text, uint16 newKind) {
    if (!folder.isEmpty() && !lastCharIs(folder, '/')) folder.append("/");
    if (!name.isEmpty()) {
        folder.append(name);
        folder.append("/");
    }
    name.assign(text);
    kind = newKind;
}

bool FPath::ascend() {
    kind = kFolder;
    if (isRootPath(folder.text())) {
        if (name.isEmpty()) return false;
        name.assign("");
        // A root spelled another way ("C:/") loses its separator.
        const int32 length = folder.length();
        if (length > 0 && folder.text()[0] != '/' && folder.text()[length - 1] == '/') folder.remove(length - 1);
        return true;
    }
    if (folder.isEmpty()) return false;
    // Trailing separators go, but never the first character.
    for (;;) {
        const CharWalk walk(folder);
        const int32 last = walk.lastCharStart();
        if (last <= 0 || !walk.isChar(last, '/')) break;
        folder.remove(last);
    }
    const int32 slash = lastIndexOfChar(folder, '/');
    if (slash < 0) return false;
    name.assign(folder.text() + slash + 1);
    folder.remove(slash + 1);
    return true;
}

bool FPath::isRoot() const {
    Orvanta::String full(folder);
    full.append(name);
    return isRootPath(full.text());
}

bool FPath::isAbsolute() const { return folder.isEmpty() || folder.text()[0] == '/'; }

bool FPath::isInside(const FPath* container) const {
    if (!container || !container->isFolder()) return false;
    Orvanta::String outer;
    Orvanta::String inner;
    container->getFullPath(outer);
    getFullPath(inner);
    const int32 length = outer.length();
    if (length == 0 || length > inner.length()) return false;
    if (container->isCaseSensitive() != isCaseSensitive()) return false;
    const bool samePrefix = isCaseSensitive() ? std::memcmp(outer.text(), inner.text(), size_t(length)) == 0
                                              : strncasecmp(outer.text(), inner.text(), size_t(length)) == 0;
    // /a/b holds /a/b/c but not /a/bc.
    return samePrefix && (length == inner.length() || outer.text()[length - 1] == '/' || inner.text()[length] == '/');
}

// ---- folder part and whole path -------------------------------------------------------

const FString& FPath::getFolderString() const { return folder; }

bool FPath::getFolder(Orvanta::String& out) const {
    out.assign(folder);
    return true;
}

void FPath::setFolder(const char* text) {
    folder.assign(text);
    if (!folder.isEmpty() && !lastCharIs(folder, '/')) folder.append("/");
}

bool FPath::getFullPath(Orvanta::String& out) const {
    if (!getFolder(out)) return false;
    out.append(name);
    return true;
}

bool FPath::setPath(const char* text, uint16 newKind) {
    kind = newKind;
    folder.assign(text);
    if (isRootPath(text)) {
        kind = kFolder;
        return true;
    }
    if (folder.isEmpty()) return true;
    if (folder.text()[folder.length() - 1] == '/') folder.remove(folder.length() - 1);
    const int32 slash = folder.lastIndexOf('/');
    if (slash < 0) return true;
    const char* rest = folder.text() + slash + 1;
    while (*rest == '/') ++rest;
    name.assign(rest);
    folder.remove(slash + 1);
    return true;
}

bool FPath::isRootPath(const char* text) const { return text && std::strcmp(text, "/") == 0; }

// ---- the interface part ---------------------------------------------------------------

tresult FPath::PathInterface::queryInterface(const Orvanta::TUID id, void** obj) {
    return owner.queryInterface(id, obj);
}

int32 FPath::PathInterface::addRef() { return owner.addRef(); }

int32 FPath::PathInterface::release() { return owner.release(); }

tresult FPath::PathInterface::copyFullPath(char* buffer, int32 bufferSize) {
    Orvanta::String full;
    owner.getFullPath(full);
    return copyText(full, buffer, bufferSize);
}

tresult FPath::PathInterface::setPathText(const char* text, int32 type) {
    owner.setPath(text, kindOfType(type));
    return kResultOk;
}

tresult FPath::PathInterface::setName(const char* text) {
    owner.setName(text);
    return kResultOk;
}

tresult FPath::PathInterface::copyName(char* buffer, int32 bufferSize) {
    return copyText(owner.getName(), buffer, bufferSize);
}

tresult FPath::PathInterface::copyFolder(char* buffer, int32 bufferSize) {
    Orvanta::String text;
    owner.getFolder(text);
    return copyText(text, buffer, bufferSize);
}

tresult FPath::PathInterface::getType(int32* type) {
    if (!type) return kResultFalse;
    *type = owner.isFolder() ? kFolder : owner.isLink() ? kLink : owner.isPackage() ? kPackage : kFile;
    return kResultOk;
}

tresult FPath::PathInterface::descend(const char* text, int32 type) {
    owner.descend(text, kindOfType(type));
    return kResultOk;
}

tresult FPath::PathInterface::ascend() {
    owner.ascend();
    return kResultOk;
}

tresult FPath::PathInterface::getFileTypeRecord(FileTypeRecord* record) {
    if (!record) return kResultFalse;
    owner.getFileType().toRecord(record);
    return kResultOk;
}

tresult FPath::PathInterface::setFileTypeRecord(const FileTypeRecord* record) {
    if (!record) return kResultFalse;
    FFileType type;
    type.fromRecord(record);
    owner.setFileType(type);
    return kResultOk;
}

tresult FPath::PathInterface::makeUnique() {
    owner.makeUnique();
    return kResultOk;
}

tresult FPath::PathInterface::clonePath(Orvanta::IPath2** result) {
    if (!result) return kResultFalse;
    FPath* copy = owner.clone();
    *result = copy ? copy->getPathInterface() : nullptr;
    return kResultOk;
}

tresult FPath::PathInterface::appendTypeExtension(bool replace) {
    owner.appendTypeExtension(replace);
    return kResultOk;
}

tresult FPath::PathInterface::copyExtension(char* buffer, int32 bufferSize) {
    constexpr int32 kLongestExtension = 31;
    Orvanta::String extension;
    if (!owner.getExtension(extension) || extension.length() > kLongestExtension) return kResultFalse;
    return copyText(extension, buffer, bufferSize);
}

tresult FPath::PathInterface::copyNameWithoutExtension(char* buffer, int32 bufferSize) {
    Orvanta::String base;
    owner.getNameWithoutExtension(base, false);
    return copyText(base, buffer, bufferSize);
}
