// FXmlParser: a byte reader with un-reading, the tokenizer, and the parse loop
// with its handlers for tags, character data, comments and skipped sections.
//
// Every gathering loop is bounded by its token (kTokenSize bytes, room kept
// for the terminating zero except in character data) or by the data itself.
#include "storage/fxmlparser.h"

#include "base/cmstring.h"
#include "files/ffiletype.h"
#include "storage/fxmlattribute.h"
#include "storage/hostclasses.h"
#include "storage/xmlentities.h"

#include <algorithm>
#include <cctype>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isBreak(char c) { return c == '\r' || c == '\n'; }
bool isSpace(char c) { return isBlank(c) || isBreak(c); }
bool endsStartTagName(char c) { return isSpace(c) || c == '/' || c == '>'; }
bool isQuote(char c) { return c == '"' || c == '\''; }

// After a '<' in character data: whether it opens markup.
bool opensMarkup(char c) {
    return c == '/' || c == '?' || c == '!' || c == '_' || std::isalpha(static_cast<unsigned char>(c));
}

void registerXmlFileType() { FFileType::registerType(&FXmlParser::getFileType()); }

FDeferredRegistrar xmlFileTypeRegistrar(&registerXmlFileType);

}  // namespace

struct FXmlParser::Token {
    char text[kTokenSize];
    int32 length = 0;

    // Keeps room for the terminating zero; false when full.
    bool put(char c) {
        if (length >= kTokenSize - 1) return false;
        text[length++] = c;
        return true;
    }
    void terminate() { text[length] = 0; }
};

FXmlParser::FXmlParser(FStream* stream, bool buffered) : readBuffer(buffered ? kBufferedSize : 1) {
    elementStack.setOwnership(CmContainer::kOwned);
    attributePool.setOwnership(CmContainer::kOwned);
    setStream(stream);
}

FXmlParser::~FXmlParser() { setStream(nullptr); }

bool FXmlParser::startElement(const char*, CmArray*, bool, void*) { return true; }

bool FXmlParser::endElement(const char*, void*) { return true; }

void FXmlParser::text(const char*, int32, void*) {}

void FXmlParser::comment(const char*, void*, bool) {}

void FXmlParser::setStream(FStream* newStream) {
    if (newStream) newStream->incRef();
    if (stream) stream->decRef();
    stream = newStream;
}

FFileType& FXmlParser::getFileType() {
    static FFileType type("XML File", nullptr, "xml", "xml", "text/xml", nullptr);
    return type;
}

// ---- bytes --------------------------------------------------------------------------------

bool FXmlParser::refill() {
    Orvanta::Buffer& buffer = readBuffer.getBuffer();
    const int64 count = stream ? stream->readRaw(buffer.getData(), buffer.getSize()) : 0;
    if (count <= 0) return false;
    fillCount = uint32(std::min<int64>(count, buffer.getSize()));
    readPos = 0;
    return true;
}

char FXmlParser::getChar() {
    char c;
    if (!pushBack.empty()) {
        c = pushBack.back();
        pushBack.pop_back();
    } else {
        if (readPos >= fillCount && !refill()) return 0;
        c = char(readBuffer.getBuffer().getData()[readPos++]);
    }
    noteConsumed(c);
    return c;
}

void FXmlParser::noteConsumed(char c) {
    if (++consumed <= counted) return;
    counted = consumed;
    if (!isBreak(c)) {
        pendingBreak = 0;
    } else if (pendingBreak && pendingBreak != c) {
        pendingBreak = 0;  // second byte of CR LF or LF CR
    } else {
        ++line;
        pendingBreak = c;
    }
}

void FXmlParser::ungetChar(char c) {
    if (c == 0) return;
    --consumed;
    // Bytes go back into the buffer while it has room in front; only bytes of
    // an earlier block need the push-back.
    if (readPos > 0)
        readBuffer.getBuffer().getData()[--readPos] = uint8(c);
    else
        pushBack.push_back(c);
}

char FXmlParser::peekChar() {
    const char c = getChar();
    ungetChar(c);
    return c;
}

size_t FXmlParser::readMatching(std::string_view head, std::string_view tail) {
    const size_t total = head.size() + tail.size();
    size_t matched = 0;
    while (matched < total) {
        const char expected = matched < head.size() ? head[matched] : tail[matched - head.size()];
        const char c = getChar();
        if (c != expected) {
            ungetChar(c);
            break;
        }
        ++matched;
    }
    return matched;
}

void FXmlParser::unreadPattern(std::string_view head, std::string_view tail, size_t count) {
    for (size_t i = count; i-- > 0;) ungetChar(i < head.size() ? head[i] : tail[i - head.size()]);
}

bool FXmlParser::takeMatch(std::string_view head, std::string_view tail) {
    const size_t matched = readMatching(head, tail);
    if (matched == head.size() + tail.size()) return true;
    unreadPattern(head, tail, matched);
    return false;
}

bool FXmlParser::peekMatches(std::string_view head, std::string_view tail) {
    const size_t matched = readMatching(head, tail);
    unreadPattern(head, tail, matched);
    return matched == head.size() + tail.size();
}

int64 FXmlParser::tell() {
    if (!stream) return -1;
    return stream->tell() + int64(readPos) - int64(fillCount) - int64(pushBack.size());
}

bool FXmlParser::syncStreamPosition() {
    if (!stream) return false;
    const int64 position = tell();
    if (position < 0 || stream->seek(position, Orvanta::FStreamer::kSeekSet) != position) return false;
    readPos = fillCount = 0;
    pushBack.clear();
    return true;
}

// ---- tokens -------------------------------------------------------------------------------

FXmlParser::TokenKind FXmlParser::nextToken(Token& token, bool inTag) {
    token.length = 0;
    token.text[0] = 0;
    const char c = getChar();
    if (c == 0) return kEndOfData;
    // Inside a tag white space always separates, so that attributes still
    // parse when blanks are kept as character data.
    if (isBlank(c) && (inTag || !(options & kKeepWhitespace))) return gatherWhitespace(token, c);
    if (isBreak(c)) return gatherBreak(token, c);
    if (inTag) return gatherTagPart(token, c);
    if (c == '<') return gatherMarkup(token);
    return gatherText(token, c);
}

// A run longer than the token ends the token; the rest forms the next one.
FXmlParser::TokenKind FXmlParser::gatherWhitespace(Token& token, char c) {
    token.put(c);
    for (;;) {
        const char next = getChar();
        if (!isBlank(next) || !token.put(next)) {
            ungetChar(next);
            break;
        }
    }
    token.terminate();
    return kWhitespace;
}

FXmlParser::TokenKind FXmlParser::gatherBreak(Token& token, char c) {
    token.put(c);
    const char next = peekChar();
    if (isBreak(next) && next != c) token.put(getChar());
    token.terminate();
    return kLineBreak;
}

FXmlParser::TokenKind FXmlParser::gatherMarkup(Token& token) {
    token.put('<');
    switch (peekChar()) {
    case '/':
        return gatherEndTag(token);
    case '?':
        return gatherUntil(token, isSpace, kInstructionStart);
    case '!':
        return gatherDeclarationStart(token);
    default:
        return gatherUntil(token, endsStartTagName, kStartTag);
    }
}

// Gathers up to the first byte that stops it, which stays unread.
FXmlParser::TokenKind FXmlParser::gatherUntil(Token& token, bool (*stop)(char), TokenKind kind) {
    for (;;) {
        const char c = getChar();
        if (c == 0) return kEndOfData;
        if (stop(c)) {
            ungetChar(c);
            token.terminate();
            return kind;
        }
        if (!token.put(c)) return kBadToken;
    }
}

// "</name>": white space before the '>' is not allowed.
FXmlParser::TokenKind FXmlParser::gatherEndTag(Token& token) {
    for (;;) {
        const char c = getChar();
        if (c == 0) return kEndOfData;
        if (isSpace(c) || !token.put(c)) return kBadToken;
        if (c == '>') {
            token.terminate();
            return kEndTag;
        }
    }
}

// After "<!": the rest of the opener is taken as it comes.
FXmlParser::TokenKind FXmlParser::gatherDeclarationStart(Token& token) {
    token.put(getChar());
    auto skip = [this](int32 count) {
        for (int32 i = 0; i < count; ++i) getChar();
    };
    switch (peekChar()) {
    case '-':
        skip(2);
        return kCommentStart;
    case '[':
        skip(7);
        return kCDataStart;
    case 'D':
    case 'd':
        skip(7);
        return kDeclaration;
    default:
        return kBadToken;
    }
}

FXmlParser::TokenKind FXmlParser::gatherTagPart(Token& token, char c) {
    if (c == '/' || c == '?') {
        if (getChar() != '>') return kBadToken;
        return c == '/' ? kEmptyTagEnd : kInstructionEnd;
    }
    if (c == '>') return kTagEnd;
    return gatherAttribute(token, c);
}

// The raw text name=, then the quoted value with its quotes.
FXmlParser::TokenKind FXmlParser::gatherAttribute(Token& token, char c) {
    token.put(c);
    while (c != '=') {
        c = getChar();
        if (c == 0) return kEndOfData;
        if (!token.put(c)) return kBadToken;
    }
    char quote = getChar();
    while (isSpace(quote)) quote = getChar();
    if (quote == 0) return kEndOfData;
    if (!isQuote(quote) || !token.put(quote)) return kBadToken;
    const bool backslashQuotes = options & kBackslashQuotes;
    char previous = quote;
    for (;;) {
        c = getChar();
        if (c == 0) return kEndOfData;
        if (!token.put(c)) return kBadToken;
        if (c == quote && !(backslashQuotes && previous == '\\')) break;
        previous = c;
    }
    token.terminate();
    return kAttribute;
}

// Character data fills the whole token and is not terminated.
FXmlParser::TokenKind FXmlParser::gatherText(Token& token, char c) {
    while (c != 0) {
        if (c == '<' && textEndsHere()) {
            ungetChar(c);
            break;
        }
        token.text[token.length++] = c;
        if (token.length == kTokenSize) break;
        c = getChar();
    }
    return kText;
}

// After a '<' in character data: at the top level any '<' ends the text;
// inside an element only the end tag of that element does.
bool FXmlParser::textEndsHere() {
    const CmObject* top = elementStack.top();
    if (!top) return true;
    const auto* name = static_cast<const CmString*>(top);
    return peekMatches("/", std::string_view(name->text(), size_t(name->length())));
}

// ---- the parse loop -------------------------------------------------------------------------

bool FXmlParser::parse(void* userData) {
    error = kNoError;
    // Readers nest a parse per element level; each level holds token
    // buffers on the stack.
    if (nesting >= kMaxNesting) {
        error = kMalformed;
        return false;
    }
    ++nesting;
    const int32 startDepth = elementStack.size();
    Token token;
    while (error == kNoError && step(token, startDepth, userData)) {
    }
    --nesting;
    return error == kNoError;
}

bool FXmlParser::skipElement() {
    const bool wasSuppressing = suppressCallbacks;
    suppressCallbacks = true;
    const bool result = parse(nullptr);
    suppressCallbacks = wasSuppressing;
    return result;
}

bool FXmlParser::step(Token& token, int32 startDepth, void* userData) {
    switch (nextToken(token, false)) {
    case kEndOfData:
        return false;
    case kStartTag:
        readStartTag(token.text + 1, userData);
        return true;
    case kEndTag: {
        readEndTag(token, userData);
        const int32 depth = elementStack.size();
        const bool rootClosed = (options & kStopAfterRoot) && depth == 0;
        return !(error == kNoError && (rootClosed || depth == startDepth - 1));
    }
    case kText:
        readText(token, userData);
        return true;
    case kLineBreak:
    case kWhitespace:
        return true;
    case kInstructionStart:
        skipInstruction();
        return true;
    case kCommentStart:
        if (options & kReportComments)
            reportComment(token, userData);
        else
            skipComment();
        return true;
    case kCDataStart:
        skipCData();
        return true;
    case kDeclaration:
        skipDeclaration();
        return true;
    default:
        error = kMalformed;
        return false;
    }
}

void FXmlParser::readStartTag(const char* name, void* userData) {
    CmArray attributes(0, 10);
    attributes.setOwnership(CmContainer::kOwned);
    const bool isEmpty = readTagBody(attributes);
    if (error == kNoError) {
        if (!isEmpty) elementStack.push(new CmString(name));
        if (!startElement(name, &attributes, isEmpty, userData) && error == kNoError) error = kRejected;
    }
    recycleAttributes(attributes);
}

// Reads the attributes up to the tag's end; true for "/>".
bool FXmlParser::readTagBody(CmArray& attributes) {
    Token token;
    for (;;) {
        switch (nextToken(token, true)) {
        case kAttribute:
            if (!parseAttribute(token, attributes)) {
                error = kMalformed;
                return false;
            }
            break;
        case kLineBreak:
        case kWhitespace:
            break;
        case kTagEnd:
            return false;
        case kEmptyTagEnd:
            return true;
        default:
            error = kMalformed;
            return false;
        }
    }
}

void FXmlParser::readEndTag(const Token& token, void* userData) {
    CmObject* top = elementStack.pop();
    if (!top) {
        error = kMalformed;
        return;
    }
    // Compared over the open element's length only: "</ab>" closes "a".
    const auto* name = static_cast<const CmString*>(top);
    if (name->compareN(token.text + 2, name->length(), 0) != 0)
        error = kMalformed;
    else if (!suppressCallbacks && !endElement(name->text(), userData))
        error = kRejected;
    top->decRef();
}

// The token holds the first chunk; the rest of the run is read into the same
// buffer up to the next markup.
void FXmlParser::readText(Token& token, void* userData) {
    deliverText(token, userData);
    if (error != kNoError) return;
    for (;;) {
        const char c = getChar();
        if (c == 0) {
            error = kUnexpectedEnd;
            return;
        }
        if (c == '<' && opensMarkup(peekChar())) {
            ungetChar(c);
            break;
        }
        token.text[token.length++] = c;
        if (token.length == kTokenSize) {
            deliverText(token, userData);
            if (error != kNoError) return;
        }
    }
    if (token.length > 0) deliverText(token, userData);
    if (error == kNoError && !suppressCallbacks) text(token.text, 0, userData);
}

void FXmlParser::deliverText(Token& token, void* userData) {
    if (!suppressCallbacks) text(token.text, token.length, userData);
    token.length = 0;
}

// The declaration's attributes are not interpreted; it must sit on one line.
void FXmlParser::skipInstruction() {
    Token token;
    for (;;) {
        switch (nextToken(token, true)) {
        case kWhitespace:
        case kAttribute:
            break;
        case kInstructionEnd:
            return;
        default:
            error = kMalformed;
            return;
        }
    }
}

void FXmlParser::skipComment() {
    int32 depth = 0;
    for (;;) {
        const char c = getChar();
        if (c == 0) {
            error = kUnexpectedEnd;
            return;
        }
        if (c == '<' && takeMatch("!--")) {
            ++depth;
        } else if (c == '-' && takeMatch("->")) {
            if (depth == 0) return;
            --depth;
        }
    }
}

// Chunks of kTokenSize - 2 bytes; a two-byte line break is kept as its first byte.
void FXmlParser::reportComment(Token& token, void* userData) {
    token.length = 0;
    int32 depth = 0;
    for (;;) {
        const char c = getChar();
        if (c == 0) {
            error = kUnexpectedEnd;
            return;
        }
        if (c == '<' && takeMatch("!--")) {
            if (options & kCommentOpenEndsText)
                flushComment(token, userData, true);
            else
                ++depth;
            continue;
        }
        if (c == '-' && takeMatch("->")) {
            if (depth == 0) {
                flushComment(token, userData, true);
                return;
            }
            --depth;
            continue;
        }
        token.put(c);
        if (isBreak(c)) {
            const char next = peekChar();
            if (isBreak(next) && next != c) getChar();
        }
        if (token.length == kTokenSize - 2) flushComment(token, userData, false);
    }
}

void FXmlParser::flushComment(Token& token, void* userData, bool isLast) {
    if (token.length == 0) return;
    token.terminate();
    comment(token.text, userData, isLast);
    token.length = 0;
}

void FXmlParser::skipCData() {
    for (;;) {
        const char c = getChar();
        if (c == 0) {
            error = kUnexpectedEnd;
            return;
        }
        if (c == ']' && takeMatch("]>")) return;
    }
}

// Up to the first '>' outside double quotes and outside an internal subset.
void FXmlParser::skipDeclaration() {
    bool quoted = false;
    bool inSubset = false;
    for (;;) {
        const char c = getChar();
        if (c == 0) {
            error = kUnexpectedEnd;
            return;
        }
        if (c == '"')
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '[')
            inSubset = true;
        else if (c == ']')
            inSubset = false;
        else if (c == '>' && !inSubset)
            return;
    }
}

// ---- attributes ---------------------------------------------------------------------------

// From the raw token: name (at most kMaxNameLength bytes), '=', the quoted
// value (at most kMaxValueLength bytes before decoding).
bool FXmlParser::parseAttribute(Token& token, CmArray& attributes) {
    char* const end = token.text + token.length;
    char* p = token.text;
    while (p < end && *p != '=' && !isSpace(*p)) ++p;
    const int32 nameLength = int32(p - token.text);
    if (nameLength > kMaxNameLength) return false;
    while (p < end && isSpace(*p)) ++p;
    if (p == end || *p++ != '=') return false;
    while (p < end && isSpace(*p)) ++p;
    if (p == end || !isQuote(*p)) return false;
    const char quote = *p++;
    char* const value = p;
    const bool backslashQuotes = options & kBackslashQuotes;
    while (p < end && !(*p == quote && !(backslashQuotes && p > value && p[-1] == '\\'))) ++p;
    const int32 valueLength = int32(p - value);
    if (valueLength > kMaxValueLength) return false;

    auto* attribute = static_cast<FXmlAttribute*>(takePooledAttribute());
    attribute->name.assign(token.text, nameLength);
    attribute->value.assign(value, decodeXmlEntities(value, valueLength));
    attributes.add(attribute);
    return true;
}

CmObject* FXmlParser::takePooledAttribute() {
    const int32 last = attributePool.size() - 1;
    if (last < 0) return new FXmlAttribute;
    CmObject* attribute = attributePool.at(last);
    attribute->incRef();
    attributePool.removeAt(last);
    return attribute;
}

void FXmlParser::recycleAttributes(CmArray& attributes) {
    for (int32 i = 0; i < attributes.size(); ++i) {
        CmObject* attribute = attributes.at(i);
        attribute->incRef();
        attributePool.add(attribute);
    }
    attributes.removeAll();
}

// ---- queries ------------------------------------------------------------------------------

const Orvanta::String& FXmlParser::getCurrentElement() const {
    const CmObject* top = elementStack.top();
    return top ? static_cast<const CmString&>(*top) : FString::emptyString();
}

const char* FXmlParser::getErrorText() const {
    switch (error) {
    case kMalformed:
        return "Xml data malformed!";
    case kRejected:
        return "Unexpected tag or invalid attributes!";
    case kUnexpectedEnd:
        return "Unexpected end of file!";
    case kTooFewAttributes:
        return "Not enough actual attributes in tag!";
    case kUnexpectedTag:
        return "Unexpected Tag!";
    default:
        return "";
    }
}

void FXmlParser::getErrorLocation(Orvanta::String& out) const { out.printf("Line %d", line + 1); }

// ---- text filter --------------------------------------------------------------------------

namespace {

// The position of the ';' that ends a reference starting at the '&' at
// start: within 10 bytes, before any white space. -1 when there is none.
int32 referenceEnd(const char* text, int32 start, int32 length) {
    for (int32 i = start + 1; i <= start + 10 && i < length; ++i) {
        if (text[i] == ';') return i;
        if (std::isspace(static_cast<unsigned char>(text[i]))) return -1;
    }
    return -1;
}

}  // namespace

int32 FXmlParser::decodeText(uint32 flags, const char* text, int32 length, std::span<char> output) {
    if (!text || length <= 0) return 0;
    const int32 room = int32(std::min<size_t>(size_t(length), output.size()));
    int32 written = 0;
    bool lineStart = true;
    for (int32 i = 0; i < length && written < room;) {
        const char c = text[i];
        if (lineStart && isBlank(c)) {
            ++i;
            continue;
        }
        lineStart = false;
        if (isBreak(c)) {
            output[size_t(written++)] = (flags & kBreaksToSpaces) ? ' ' : '\n';
            i += (i + 1 < length && isBreak(text[i + 1])) ? 2 : 1;
            lineStart = true;
            continue;
        }
        if (c == '&' && (flags & kDecodeEntities)) {
            const int32 end = referenceEnd(text, i, length);
            const uint8 byte = end < 0 ? 0 : xmlEntityReplacement(std::string_view(text + i + 1, size_t(end - i - 1)));
            if (byte) {
                output[size_t(written++)] = char(byte);
                i = end + 1;
                continue;
            }
        }
        output[size_t(written++)] = c;
        ++i;
    }
    return written;
}
