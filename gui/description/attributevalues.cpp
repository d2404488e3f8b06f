// Attribute lists and the text forms of typed attribute values.
#include "description/attributevalues.h"

#include "base/cmarray.h"
#include "drawing/ucolor.h"
#include "drawing/uscheme.h"
#include "services/utranslator.h"
#include "storage/fstream.h"
#include "storage/fxmlattribute.h"
#include "drawing/upoint.h"
#include "values/urect.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

constexpr int32 kGrowthStep = 10;
constexpr int64 kInt32Max = 2147483647;

FXmlAttribute* attributeAt(const FXmlAttributeList& list, int32 index) {
    return static_cast<FXmlAttribute*>(list.at(index));
}

FXmlAttribute* findEntry(const FXmlAttributeList& list, const char* key) {
    if (!key) return nullptr;
    for (int32 index = 0; index < list.size(); ++index)
        if (FXmlAttribute* attribute = attributeAt(list, index); attribute->name.compare(key, 0) == 0) return attribute;
    return nullptr;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

void skipBlanks(const char*& text) {
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
}

// Hexadecimal digits after optional blanks, clamped to 32 bits and taken as
// the bit pattern of an int32.
bool scanHex(const char* text, int32& out) {
    skipBlanks(text);
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') && std::isxdigit(static_cast<unsigned char>(text[2])))
        text += 2;
    uint64 value = 0;
    const char* start = text;
    for (; std::isxdigit(static_cast<unsigned char>(*text)); ++text) {
        const char c = char(std::tolower(static_cast<unsigned char>(*text)));
        value = std::min<uint64>(value * 16 + uint64(c <= '9' ? c - '0' : c - 'a' + 10), 0xFFFFFFFFu);
    }
    if (text == start) return false;
    out = int32(uint32(value));
    return true;
}

// count decimal numbers separated by single commas.
bool scanNumbers(const char* text, int32* out, int32 count) {
    for (int32 index = 0; index < count; ++index) {
        if (index > 0 && *text++ != ',') return false;
        if (!scanDecimal(text, out[index])) return false;
    }
    return true;
}

bool readQuad(const FXmlAttributeList& list, const char* key, int32 (&numbers)[4]) {
    const char* value = findAttribute(list, key);
    if (!value) return false;
    std::string expanded;
    for (const char* at = value; *at; ++at) {
        if (*at == '*')
            expanded += "2147483647";
        else
            expanded += *at;
    }
    return scanNumbers(expanded.c_str(), numbers, 4);
}

bool setFormatted(FXmlAttributeList& list, const char* key, const Orvanta::String& text) {
    return setAttribute(list, key, text.text());
}

}  // namespace

bool scanDecimal(const char*& text, int32& out) {
    const char* at = text;
    skipBlanks(at);
    const bool negative = *at == '-';
    if (*at == '-' || *at == '+') ++at;
    if (!std::isdigit(static_cast<unsigned char>(*at))) return false;
    int64 value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*at)); ++at) value = std::min(value * 10 + (*at - '0'), kInt32Max + 1);
    value = negative ? -value : std::min(value, kInt32Max);
    out = int32(value);
    text = at;
    return true;
}

// ---- lists ----------------------------------------------------------------------------

FXmlAttributeList* initAttributeList() {
    auto* list = new CmArray(0, kGrowthStep);
    list->setOwnership(CmContainer::kOwned);
    return list;
}

void freeAttributeList(FXmlAttributeList* list) {
    if (list) list->release();
}

FXmlAttributeList* copyAttributeList(const FXmlAttributeList& source) {
    auto* list = new CmArray(0, kGrowthStep);
    for (int32 index = 0; index < source.size(); ++index) list->add(source.at(index));
    return list;
}

FXmlAttributeList* cloneList(const FXmlAttributeList& source) {
    FXmlAttributeList* list = initAttributeList();
    for (int32 index = 0; index < source.size(); ++index) list->add(source.at(index)->clone());
    return list;
}

int32 attributeCount(const FXmlAttributeList& list) { return list.size(); }

const char* findAttribute(const FXmlAttributeList& list, const char* key) {
    const FXmlAttribute* attribute = findEntry(list, key);
    return attribute ? attribute->value.text() : nullptr;
}

const char* attributeNameAt(const FXmlAttributeList& list, int32 index) {
    return index >= 0 && index < list.size() ? attributeAt(list, index)->name.text() : nullptr;
}

bool readTextAttribute(const FXmlAttributeList& list, const char* key, Orvanta::String& out) {
    const char* value = findAttribute(list, key);
    out.assign(value ? value : "");
    return value != nullptr;
}

void readTitleAttribute(const FXmlAttributeList& list, const char* key, Orvanta::String& out) {
    const char* value = findAttribute(list, key);
    if (value && (getDescriptionFlags() & kTranslateTextsFlag)) value = UTranslator::instance().translate(value);
    out.assign(value ? value : "");
}

// ---- writers --------------------------------------------------------------------------

bool setAttribute(FXmlAttributeList& list, const char* key, const char* value) {
    if (FXmlAttribute* attribute = findEntry(list, key)) {
        attribute->value.assign(value ? value : "");
        return true;
    }
    list.add(new FXmlAttribute(key ? key : "", value ? value : ""));
    return true;
}

bool setIntAttribute(FXmlAttributeList& list, const char* key, int32 value) {
    return setFormatted(list, key, Orvanta::String().printf("%d", value));
}

bool setHexOrIntAttribute(FXmlAttributeList& list, const char* key, uint32 value, bool hex) {
    return setFormatted(list, key, Orvanta::String().printf(hex ? "#%X" : "%d", value));
}

bool setPointAttribute(FXmlAttributeList& list, const char* key, const UPoint& point) {
    return setFormatted(list, key, Orvanta::String().printf("%d,%d", point.x, point.y));
}

bool setRectAttribute(FXmlAttributeList& list, const char* key, const URect& rect) {
    return setFormatted(list, key,
                        Orvanta::String().printf("%d,%d,%d,%d", rect.left, rect.top, rect.right, rect.bottom));
}

bool setPositionSizeAttribute(FXmlAttributeList& list, const char* key, const UPoint& position, int32 width,
                              int32 height) {
    return setFormatted(list, key, Orvanta::String().printf("%d,%d,%d,%d", position.x, position.y, width, height));
}

bool setColorAttribute(FXmlAttributeList& list, const char* key, const UColor& color) {
    Orvanta::String text;
    color.toString(text);
    return setFormatted(list, key, text);
}

bool appendAttribute(FXmlAttributeList& list, const char* key, const char* text, char separator) {
    Orvanta::String value(findAttribute(list, key));
    const bool hasText = text && *text;
    if (!value.isEmpty() && hasText && separator) value.appendChars(separator, 1);
    if (hasText) value.append(text);
    return setFormatted(list, key, value);
}

bool copyAttributes(FXmlAttributeList& list, const FXmlAttributeList& source) {
    for (int32 index = 0; index < source.size(); ++index) {
        const FXmlAttribute* attribute = attributeAt(source, index);
        setAttribute(list, attribute->name.text(), attribute->value.text());
    }
    return true;
}

// ---- readers --------------------------------------------------------------------------

int32 getIntAttribute(const FXmlAttributeList& list, const char* key, int32 defaultValue) {
    const char* value = findAttribute(list, key);
    if (!value) return defaultValue;
    int32 result = defaultValue;
    const bool read = *value == '#' ? scanHex(value + 1, result) : scanDecimal(value, result);
    return read ? result : defaultValue;
}

bool readIntAttribute(const FXmlAttributeList& list, const char* key, int32& out) {
    const char* value = findAttribute(list, key);
    if (!value) return false;
    scanDecimal(value, out);
    return true;
}

bool readPointAttribute(const FXmlAttributeList& list, const char* key, UPoint& out) {
    const char* value = findAttribute(list, key);
    int32 numbers[2];
    if (!value || !scanNumbers(value, numbers, 2)) return false;
    out.x = numbers[0];
    out.y = numbers[1];
    return true;
}

bool readRectAttribute(const FXmlAttributeList& list, const char* key, URect& out) {
    int32 numbers[4];
    if (!readQuad(list, key, numbers)) return false;
    out.left = numbers[0];
    out.top = numbers[1];
    out.right = numbers[2];
    out.bottom = numbers[3];
    return true;
}

bool readPositionSizeAttribute(const FXmlAttributeList& list, const char* key, UPoint& position, int32& width,
                               int32& height) {
    int32 numbers[4];
    if (!readQuad(list, key, numbers)) return false;
    position.x = numbers[0];
    position.y = numbers[1];
    width = numbers[2];
    height = numbers[3];
    return true;
}

bool readColorAttribute(const FXmlAttributeList& list, const char* key, UColor& out) {
    const char* value = findAttribute(list, key);
    if (!value) return false;
    if (UColor::fromString(value, out)) return true;
    UScheme* scheme = UScheme::getCurrent();
    if (!scheme) return false;
    if (const int32 slot = UScheme::getColorIndex(value); slot >= 0) {
        out = scheme->getColor(slot);
        return true;
    }
    return scheme->getColorByName(value, out);
}

bool readAttributeList(FXmlAttributeList& list, FStream& stream) {
    int32 count = 0;
    stream.readInt32(count);
    for (int32 index = 0; index < count; ++index) {
        Orvanta::String key;
        Orvanta::String value;
        if (!key.readFromStream(stream) || !value.readFromStream(stream)) return false;
        setAttribute(list, key.text(), value.text());
    }
    return true;
}

bool writeAttributeList(const FXmlAttributeList& list, FStream& stream) {
    if (!stream.writeInt32(list.size())) return false;
    for (int32 index = 0; index < list.size(); ++index) {
        const FXmlAttribute* attribute = attributeAt(list, index);
        if (!attribute->name.writeToStream(stream) || !attribute->value.writeToStream(stream)) return false;
    }
    return true;
}

// ---- word lists -----------------------------------------------------------------------

namespace {

bool occursAsWord(const char* text, const char* word) {
    const char* found = std::strstr(text, word);
    if (!found || !*word) return false;
    const bool startsWord = found == text || !isLetter(found[-1]);
    return startsWord && !isLetter(found[std::strlen(word)]);
}

}  // namespace

uint32 parseStyleWords(const char* text, StyleWords table) {
    uint32 flags = 0;
    if (!text) return 0;
    for (const StyleWord& entry : table)
        if (occursAsWord(text, entry.word)) flags |= entry.mask;
    return flags;
}

const StyleWord* firstStyleWord(const char* text, StyleWords table) {
    if (!text) return nullptr;
    for (const StyleWord& entry : table)
        if (occursAsWord(text, entry.word)) return &entry;
    return nullptr;
}

void formatStyleWords(uint32 flags, StyleWords table, Orvanta::String& out) {
    out.assign("");
    for (const StyleWord& entry : table) {
        if (!(entry.mask & flags)) continue;
        if (!out.isEmpty()) out.append("|");
        out.append(entry.word);
    }
}

bool setStyleAttribute(FXmlAttributeList& list, const char* key, uint32 flags, StyleWords table) {
    Orvanta::String words;
    formatStyleWords(flags, table, words);
    return setFormatted(list, key, words);
}

namespace {

constexpr StyleWord kAttachWords[] = {{"left", 0x100}, {"top", 0x200}, {"right", 0x400}, {"bottom", 0x800}};

}  // namespace

void readAttachAttribute(const FXmlAttributeList& list, const char* key, int32& field) {
    const char* value = findAttribute(list, key);
    if (!value) return;
    field = int32(std::strcmp(value, "all") == 0 ? kAttachAll : parseStyleWords(value, kAttachWords));
}

bool setAttachAttribute(FXmlAttributeList& list, const char* key, int32 field) {
    if (uint32(field) == kAttachAll) return setAttribute(list, key, "all");
    return setStyleAttribute(list, key, uint32(field), kAttachWords);
}

bool readColorRecord(FStream& stream, UColor& color) {
    uint16 red = 0, green = 0, blue = 0;
    if (!stream.readUInt16(red) || !stream.readUInt16(green) || !stream.readUInt16(blue)) return false;
    color.setRGB16(red, green, blue);
    return true;
}

bool writeColorRecord(FStream& stream, const UColor& color) {
    return stream.writeUInt16(color.getRed()) && stream.writeUInt16(color.getGreen()) &&
           stream.writeUInt16(color.getBlue());
}

int16 parseAnimationFlags(const char* text) {
    static constexpr StyleWord kAnimationWords[] = {
        {"once", 0},          {"repeat", 0x1},    {"forward", 0x10},           {"backward", 0x20},
        {"interrupt", 0x40},  {"done-draw-nothing", 0x200}, {"done-draw-disable", 0x100}};
    return int16(parseStyleWords(text, kAnimationWords));
}

void formatElementText(const FTagNode& node, Orvanta::String& out) {
    out.assign("<");
    out.append(getElementName(node.getKind()));
    FXmlAttributeList* list = initAttributeList();
    node.writeAttributes(*list);
    for (int32 index = 0; index < list->size(); ++index) {
        const FXmlAttribute* attribute = attributeAt(*list, index);
        if (attribute->value.isEmpty()) continue;
        out.append(" ").append(attribute->name).append("=\"").append(attribute->value).append("\"");
    }
    out.append("/>");
    freeAttributeList(list);
}
