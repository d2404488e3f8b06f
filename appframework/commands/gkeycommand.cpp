// Key assignments and the table the command manager keeps them in.
#include "commands/gkeycommand.h"

#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>

CM_DEFINE_CLASS(GKeyCommand)

namespace {

bool writeText(FStream& stream, const Orvanta::String& text) {
    if (text.isEmpty()) return stream.writeInt32(0);
    return stream.writeInt32(text.length() + 1) && stream.writeRaw(text.text(), text.length() + 1) == text.length() + 1;
}

// A counted text: its count is checked against the bytes left and the cap
// before anything is allocated.
bool readText(FStream& stream, Orvanta::String& text) {
    int32 count = 0;
    if (!stream.readInt32(count) || count < 0) return false;
    if (count == 0) {
        text.assign("");
        return true;
    }
    int64 left = stream.bytesLeft();
    if (count > GKeyCommand::kMaxTextBytes || (left >= 0 && count > left)) return false;
    std::string bytes(std::size_t(count), '\0');
    if (stream.readRaw(bytes.data(), count) != count || bytes.back() != 0) return false;
    text.assign(bytes.c_str());
    return true;
}

int32 compareCommand(const char* categoryA, const char* nameA, const char* categoryB, const char* nameB) {
    int32 order = Orvanta::String(categoryA).compare(categoryB, 0);
    return order != 0 ? order : Orvanta::String(nameA).compare(nameB, 0);
}

}  // namespace

GKeyCommand::GKeyCommand(const char* category, const char* name, const UKeyCode& key)
    : category(category ? category : ""), name(name ? name : "") {
    setKey(key);
}

void GKeyCommand::setKey(const UKeyCode& newKey) {
    key = newKey;
    if (key.character >= 'A' && key.character <= 'Z') key.character = uint8(key.character - 'A' + 'a');
    packedKey = packed(key);
}

uint32 GKeyCommand::packed(const UKeyCode& key) {
    UKeyCode normal = key;
    normal.normalize();
    return normal.toInt();
}

bool GKeyCommand::isOf(const char* commandCategory, const char* commandName) const {
    return compareCommand(category.text(), name.text(), commandCategory ? commandCategory : "",
                          commandName ? commandName : "") == 0;
}

bool GKeyCommand::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && compare(other) == 0;
}

int32 GKeyCommand::compare(const CmObject* other) const {
    if (!other || !other->isTypeOf(kClassName)) return CmObject::compare(other);
    const auto* entry = static_cast<const GKeyCommand*>(other);
    return compareCommand(category.text(), name.text(), entry->category.text(), entry->name.text());
}

bool GKeyCommand::write(FArchive* archive) const {
    FStream* stream = archive ? archive->getStream() : nullptr;
    if (!stream) return false;
    return writeText(*stream, category) && writeText(*stream, name) && stream->writeInt8(int8(key.character)) &&
           stream->writeUInt8(key.virtualKey) && stream->writeUInt8(key.modifiers) && archive->getResult() == 0;
}

bool GKeyCommand::read(FArchive* archive) {
    FStream* stream = archive ? archive->getStream() : nullptr;
    if (!stream) return false;
    Orvanta::String readCategory;
    Orvanta::String readName;
    int8 character = 0;
    UKeyCode readKey;
    if (!readText(*stream, readCategory) || !readText(*stream, readName) || !stream->readInt8(character) ||
        !stream->readUInt8(readKey.virtualKey) || !stream->readUInt8(readKey.modifiers))
        return false;
    readKey.character = uint8(character);
    category = readCategory;
    name = readName;
    setKey(readKey);
    return archive->getResult() == 0;
}

// ---- GKeyCommandTable ------------------------------------------------------------

GKeyCommand* GKeyCommandTable::findByPacked(uint32 packedKey) const {
    auto found = std::find_if(entries.begin(), entries.end(),
                              [packedKey](const GKeyCommand* entry) { return entry->getPackedKey() == packedKey; });
    return found == entries.end() ? nullptr : *found;
}

std::pair<std::size_t, std::size_t> GKeyCommandTable::rangeOf(const char* category, const char* name) const {
    auto before = [](const GKeyCommand* entry, const std::pair<const char*, const char*>& command) {
        return compareCommand(entry->getCategory(), entry->getName(), command.first, command.second) < 0;
    };
    auto after = [](const std::pair<const char*, const char*>& command, const GKeyCommand* entry) {
        return compareCommand(command.first, command.second, entry->getCategory(), entry->getName()) < 0;
    };
    const std::pair<const char*, const char*> command(category ? category : "", name ? name : "");
    auto first = std::lower_bound(entries.begin(), entries.end(), command, before);
    auto last = std::upper_bound(first, entries.end(), command, after);
    return {std::size_t(first - entries.begin()), std::size_t(last - entries.begin())};
}

std::vector<GKeyCommand*> GKeyCommandTable::entriesOf(const char* category, const char* name) const {
    auto [first, last] = rangeOf(category, name);
    return std::vector<GKeyCommand*>(entries.begin() + first, entries.begin() + last);
}

void GKeyCommandTable::insert(GKeyCommand* entry) {
    if (!entry) return;
    auto [first, last] = rangeOf(entry->getCategory(), entry->getName());
    entries.insert(entries.begin() + last, entry);
}

void GKeyCommandTable::remove(GKeyCommand* entry) {
    auto found = std::find(entries.begin(), entries.end(), entry);
    if (found == entries.end()) return;
    entries.erase(found);
    entry->release();
}

bool GKeyCommandTable::removeEntriesOf(const char* category, const char* name) {
    auto [first, last] = rangeOf(category, name);
    if (first == last) return false;
    for (std::size_t i = first; i < last; ++i) entries[i]->release();
    entries.erase(entries.begin() + first, entries.begin() + last);
    return true;
}

void GKeyCommandTable::clear() {
    std::vector<GKeyCommand*> old;
    old.swap(entries);
    for (GKeyCommand* entry : old) entry->release();
}
