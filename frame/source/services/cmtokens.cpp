// CmTokens: the tokenizer and the expression character classes.
#include "services/cmtokens.h"

#include <cctype>
#include <cstring>

CM_DEFINE_CLASS(CmTokens)

CmTokens::CmTokens(const CmTokens& other)
    : CmObject(other), text(other.text), token(other.token), lastDelimiter(other.lastDelimiter) {}

CmTokens& CmTokens::operator=(const CmTokens& other) {
    text = other.text;
    token = other.token;
    lastDelimiter = other.lastDelimiter;
    position = 0;
    return *this;
}

const char* CmTokens::nextToken(const char* delimiters) {
    const char* start = text.text();
    const auto length = int32(std::strlen(start));
    if (!delimiters) delimiters = "";
    if (position >= length) {
        token.resize(0);
        lastDelimiter = 0;
        return token.text();
    }
    position += int32(std::strspn(start + position, delimiters));
    if (position >= length) {
        token.resize(0);
        return token.text();
    }
    const char* end = std::strpbrk(start + position, delimiters);
    const int32 count = end ? int32(end - (start + position)) : length - position;
    lastDelimiter = end ? *end : 0;
    token.assign(start + position, count);
    position += count;
    return token.text();
}

const CmTokens* CmTokens::asTokens(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) ? static_cast<const CmTokens*>(other) : nullptr;
}

bool CmTokens::isEqual(const CmObject* other) const {
    const CmTokens* that = asTokens(other);
    return that ? text.Orvanta::String::compare(that->text, 0) == 0 : CmObject::isEqual(other);
}

int32 CmTokens::compare(const CmObject* other) const {
    const CmTokens* that = asTokens(other);
    return that ? text.Orvanta::String::compare(that->text, 0) : CmObject::compare(other);
}

uint32 CmTokens::hash(uint32 tableSize) const {
    if (tableSize == 0) return 0;
    uint64 h = 0;
    for (const char* p = text.text(); *p; ++p) h = (h * 64 + static_cast<unsigned char>(*p)) % tableSize;
    return uint32(h);
}

int32 classifyExpressionChar(char c) {
    if (std::isspace(static_cast<unsigned char>(c))) return 4;
    if (c && std::strchr("([{", c)) return 2;
    if (c && std::strchr(")]}", c)) return 3;
    if (!c || std::strchr("+-*/&|=<>!~", c)) return 1;
    return 0;
}
