// FParser: the scans over the one-character look-ahead.
#include "services/fparser.h"

#include "storage/fstream.h"

#include <cctype>
#include <cstring>

namespace {

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

FParser::FParser(FStream* stream) : stream(stream) {
    if (stream) advance();
}

void FParser::setStream(FStream* newStream) {
    stream = newStream;
    rewind();
}

void FParser::rewind() {
    current = 0;
    if (!stream) return;
    stream->rewind();
    advance();
}

bool FParser::advance() {
    int8 value = 0;
    current = 0;
    if (!stream || !stream->readInt8(value)) return false;
    current = char(value);
    return true;
}

bool FParser::isIdentifierChar(char c) const {
    return c != 0 && (std::isalnum(uint8(c)) || identifierChars.indexOf(c, 1) >= 0);
}

int32 FParser::readChars(Orvanta::String& out, int32 count) {
    int32 appended = 0;
    while (appended < count && current != 0) {
        out.append(&current, 1);
        ++appended;
        advance();
    }
    return appended;
}

void FParser::skipDelimiters() {
    while (isDelimiter(current)) advance();
}

bool FParser::skipLine() {
    while (current != 0 && !isLineEnd(current)) advance();
    if (current == 0) return false;
    advance();
    return true;
}

bool FParser::readLine(Orvanta::String& out) {
    out.assign("");
    while (current != 0 && !isLineEnd(current)) {
        out.append(&current, 1);
        advance();
    }
    if (current == 0) return !out.isEmpty();
    advance();
    return true;
}

bool FParser::readToken(Orvanta::String& out, bool skipTrailing) {
    out.assign("");
    while (current != 0 && !isDelimiter(current)) {
        out.append(&current, 1);
        advance();
    }
    if (skipTrailing) skipDelimiters();
    return !out.isEmpty();
}

bool FParser::readUntil(const char* terminator, Orvanta::String& out) {
    const int32 length = terminator ? int32(std::strlen(terminator)) : 0;
    const int32 start = out.length();
    readChars(out, length);
    for (;;) {
        const int32 end = out.length();
        if (end - start >= length && std::memcmp(out.text() + end - length, terminator, size_t(length)) == 0) {
            out.remove(end - length);
            return true;
        }
        if (current == 0) return false;
        out.append(&current, 1);
        advance();
    }
}

bool FParser::readIdentifier(Orvanta::String& out) {
    if (!isIdentifierChar(current)) return false;
    out.assign("");
    while (isIdentifierChar(current)) {
        out.append(&current, 1);
        advance();
    }
    return true;
}
