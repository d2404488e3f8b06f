// FFileType and the registries of known types and content sniffers. The
// registries hold plain pointers: the descriptions belong to the units that
// register them and live as long as the program.
#include "files/ffiletype.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cstring>
#include <vector>

CM_DEFINE_CLASS(FFileType)

namespace {

constexpr size_t kRegistryGrowth = 10;

constexpr const char* kMacTypeKey = "MacType";
constexpr const char* kDosTypeKey = "DosType";
constexpr const char* kUnixTypeKey = "UnixType";
constexpr const char* kNameKey = "Name";

template <typename T>
std::vector<T>& registry() {
    static std::vector<T> entries;
    return entries;
}

template <typename T>
void appendTo(std::vector<T>& entries, T entry) {
    if (entries.size() == entries.capacity())
        entries.reserve(entries.size() + kRegistryGrowth);
    entries.push_back(entry);
}

void assignLower(FString& target, const char* text) { target.assign(text).toLower(); }

// Both texts non-empty and equal under the process-wide case rule.
bool sameName(const FString& a, const FString& b) { return !a.isEmpty() && !b.isEmpty() && a.compare(b) == 0; }

void storeText(FAttributes& attributes, const char* key, const FString& text) {
    if (!text.isEmpty())
        attributes.setString(key, text.text());
}

// Copies at most size - 1 bytes of text and zero-fills the rest of the field.
void copyToField(char* field, size_t size, const FString& text) {
    size_t count = std::min(size_t(text.length()), size - 1);
    std::memset(field, 0, size);
    std::memcpy(field, text.text(), count);
}

// A field from outside need not end in a zero: never read past it.
int32 fieldLength(const char* field, size_t size) { return int32(strnlen(field, size - 1)); }

}  // namespace

FFileType::FFileType(const char* name, const char* macType, const char* dosType, const char* unixType,
                     const char* mimeType, const char* mimeType2)
    : macType(codeFromText(macType)), name(name) {
    setDosType(dosType);
    setUnixType(unixType);
    setMimeTypes(mimeType, mimeType2);
}

FFileType::FFileType(const FFileType& other)
    : CmObject(other), macType(other.macType), dosType(other.dosType), unixType(other.unixType),
      mimeType(other.mimeType), mimeType2(other.mimeType2), name(other.name) {}

FFileType& FFileType::operator=(const FFileType& other) {
    macType = other.macType;
    dosType = other.dosType;
    unixType = other.unixType;
    mimeType = other.mimeType;
    mimeType2 = other.mimeType2;
    name = other.name;
    return *this;
}

void FFileType::clear() { *this = FFileType(); }

void FFileType::setDosType(const char* text) { assignLower(dosType, text); }

void FFileType::setUnixType(const char* text) { assignLower(unixType, text); }

void FFileType::setMimeTypes(const char* mime, const char* mime2) {
    assignLower(mimeType, mime);
    assignLower(mimeType2, mime2);
}

void FFileType::setName(const char* text) { name.assign(text); }

bool FFileType::isDefined() const {
    return !dosType.isEmpty() || !unixType.isEmpty() || !mimeType.isEmpty() || macType != 0;
}

bool FFileType::matches(const FFileType& other) const {
    return sameName(dosType, other.dosType) || (macType != 0 && macType == other.macType) ||
           sameName(unixType, other.unixType) || sameName(mimeType, other.mimeType) ||
           sameName(mimeType2, other.mimeType2) || sameName(mimeType, other.mimeType2) ||
           sameName(mimeType2, other.mimeType);
}

bool FFileType::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && matches(*static_cast<const FFileType*>(other));
}

void FFileType::toRecord(FileTypeRecord* record) const {
    if (!record)
        return;
    record->typeCode = macType;
    copyToField(record->extension, sizeof record->extension, dosType);
    copyToField(record->name, sizeof record->name, name);
}

void FFileType::fromRecord(const FileTypeRecord* record) {
    if (!record)
        return;
    clear();
    macType = record->typeCode;
    dosType.assign(record->extension, fieldLength(record->extension, sizeof record->extension)).toLower();
    name.assign(record->name, fieldLength(record->name, sizeof record->name));
}

bool FFileType::write(FArchive* archive) const {
    FStream* stream = archive ? archive->getStream() : nullptr;
    return stream && stream->writeUInt32(macType) && dosType.write(*archive) && unixType.write(*archive) &&
           name.write(*archive);
}

bool FFileType::read(FArchive* archive) {
    FStream* stream = archive ? archive->getStream() : nullptr;
    if (!stream || !stream->readUInt32(macType))
        return false;
    bool complete = dosType.read(*archive) && unixType.read(*archive) && name.read(*archive);
    // Files written elsewhere may carry upper case; the invariant is lower case.
    dosType.toLower();
    unixType.toLower();
    return complete;
}

bool FFileType::storeAttributes(FAttributes* attributes) const {
    if (!attributes)
        return false;
    if (macType != 0)
        attributes->setInt(kMacTypeKey, macType);
    storeText(*attributes, kDosTypeKey, dosType);
    storeText(*attributes, kUnixTypeKey, unixType);
    storeText(*attributes, kNameKey, name);
    return true;
}

bool FFileType::restoreAttributes(FAttributes* attributes) {
    if (!attributes)
        return false;
    int64 code = 0;
    if (attributes->getInt(kMacTypeKey, code))
        macType = uint32(code);
    if (const char* text = attributes->getString(kDosTypeKey))
        setDosType(text);
    if (const char* text = attributes->getString(kUnixTypeKey))
        setUnixType(text);
    if (const char* text = attributes->getString(kNameKey))
        setName(text);
    return true;
}

uint32 FFileType::codeFromText(const char* text) {
    uint32 code = 0;
    for (int32 i = 0; i < 4; ++i) {
        uint8 byte = text && *text ? uint8(*text++) : 0;
        code = (code << 8) | byte;
    }
    return code;
}

void FFileType::registerType(FFileType* type) {
    if (type)
        appendTo(registry<FFileType*>(), type);
}

FFileType* FFileType::find(const char* key) {
    if (!key)
        return nullptr;
    FFileType probe(nullptr, key, key, key, key, nullptr);
    for (FFileType* type : registry<FFileType*>()) {
        if (type->matches(probe))
            return type;
    }
    return nullptr;
}

void FFileType::registerSniffer(Sniffer sniffer) {
    if (sniffer)
        appendTo(registry<Sniffer>(), sniffer);
}

FFileType* FFileType::sniff(FStream& stream) {
    uint8 head[kSniffSize] = {};
    int64 length = stream.readRaw(head, kSniffSize);
    if (length < 1)
        return nullptr;
    for (Sniffer sniffer : registry<Sniffer>()) {
        if (FFileType* type = sniffer(head, length))
            return type;
    }
    return nullptr;
}
