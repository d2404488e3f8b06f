// The translation-text parser: a byte cursor, start tags with bounded names
// and values, texts with escapes and the code-page conversion, and the rules
// of what may stand where.
#include "services/dictionnaryparser.h"

#include "base/obuffer.h"
#include "services/utranslator.h"

#include <strings.h>

#include <algorithm>

namespace {

// Code page 1252 bytes 0x80..0xFF as Mac Roman bytes; characters Mac Roman
// lacks become a space or the nearest plain letter.
constexpr uint8 kCp1252ToMacRoman[128] = {
    0x20, 0x20, 0xE2, 0xC4, 0xE3, 0xC9, 0xA0, 0xE0, 0xF6, 0xE4, 0x53, 0xDC, 0xCE, 0x20, 0x5A, 0x20,
    0x20, 0xD4, 0xD5, 0xD2, 0xD3, 0xA5, 0xD0, 0xD1, 0xF7, 0xAA, 0x53, 0xDD, 0xCF, 0x20, 0x5A, 0xD9,
    0xCA, 0xC1, 0xA2, 0xA3, 0xDB, 0xB4, 0x7C, 0xA4, 0xAC, 0xA9, 0xBB, 0xC7, 0xC2, 0x2D, 0xA8, 0xF8,
    0xA1, 0xB1, 0x32, 0x33, 0xAB, 0xB5, 0xA6, 0xE1, 0xFC, 0x31, 0xBC, 0xC8, 0x2F, 0x2F, 0x2F, 0xC0,
    0xCB, 0xE7, 0xE5, 0xCC, 0x80, 0x81, 0xAE, 0x82, 0xE9, 0x83, 0xE6, 0xE8, 0xED, 0xEA, 0xEB, 0xEC,
    0x44, 0x84, 0xF1, 0xEE, 0xEF, 0xCD, 0x85, 0x78, 0xAF, 0xF4, 0xF2, 0xF3, 0x86, 0x59, 0x70, 0xA7,
    0x88, 0x87, 0x89, 0x8B, 0x8A, 0x8C, 0xBE, 0x8D, 0x8F, 0x8E, 0x90, 0x91, 0x93, 0x92, 0x94, 0x95,
    0x64, 0x96, 0x98, 0x97, 0x99, 0x9B, 0x9A, 0xD6, 0xBF, 0x9D, 0x9C, 0x9E, 0x9F, 0x79, 0x50, 0xD8,
};

char toMacRoman(char c) {
    const uint8 byte = uint8(c);
    return byte < 0x80 ? c : char(kCp1252ToMacRoman[byte - 0x80]);
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

bool isNameStart(char c) {
    const uint8 byte = uint8(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
           byte >= 0x80 || c == '_' || c == ':';
}

bool isNameChar(char c) { return isNameStart(c) || c == '.' || c == '-'; }

}  // namespace

DictionnaryParser::DictionnaryParser(UTranslator* translator, const char* data, int32 size, bool readLanguages)
    : translator(translator),
      start(data ? data : ""),
      end(start + (data ? std::max(size, 0) : 0)),
      position(start),
      readLanguages(readLanguages) {
    seek(start);
}

// ---- the cursor ------------------------------------------------------------------------

void DictionnaryParser::seek(const char* newPosition) {
    position = newPosition;
    current = position < end ? *position : 0;
}

void DictionnaryParser::advance() {
    // A zero byte ends the text as its end does: the cursor stays there.
    if (current != 0) seek(position + 1);
}

char DictionnaryParser::peek(int32 offset) const {
    for (int32 i = 0; i < offset; ++i) {
        if (position + i >= end || position[i] == 0) return 0;
    }
    return position + offset < end ? position[offset] : 0;
}

void DictionnaryParser::skipBlanks() {
    while (isBlank(current)) advance();
}

bool DictionnaryParser::fail(const char* message) {
    if (!errorPosition) {
        error = message;
        errorPosition = position;
    }
    return false;
}

// ---- structure -------------------------------------------------------------------------

bool DictionnaryParser::parse() {
    const bool ok = parseContent(nullptr);
    if (!ok && !errorPosition) errorPosition = position;
    return ok;
}

bool DictionnaryParser::parseContent(const char* expectedEndTag) {
    for (;;) {
        const char* stepStart = position;
        if (!keepBlanks) skipBlanks();
        if (atEnd()) return expectedEndTag == nullptr;
        if (current == '<') {
            const char next = peek(1);
            if (next == '/') return parseEndTag(expectedEndTag);
            if (next == '?') {
                if (!skipInstruction()) return false;
                continue;
            }
            if (next == '!') {
                if (!skipComment()) return false;
                continue;
            }
            advance();
            StartTag tag;
            if (!readStartTag(tag) || !handleElement(tag)) return false;
            continue;
        }
        // The blanks before a text belong to it.
        seek(stepStart);
        std::string text;
        if (readText(text) == TextEnd::kOverflow) continue;
        if (!handleText(text)) return false;
    }
}

bool DictionnaryParser::parseEndTag(const char* expectedEndTag) {
    advance();
    advance();
    std::string name;
    int32 room = kBufferSize;
    if (readName(name, room) || !expectedEndTag || name != expectedEndTag) return fail("Non expected end tag");
    skipBlanks();
    if (current != '>') return fail("syntax error at end tag");
    advance();
    return true;
}

bool DictionnaryParser::skipInstruction() {
    advance();
    advance();
    for (int32 length = 0;; ++length) {
        if (atEnd()) return fail("Non closed processing instruction ( '<? ... ?>')");
        if (current == '?' && peek(1) == '>') break;
        if (length >= kBufferSize - 1) return fail("Too int32 processing instruction");
        advance();
    }
    advance();
    advance();
    return true;
}

bool DictionnaryParser::skipComment() {
    if (peek(2) != '-' || peek(3) != '-') return fail("Non supported '<!' tag");
    for (int32 i = 0; i < 4; ++i) advance();
    for (int32 length = 0;; ++length) {
        if (atEnd()) return fail("Non closed comment");
        if (current == '-' && peek(1) == '-' && peek(2) == '>') break;
        if (length >= kBufferSize - 1) return fail("Too int32 comment");
        advance();
    }
    for (int32 i = 0; i < 3; ++i) advance();
    return true;
}

// ---- start tags ------------------------------------------------------------------------

bool DictionnaryParser::readStartTag(StartTag& tag) {
    int32 room = kBufferSize;
    if (const char* problem = readName(tag.name, room)) return fail(problem);
    for (;;) {
        skipBlanks();
        if (current == '>') {
            advance();
            return true;
        }
        if (current == '/' && peek(1) == '>') {
            advance();
            advance();
            tag.empty = true;
            return true;
        }
        if (int32(tag.attributes.size()) == kMaxAttributes) return fail("Too many attribute/value pairs");
        auto& [name, value] = tag.attributes.emplace_back();
        if (const char* problem = readName(name, room)) return fail(problem);
        skipBlanks();
        if (current != '=') return fail("Attribute field not valid");
        advance();
        skipBlanks();
        if (!readValue(value, room)) return false;
    }
}

// room: what is left of the tag's buffer; each name and value takes its
// bytes and a terminating zero.
const char* DictionnaryParser::readName(std::string& name, int32& room) {
    if (!isNameStart(current)) return "Name is not legal";
    while (isNameChar(current)) {
        if (int32(name.size()) + 2 > room) return "Name too int32";
        name += current;
        advance();
    }
    room -= int32(name.size()) + 1;
    return nullptr;
}

bool DictionnaryParser::readValue(std::string& value, int32& room) {
    if (current != '"') return fail("Attribute value invalid (or too int32)");
    advance();
    while (!atEnd() && current != '"') {
        if (int32(value.size()) + 2 > room) return fail("Attribute value invalid (or too int32)");
        takeEscaped(value);
    }
    advance();
    room -= int32(value.size()) + 1;
    return true;
}

void DictionnaryParser::takeEscaped(std::string& out) {
    char replacement = 0;
    if (current == '\\') {
        switch (const char next = peek(1)) {
        case '"':
        case '<':
        case '\\': replacement = next; break;
        case 'n': replacement = '\n'; break;
        case 't': replacement = '\t'; break;
        default: break;
        }
    }
    if (!replacement) {
        out += current;
        advance();
        return;
    }
    out += replacement;
    advance();
    advance();
}

DictionnaryParser::TextEnd DictionnaryParser::readText(std::string& text) {
    const bool japanese = language && strcasecmp(language->c_str(), "jp") == 0;
    while (!atEnd() && current != '<') {
        if (int32(text.size()) >= kBufferSize - 1) {
            // Taken as the end of the whole text, for every language alike.
            seek(end);
            return TextEnd::kOverflow;
        }
        if (japanese) {
            text += current;
            advance();
        } else if (current == '\\') {
            takeEscaped(text);
        } else {
            text += toMacRoman(current);
            advance();
        }
    }
    return TextEnd::kTag;
}

// ---- what may stand where ----------------------------------------------------------------

bool DictionnaryParser::parseInside(const StartTag& tag, std::optional<std::string>& field, const std::string& value) {
    if (tag.empty) return true;
    field = value;
    const bool ok = parseContent(tag.name.c_str());
    field.reset();
    return ok;
}

bool DictionnaryParser::handleElement(const StartTag& tag) {
    if (inLanguageTable) return handleLanguageTableElement(tag);
    if (inStringTable) return tag.name == "String" ? handleStringElement(tag) : handleTranslationElement(tag);
    return handleTopLevelElement(tag);
}

bool DictionnaryParser::handleLanguageTableElement(const StartTag& tag) {
    if (tag.name != "language") return fail("This tag is not supported in that context!");
    if (tag.attributes.size() != 1) return fail("The language tag requires a single key/value pair!");
    if (tag.attributes[0].first != "key") return fail("This tag doesnt support this attribute name!");
    return parseInside(tag, language, tag.attributes[0].second);
}

bool DictionnaryParser::handleStringElement(const StartTag& tag) {
    if (key) return fail("The string key is already set!");
    if (tag.attributes.size() != 1) return fail("The string tag requires a single 'key' attribute with value!");
    if (tag.attributes[0].first != "Key") return fail("The string tag doesn't support this attribute name!");
    return parseInside(tag, key, tag.attributes[0].second);
}

bool DictionnaryParser::handleTranslationElement(const StartTag& tag) {
    if (!key) return fail("You must set the string key first!");
    if (!tag.attributes.empty()) return fail("Attribute/value pairs are not supported in that context!");
    if (language) return fail("You haven't finished the previous translation!");
    // A translation is taken with all its blanks.
    keepBlanks = true;
    const bool ok = parseInside(tag, language, tag.name);
    keepBlanks = false;
    return ok;
}

bool DictionnaryParser::handleTopLevelElement(const StartTag& tag) {
    if (!tag.attributes.empty()) return fail("This tag doesn't support attributes (or unknown tag)!");
    const bool languages = tag.name == "LanguageTable";
    if (!languages && tag.name != "StringTable") return fail("This tag is not supported in that context!");
    if (tag.empty) return true;
    bool& flag = languages ? inLanguageTable : inStringTable;
    flag = true;
    const bool ok = parseContent(tag.name.c_str());
    flag = false;
    return ok;
}

bool DictionnaryParser::handleText(const std::string& text) {
    if (inLanguageTable) {
        if (!language) return fail("The language code is not set! Can't read a language name yet!");
        if (translator && readLanguages) translator->addLanguage(language->c_str(), text.c_str());
        return true;
    }
    if (inStringTable) {
        if (!key) return fail("The key is not set!");
        if (!language) return fail("The language is not set!");
        if (translator) translator->addTranslation(key->c_str(), language->c_str(), text.c_str());
        return true;
    }
    return fail("The context is not valid for raw text yet!");
}

// ---- the error report ------------------------------------------------------------------

bool DictionnaryParser::describeError(Orvanta::Buffer& report) const {
    const char* place = std::clamp(errorPosition ? errorPosition : start, start, end);
    auto lineStart = [this](const char* p) {
        while (p > start && !isLineBreak(p[-1])) --p;
        return p;
    };
    const char* from = lineStart(place);
    for (int32 lines = 0; from > start && place - from < kContextBefore &&
                          (lines < 2 || place - from < kContextMinimum);
         ++lines) {
        while (from > start && isLineBreak(from[-1])) --from;
        from = lineStart(from);
    }
    from = std::max(from, place - kContextBefore);
    const int32 after = int32(std::min<ptrdiff_t>(end - place, kContextAfter));
    return report.appendText(error ? error : "") && report.appendText("\n\n") &&
           report.put(from, int32(place - from)) && report.appendText(kHereMarker) && report.put(place, after) &&
           report.putByte(0);
}
