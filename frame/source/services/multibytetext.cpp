// Character walks over byte texts in single- and double-byte languages.
#include "services/multibytetext.h"

#include "services/languagesettings.h"

#include <cctype>

namespace {

int32 systemLanguage() { return LanguageSettings::instance().systemLanguage(); }

bool isLead(int32 language, const char* p) { return LanguageSettings::isLeadByte(language, uint8(*p)); }

// The byte count of the character at p, which is not the terminating zero.
int32 charLength(int32 language, const char* p) { return isLead(language, p) && p[1] != 0 ? 2 : 1; }

// The start of character index; null when the text has no such character.
const char* charAt(int32 language, const char* text, int32 index) {
    if (!text || index < 0) return nullptr;
    for (const char* p = text; *p; p += charLength(language, p)) {
        if (index-- == 0) return p;
    }
    return nullptr;
}

// Calls visit(p) on every single-byte character, in order, while it answers true.
template <class Visit>
void forEachSingleByte(int32 language, const char* text, Visit visit) {
    if (!text) return;
    for (const char* p = text; *p; p += charLength(language, p)) {
        if (!isLead(language, p) && !visit(p)) return;
    }
}

template <class Change>
bool changeSingleBytes(char* text, Change change) {
    if (!text) return false;
    forEachSingleByte(systemLanguage(), text, [&](const char* p) {
        char* at = text + (p - text);
        *at = char(change(static_cast<unsigned char>(*at)));
        return true;
    });
    return true;
}

}  // namespace

int32 MultiByteText::characterCount(int32 language, const char* text) {
    int32 count = 0;
    if (text) {
        for (const char* p = text; *p; p += charLength(language, p)) ++count;
    }
    return count;
}

int32 MultiByteText::characterCount(const char* text) { return characterCount(systemLanguage(), text); }

bool MultiByteText::substring(int32 language, const char* text, int32 first, int32 count, FString& out) {
    const char* start = count == 0 || count < -1 ? nullptr : charAt(language, text, first);
    if (!start) {
        out = FString();
        return false;
    }
    const char* end = start;
    for (int32 taken = 0; *end && (count == -1 || taken < count); ++taken) end += charLength(language, end);
    out.assign(start, int32(end - start));
    return true;
}

bool MultiByteText::substring(const char* text, int32 first, int32 count, FString& out) {
    return substring(systemLanguage(), text, first, count, out);
}

bool MultiByteText::replaceChar(int32 language, char* text, char from, char to) {
    bool replaced = false;
    forEachSingleByte(language, text, [&](const char* p) {
        if (*p == from) {
            text[p - text] = to;
            replaced = true;
        }
        return true;
    });
    return replaced;
}

bool MultiByteText::replaceChar(char* text, char from, char to) {
    return replaceChar(systemLanguage(), text, from, to);
}

bool MultiByteText::isCharAt(int32 language, const char* text, int32 index, char c) {
    const char* p = charAt(language, text, index);
    return p && !isLead(language, p) && *p == c;
}

bool MultiByteText::isCharAt(const char* text, int32 index, char c) {
    return isCharAt(systemLanguage(), text, index, c);
}

bool MultiByteText::setCharAt(int32 language, char* text, int32 index, char c) {
    const char* p = charAt(language, text, index);
    if (!p || isLead(language, p)) return false;
    text[p - text] = c;
    return true;
}

bool MultiByteText::setCharAt(char* text, int32 index, char c) { return setCharAt(systemLanguage(), text, index, c); }

bool MultiByteText::getCharAt(int32 language, const char* text, int32 index, char (&out)[kCharSize]) {
    out[2] = 0;
    const char* p = charAt(language, text, index);
    if (!p) return false;
    const int32 length = charLength(language, p);
    out[0] = p[0];
    out[1] = length == 2 ? p[1] : 0;
    return true;
}

bool MultiByteText::getCharAt(const char* text, int32 index, char (&out)[kCharSize]) {
    return getCharAt(systemLanguage(), text, index, out);
}

const char* MultiByteText::findChar(int32 language, const char* text, char c) {
    const char* found = nullptr;
    forEachSingleByte(language, text, [&](const char* p) {
        if (*p == c) found = p;
        return found == nullptr;
    });
    return found;
}

const char* MultiByteText::findChar(const char* text, char c) { return findChar(systemLanguage(), text, c); }

const char* MultiByteText::findLastChar(int32 language, const char* text, char c) {
    const char* found = nullptr;
    forEachSingleByte(language, text, [&](const char* p) {
        if (*p == c) found = p;
        return true;
    });
    return found;
}

const char* MultiByteText::findLastChar(const char* text, char c) { return findLastChar(systemLanguage(), text, c); }

int32 MultiByteText::countChar(const char* text, char c) {
    int32 count = 0;
    forEachSingleByte(systemLanguage(), text, [&](const char* p) {
        count += *p == c;
        return true;
    });
    return count;
}

bool MultiByteText::toLower(char* text) { return changeSingleBytes(text, [](int c) { return std::tolower(c); }); }

bool MultiByteText::toUpper(char* text) { return changeSingleBytes(text, [](int c) { return std::toupper(c); }); }
