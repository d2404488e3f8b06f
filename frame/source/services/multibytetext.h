// MultiByteText: counting, indexing, cutting, searching and changing byte
// texts by characters, so that editing a name never splits a double-byte
// character or takes its second byte for an ASCII one. In Japanese, Chinese
// and Korean a lead byte (LanguageSettings::isLeadByte) and the byte after it
// are one character; every other byte is a character of its own.
//
// Each operation comes with an explicit language and without one; the latter
// uses the system language, which the translator's override does not change.
// Every walk stops at the terminating zero: a lead byte right before it is a
// character of one byte that is never single-byte. Character indexes out of
// the text answer false, in every language.
#pragma once

#include "base/fstring.h"

class MultiByteText {
public:
    // Bytes getCharAt writes: up to two bytes of the character and a zero.
    static constexpr int32 kCharSize = 3;

    // [any-thread] The number of characters; 0 for an empty or null text.
    static int32 characterCount(int32 language, const char* text);
    static int32 characterCount(const char* text);

    // [any-thread] count characters from character first into out (-1: up to
    // the end). An empty text, count 0 or below -1, or first outside the text
    // give an empty out and false.
    static bool substring(int32 language, const char* text, int32 first, int32 count, FString& out);
    static bool substring(const char* text, int32 first, int32 count, FString& out);

    // [any-thread] Replaces every single-byte character from by to, in place;
    // true when one was replaced.
    static bool replaceChar(int32 language, char* text, char from, char to);
    static bool replaceChar(char* text, char from, char to);

    // [any-thread] Whether the character at index is the single-byte c.
    static bool isCharAt(int32 language, const char* text, int32 index, char c);
    static bool isCharAt(const char* text, int32 index, char c);
    // [any-thread] The character at index becomes c when it is single-byte.
    static bool setCharAt(int32 language, char* text, int32 index, char c);
    static bool setCharAt(char* text, int32 index, char c);
    // [any-thread] The character at index and a zero into out (one byte and
    // two zeros for a single-byte character). out[2] is zeroed first.
    static bool getCharAt(int32 language, const char* text, int32 index, char (&out)[kCharSize]);
    static bool getCharAt(const char* text, int32 index, char (&out)[kCharSize]);

    // [any-thread] The first (last) single-byte character c; null when none.
    static const char* findChar(int32 language, const char* text, char c);
    static const char* findChar(const char* text, char c);
    static const char* findLastChar(int32 language, const char* text, char c);
    static const char* findLastChar(const char* text, char c);

    // [any-thread] In the system language only.
    static int32 countChar(const char* text, char c);
    // [any-thread] Single-byte characters to lower (upper) case, in place, by
    // the C library's tables; false only for a null text.
    static bool toLower(char* text);
    static bool toUpper(char* text);
};
