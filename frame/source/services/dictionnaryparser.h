// DictionnaryParser reads one translation text ("translation.xml" and the
// translation files of skins and plug-ins). The format looks like XML but has
// a grammar of its own:
//
//     <?xml version="1.0"?>
//     <LanguageTable> <language key="de">Deutsch</language> </LanguageTable>
//     <StringTable>
//        <String Key="Cancel"> <de>Abbrechen</de> <us>Cancel</us> </String>
//     </StringTable>
//
// Element names are case-sensitive; "<!-- -->" comments and "<? ?>"
// instructions are skipped. In values and texts \" \< \\ \n \t are escapes;
// texts of every language but "jp" are code page 1252 and become Mac Roman.
// Names and values of one start tag share 32000 bytes, a text holds at most
// 31999; a longer text ends the parse there.
//
// Without a translator the parse only checks the syntax. A failing parse keeps
// what it took before the failure and tells the first error with its place.
#pragma once

#include "base/ftypes.h"

#include <optional>
#include <string>
#include <vector>

class UTranslator;

namespace Orvanta {
class Buffer;
}

class DictionnaryParser {
public:
    static constexpr int32 kBufferSize = 32000;
    static constexpr int32 kMaxAttributes = 8;
    // The context an error report shows around the error's place.
    static constexpr int32 kContextAfter = 200;
    static constexpr int32 kContextBefore = 300;
    static constexpr int32 kContextMinimum = 30;
    static constexpr const char* kHereMarker = "  <====== HERE ======  ";

    // data holds size bytes (a zero byte ends it early) and must outlive the parser.
    DictionnaryParser(UTranslator* translator, const char* data, int32 size, bool readLanguages);

    // Parses the whole text; false at the first error.
    bool parse();

    // The first error's message (null while there is none; empty for a text
    // too long inside an element) and the place in the text where it was found.
    const char* getError() const { return error; }
    const char* getErrorPosition() const { return errorPosition; }
    // The message, two line feeds, the lines before the place, the marker and
    // what follows the place; zero-terminated.
    bool describeError(Orvanta::Buffer& report) const;

private:
    struct StartTag {
        std::string name;
        std::vector<std::pair<std::string, std::string>> attributes;
        bool empty = false;
    };
    enum class TextEnd { kTag, kOverflow };

    // Moves one byte forward; the current character is 0 at the end.
    void advance();
    void seek(const char* position);
    char peek(int32 offset) const;
    bool atEnd() const { return current == 0; }
    void skipBlanks();
    bool fail(const char* message);

    bool parseContent(const char* expectedEndTag);
    bool parseEndTag(const char* expectedEndTag);
    bool skipInstruction();
    bool skipComment();
    bool readStartTag(StartTag& tag);
    // The problem with the name at the position, or null when it was read.
    const char* readName(std::string& name, int32& room);
    bool readValue(std::string& value, int32& room);
    TextEnd readText(std::string& text);
    // Appends the character at the position, or the one its escape stands for.
    void takeEscaped(std::string& out);

    bool handleElement(const StartTag& tag);
    bool handleLanguageTableElement(const StartTag& tag);
    bool handleStringElement(const StartTag& tag);
    bool handleTranslationElement(const StartTag& tag);
    bool handleTopLevelElement(const StartTag& tag);
    bool handleText(const std::string& text);
    bool parseInside(const StartTag& tag, std::optional<std::string>& field, const std::string& value);

    UTranslator* translator;
    const char* start;
    const char* end;
    const char* position;
    const char* error = nullptr;
    const char* errorPosition = nullptr;
    char current = 0;
    bool inStringTable = false;
    bool inLanguageTable = false;
    std::optional<std::string> language;
    std::optional<std::string> key;
    bool keepBlanks = false;
    bool readLanguages;
};
