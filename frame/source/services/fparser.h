// FParser reads a byte stream one character at a time with one character of
// look-ahead, and offers the scans that line- and token-oriented text formats
// need: skip delimiters, read a token, a line, up to a terminator text, an
// identifier, or a number of characters. It interprets no format itself.
//
// The look-ahead is 0 when the stream is exhausted; a zero byte in the data
// reads the same way and so ends every scan. The stream is borrowed and
// must outlive the parser. A parser is used by one thread at a time.
#pragma once

#include "base/fstring.h"

class FStream;

class FParser {
public:
    // Reads the first character at once when a stream is given.
    explicit FParser(FStream* stream = nullptr);
    FParser(const FParser&) = delete;
    FParser& operator=(const FParser&) = delete;
    virtual ~FParser() = default;

    // Takes the stream, rewinds it and reads its first character; null
    // detaches the parser, which then reads nothing.
    void setStream(FStream* stream);
    // Back to the stream's first character.
    void rewind();

    // The characters that separate tokens; blank and tab at first.
    void setDelimiters(const char* characters) { delimiters.assign(characters); }
    // Characters that count in identifiers besides letters and digits; none at first.
    void setIdentifierChars(const char* characters) { identifierChars.assign(characters); }
    // The look-ahead character, 0 at the end.
    char getCurrent() const { return current; }

    // Appends up to count characters; answers how many were appended.
    int32 readChars(Orvanta::String& out, int32 count);
    void skipDelimiters();
    // Moves past the next CR or LF (only the first of a CR LF pair); false
    // when the stream ends first.
    bool skipLine();
    // The characters up to the next CR or LF, which is consumed (only the
    // first of a CR LF pair). At the end of the stream, true only when
    // something was read.
    bool readLine(Orvanta::String& out);
    // The characters up to the next delimiter or the end; with skipTrailing,
    // the delimiters after it are skipped too. True when out is not empty.
    bool readToken(Orvanta::String& out, bool skipTrailing);
    // Appends characters until what was appended ends with terminator, which
    // is consumed and taken off again. False when the stream ends (or a zero
    // byte comes) first; out then holds what was read.
    bool readUntil(const char* terminator, Orvanta::String& out);
    // A run of letters, digits and identifier characters; false, reading
    // nothing, when the current character starts none. The character after
    // the identifier stays current.
    virtual bool readIdentifier(Orvanta::String& out);

protected:
    // Reads the next character into current; false (current 0) at the end.
    bool advance();
    bool isDelimiter(char c) const { return c != 0 && delimiters.indexOf(c, 1) >= 0; }
    bool isIdentifierChar(char c) const;

private:
    FString delimiters{" \t"};
    FString identifierChars;
    FStream* stream = nullptr;
    char current = 0;
};
