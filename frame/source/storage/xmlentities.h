// The named character entities of the program's own XML files, shared by the
// reader (FXmlParser) and every writer. A reference "&name;" stands for one
// byte; the bytes of the Latin-1 names are Mac OS Roman codes, 255 where that
// encoding has no such character. Entries with the escape flag are the ones
// writers use, so what a writer escapes reads back as the same byte.
//
// Writers also escape every other byte of 0x80 or more as "&#xNN;"; readers
// decode "&#xNN;" and "&#NNN;" to the low byte of the number.
#pragma once

#include "base/ftypes.h"

#include <span>
#include <string_view>

class CmBuffer;

struct XmlEntity {
    uint8 value;
    const char* name;
    bool escape;
};

// The whole table in lookup order: the first entry with a name or byte wins.
std::span<const XmlEntity> xmlEntities();

// The byte a reference stands for; reference is the text between '&' and ';'.
// 0 when the name is unknown or a number cannot be read.
uint8 xmlEntityReplacement(std::string_view reference);

// The name writers use for the byte, or null when it needs no named escape.
const char* xmlEscapeName(uint8 byte);

// Decodes "&...;" references in place, left to right; a reference that gives
// no byte stays as written. Stops at the first '&' without a later ';'.
// Answers the new length.
int32 decodeXmlEntities(char* text, int32 length);

// Appends text to the buffer's filled bytes with every byte that has a named
// escape written as "&name;" and every other byte of 0x80 or more as "&#xNN;"
// (lower-case hexadecimal). Appends no terminating zero; null appends nothing.
void appendEscapedXmlText(CmBuffer& buffer, const char* text);
