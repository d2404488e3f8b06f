// The XML attribute archive writer: documents, members, lists, binary blocks
// and object definitions, one assembled line at a time.
#include "storage/fxmlarchive.h"

#include "files/ffiletype.h"
#include "storage/fbufferpool.h"
#include "storage/fstream.h"
#include "storage/fxmlarchiveparser.h"
#include "storage/xmlentities.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstring>

static_assert(FXmlArchive::kMaxLevel <= FXmlParser::kMaxNesting, "the reader must take every level written");
static_assert(FXmlArchive::kMaxValueLength == FXmlParser::kMaxValueLength);

namespace {

constexpr uint32 kLineBufferSize = 1024;
constexpr int32 kBytesPerHexLine = 32;
constexpr int32 kFirstLevel = 1;

// What a document element name may not hold, so that the tag reads back as written.
bool isTagName(const char* name) {
    if (!name || !*name) return false;
    for (const char* p = name; *p; ++p) {
        if (uint8(*p) <= ' ' || std::strchr("<>/\"'=&", *p)) return false;
    }
    return true;
}

// The "type" of a queue list, or null for a class the format has no items for.
const char* listType(const CmObject* list) {
    if (list->isExactType(FIntList::kClassName)) return "int";
    if (list->isExactType(FFloatList::kClassName)) return "float";
    if (list->isExactType(FStringList::kClassName)) return "string";
    if (list->isExactType(FSubList::kClassName)) return "list";
    if (list->isExactType(FObjectList::kClassName)) return "obj";
    return nullptr;
}

}  // namespace

// One line of the document, assembled in a pooled buffer and written in one
// write with its carriage return.
class FXmlArchive::Line {
public:
    Line() { bufferPool().take(&buffer, kLineBufferSize); }
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;
    ~Line() { bufferPool().giveBack(&buffer); }

    // A fresh line indented by level times three spaces (or level tabs).
    Line& start(int32 level, bool tabs = false) {
        bytes().resetFill();
        good = true;
        for (int32 i = 0; i < level; ++i) text(tabs ? "\t" : "   ");
        return *this;
    }
    Line& text(const char* text) {
        good = bytes().appendText(text) && good;
        return *this;
    }
    Line& escaped(const char* name, const char* value) {
        text(" ").text(name).text("=\"");
        const uint32 before = bytes().getFillSize();
        appendEscapedXmlText(buffer, value ? value : "");
        good = bytes().getFillSize() - before <= uint32(kMaxValueLength) && good;
        return text("\"");
    }
    Line& number(const char* name, int64 value) {
        char digits[32];
        std::snprintf(digits, sizeof digits, "%" PRId64, value);
        return text(" ").text(name).text("=\"").text(digits).text("\"");
    }
    Line& number(const char* name, double value) {
        char digits[80];
        std::snprintf(digits, sizeof digits, "%.50g", value);
        return text(" ").text(name).text("=\"").text(digits).text("\"");
    }
    Line& hex(std::span<const uint8> bytes) {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        for (uint8 byte : bytes) {
            const char pair[3] = {kDigits[byte >> 4], kDigits[byte & 15], 0};
            text(pair);
        }
        return *this;
    }
    // Ends the line and writes it; false when anything failed on the way.
    bool writeTo(FStream& stream) {
        text("\r");
        const int64 size = bytes().getFillSize();
        return good && stream.writeRaw(bytes().getData(), size) == size;
    }

private:
    Orvanta::Buffer& bytes() { return buffer.getBuffer(); }

    CmBuffer buffer;
    bool good = true;
};

FBufferPool& FXmlArchive::bufferPool() {
    static FBufferPool pool;
    return pool;
}

FFileType& FXmlArchive::getFileType() {
    static FFileType type("Orvanta XML File", "TEXT", "xml", "xml", nullptr, nullptr);
    return type;
}

FXmlArchive::FXmlArchive(FStream* stream, bool forWriting) : stream(stream), forWriting(forWriting) {}

FXmlArchive::~FXmlArchive() { bufferPool().trim(0); }

// ---- documents -----------------------------------------------------------------------

bool FXmlArchive::writeDocument(const char* documentElementName, auto writeBody) {
    if (!stream || !isTagName(documentElementName)) return false;
    Line line;
    if (!line.start(0).text("<").text(documentElementName).text(">").writeTo(*stream)) return false;
    WrittenObjects written;
    PutOffList putOff;
    return writeBody(written, putOff) && writePutOff(written, putOff) &&
           line.start(0).text("</").text(documentElementName).text(">").writeTo(*stream);
}

bool FXmlArchive::write(const char* documentElementName, FAttributes* attributes) {
    return writeDocument(documentElementName, [&](WrittenObjects& written, PutOffList& putOff) {
        return writeMembers(attributes, written, putOff, kFirstLevel);
    });
}

bool FXmlArchive::writeWithRootObjects(const char* documentElementName) {
    return writeDocument(documentElementName, [&](WrittenObjects& written, PutOffList& putOff) {
        return writeRootsAndMembers(written, putOff);
    });
}

bool FXmlArchive::writeRootsAndMembers(WrittenObjects& written, PutOffList& putOff) {
    Line line;
    if (!line.start(1).text("<rootObjects>").writeTo(*stream)) return false;
    const EntryList* roots = getRoots();
    for (int32 i = 0; roots && i < roots->size(); ++i) {
        const FStringIDAttribute* entry = roots->at(i);
        CmObject* object = entry ? standIn(entry->objectBehind()) : nullptr;
        if (!object) return false;
        line.start(2).text("<root").escaped("name", entry->getKey()).number("ID", identityOf(object)).text("/>");
        if (!line.writeTo(*stream)) return false;
        if (!isUnresolvedReference(object) && written.insert(object).second) putOff.push_back(cmRetained(object));
    }
    const EntryList* members = getMembers();
    for (int32 i = 0; members && i < members->size(); ++i) {
        const FStringIDAttribute* entry = members->at(i);
        CmObject* object = entry ? entry->objectBehind() : nullptr;
        if (!object) return false;
        if (!line.start(2).text("<root").escaped("name", entry->getKey()).text(">").writeTo(*stream)) return false;
        CmOwned<FAttributes> stored(new FAttributes);
        if (!object->storeAttributes(stored.get()) || !writeMembers(stored.get(), written, putOff, 3)) return false;
        if (!line.start(2).text("</root>").writeTo(*stream)) return false;
    }
    return line.start(1).text("</rootObjects>").writeTo(*stream);
}

bool FXmlArchive::writePutOff(WrittenObjects& written, PutOffList& putOff) {
    if (putOff.empty()) return true;
    if (!writeEmptyLine()) return false;
    while (!putOff.empty()) {
        CmOwned<CmObject> object = std::move(putOff.front());
        putOff.pop_front();
        if (!writeObject(object.get(), written, putOff, kFirstLevel, nullptr) || !writeEmptyLine()) return false;
    }
    return true;
}

bool FXmlArchive::writeEmptyLine() { return stream->writeString("\r", false) == 1; }

bool FXmlArchive::read(const char* documentElementName, FAttributes* attributes) {
    if (!stream || !documentElementName || !attributes) return false;
    return FXmlArchiveParser(*this, stream, documentElementName, attributes).readDocument();
}

bool FXmlArchive::readWithRootObjects(const char* documentElementName) {
    if (!stream || !documentElementName) return false;
    return FXmlArchiveParser(*this, stream, documentElementName, nullptr).readDocument();
}

// ---- members -------------------------------------------------------------------------

bool FXmlArchive::writeMembers(FAttributes* attributes, WrittenObjects& written, PutOffList& putOff, int32 level) {
    if (!attributes || level > kMaxLevel) return false;
    const FAttributes::EntryList& entries = attributes->getEntries();
    Line line;
    for (int32 i = 0; i < entries.size(); ++i) {
        const FStringIDAttribute* entry = entries.at(i);
        if (!entry) return false;
        const char* key = entry->getKey();
        bool ok = true;
        switch (entry->kind()) {
            case FAttributeValue::kInteger:
                ok = line.start(level).text("<int").escaped("name", key).number("value", entry->getInt())
                         .text("/>").writeTo(*stream);
                break;
            case FAttributeValue::kFloat:
                ok = line.start(level).text("<float").escaped("name", key).number("value", entry->getFloat())
                         .text("/>").writeTo(*stream);
                break;
            case FAttributeValue::kText:
                ok = line.start(level).text("<string").escaped("name", key).escaped("value", entry->getString())
                         .text("/>").writeTo(*stream);
                break;
            case FAttributeValue::kObject:
                ok = !entry->getObject() || writeEntryObject(entry->getObject(), key, written, putOff, level);
                break;
            default:
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool FXmlArchive::writeEntryObject(CmObject* object, const char* key, WrittenObjects& written, PutOffList& putOff,
                                   int32 level) {
    if (object->isExactType(FAttributes::kClassName)) {
        Line line;
        return line.start(level).text("<member").escaped("name", key).text(">").writeTo(*stream) &&
               writeMembers(static_cast<FAttributes*>(object), written, putOff, level + 1) &&
               line.start(level).text("</member>").writeTo(*stream);
    }
    if (object->isTypeOf(FAttrList::kClassName)) return writeList(object, key, written, putOff, level);
    if (isBinaryValue(object)) return writeBinary(binaryBytes(object), key, level);
    return writeOtherObject(object, key, written, putOff, level);
}

bool FXmlArchive::writeOtherObject(CmObject* object, const char* key, WrittenObjects& written, PutOffList& putOff,
                                   int32 level) {
    object = standIn(object);
    if (isUnresolvedReference(object) || written.contains(object))
        return writeReference(key, identityOf(object), level);
    written.insert(object);
    if (level <= kMaxDefinitionLevel) return writeObject(object, written, putOff, level, key);
    putOff.push_back(cmRetained(object));
    return writeReference(key, identityOf(object), level);
}

bool FXmlArchive::writeReference(const char* key, int64 identity, int32 level) {
    Line line;
    return line.start(level).text("<obj").escaped("name", key).number("ID", identity).text("/>").writeTo(*stream);
}

// ---- queue lists ---------------------------------------------------------------------

bool FXmlArchive::writeList(CmObject* list, const char* key, WrittenObjects& written, PutOffList& putOff,
                            int32 level) {
    auto* queue = static_cast<FAttrList*>(list);
    const char* type = listType(list);
    if (!type || queue->count() == 0) return true;
    queue->rewind();
    Line line;
    const bool ok = line.start(level).text("<list").escaped("name", key).text(" type=\"").text(type).text("\">")
                        .writeTo(*stream) &&
                    writeListItems(list, written, putOff, level + 1) &&
                    line.start(level).text("</list>").writeTo(*stream);
    queue->rewind();
    return ok;
}

bool FXmlArchive::writeListItems(CmObject* list, WrittenObjects& written, PutOffList& putOff, int32 level) {
    if (level > kMaxLevel) return false;
    Line line;
    const int32 count = static_cast<FAttrList*>(list)->count();
    for (int32 i = 0; i < count; ++i) {
        bool ok = true;
        if (list->isExactType(FIntList::kClassName)) {
            ok = line.start(level).text("<item").number("value", static_cast<FIntList*>(list)->at(i)).text("/>")
                     .writeTo(*stream);
        } else if (list->isExactType(FFloatList::kClassName)) {
            ok = line.start(level).text("<item").number("value", static_cast<FFloatList*>(list)->at(i)).text("/>")
                     .writeTo(*stream);
        } else if (list->isExactType(FStringList::kClassName)) {
            ok = line.start(level).text("<item").escaped("value", static_cast<FStringList*>(list)->at(i)).text("/>")
                     .writeTo(*stream);
        } else if (list->isExactType(FSubList::kClassName)) {
            const CmOwned<FAttributes> element = cmRetained(static_cast<FSubList*>(list)->at(i));
            ok = line.start(level).text("<item>").writeTo(*stream) &&
                 writeMembers(element.get(), written, putOff, level + 1) &&
                 line.start(level).text("</item>").writeTo(*stream);
        } else {
            ok = writeObjectListItem(static_cast<FObjectList*>(list)->at(i), written, putOff, level);
        }
        if (!ok) return false;
    }
    return true;
}

bool FXmlArchive::writeObjectListItem(CmObject* element, WrittenObjects& written, PutOffList& putOff, int32 level) {
    element = standIn(element);
    if (!element) return false;
    if (isUnresolvedReference(element) || written.contains(element)) {
        Line line;
        return line.start(level).text("<item").number("value", identityOf(element)).text("/>").writeTo(*stream);
    }
    written.insert(element);
    return writeObject(element, written, putOff, level, nullptr);
}

// ---- binary blocks -------------------------------------------------------------------

bool FXmlArchive::writeBinary(std::span<const uint8> bytes, const char* key, int32 level) {
    Line line;
    if (!line.start(level).text("<bin").escaped("name", key).text(">").writeTo(*stream)) return false;
    for (size_t done = 0; done < bytes.size(); done += kBytesPerHexLine) {
        const auto chunk = bytes.subspan(done, std::min<size_t>(kBytesPerHexLine, bytes.size() - done));
        if (!line.start(level + 1, true).hex(chunk).writeTo(*stream)) return false;
    }
    return line.start(level).text("</bin>").writeTo(*stream);
}

// ---- object definitions --------------------------------------------------------------

bool FXmlArchive::writeObject(CmObject* object, WrittenObjects& written, PutOffList& putOff, int32 level,
                              const char* key) {
    Definition definition;
    if (level > kMaxLevel || !prepareDefinition(object, definition)) return false;
    Line line;
    line.start(level).text("<obj").escaped("class", definition.className);
    if (key) line.escaped("name", key);
    return line.number("ID", definition.identity).text(">").writeTo(*stream) &&
           writeMembers(definition.attributes, written, putOff, level + 1) &&
           line.start(level).text("</obj>").writeTo(*stream);
}
