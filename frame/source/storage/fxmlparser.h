// FXmlParser, the reader of every XML document the program writes for itself:
// attribute archives, skins, plug-in descriptions. It reads bytes (no
// character sets, no validation) through a tokenizer of its own, keeps the
// stack of open elements and hands element starts and ends, character data
// and comments to four virtual operations that each reader overrides.
//
// The reader is lenient on purpose, and stored documents depend on it:
//   - inside an element, character data runs up to the end tag of that
//     element, so child elements after text arrive as part of the text;
//   - an end tag closes the open element whose name is a prefix of it;
//   - the XML declaration, processing instructions, document type
//     declarations and CDATA sections are skipped;
//   - entity references in attribute values decode to single bytes through
//     the table of storage/xmlentities.h.
// The end of the data ends a parse successfully, even with elements open.
//
// A reader may call parse again from inside startElement to consume the
// element just opened (or skipElement to pass over it); such nesting is
// limited to kMaxNesting levels. A parser is used by one thread at a time.
#pragma once

#include "base/cmarray.h"
#include "base/cmbuffer.h"
#include "services/cmstack.h"
#include "storage/fstream.h"

#include <span>
#include <string>
#include <string_view>

class FFileType;

class FXmlParser {
public:
    // Option bits.
    static constexpr uint32 kReportComments = 1;
    // A backslash before a quote keeps an attribute value open.
    static constexpr uint32 kBackslashQuotes = 2;
    // "<!--" inside a reported comment ends the text so far instead of nesting.
    static constexpr uint32 kCommentOpenEndsText = 4;
    // Spaces and tabs between tags are character data.
    static constexpr uint32 kKeepWhitespace = 8;
    static constexpr uint32 kStopAfterRoot = 16;

    // Error states; the last two are set by derived readers.
    enum Error : int32 {
        kNoError = 0,
        kMalformed = 1,
        kRejected = 2,
        kUnexpectedEnd = 3,
        kTooFewAttributes = 4,
        kUnexpectedTag = 5,
    };

    // Flags of decodeText.
    static constexpr uint32 kBreaksToSpaces = 1;
    static constexpr uint32 kDecodeEntities = 2;

    static constexpr int32 kTokenSize = 4096;
    static constexpr uint32 kBufferedSize = 2048;
    static constexpr int32 kMaxNameLength = 47;
    static constexpr int32 kMaxValueLength = 2047;
    static constexpr int32 kMaxNesting = 256;

    // Takes a reference to stream (null allowed). A buffered parser reads the
    // stream in blocks of kBufferedSize bytes, an unbuffered one byte by byte.
    FXmlParser(FStream* stream, bool buffered);
    FXmlParser(const FXmlParser&) = delete;
    FXmlParser& operator=(const FXmlParser&) = delete;
    // Releases the stream, the open element names and the pooled attributes.
    virtual ~FXmlParser();

    // The receivers. attributes holds FXmlAttribute objects that belong to
    // the parser; an empty element (isEmpty) gets no endElement. A false
    // answer stops the parse with kRejected.
    virtual bool startElement(const char* name, CmArray* attributes, bool isEmpty, void* userData);
    virtual bool endElement(const char* name, void* userData);
    // One run of character data arrives in chunks of at most kTokenSize bytes
    // (not terminated), then once more with length 0.
    virtual void text(const char* text, int32 length, void* userData);
    // Comments arrive only with kReportComments, in zero-terminated chunks.
    virtual void comment(const char* text, void* userData, bool isLast);

    // Releases the current stream and keeps this one with a reference.
    void setStream(FStream* stream);
    FStream* getStream() const { return stream; }

    uint32 getOptions() const { return options; }
    void setOptions(uint32 bits) { options = bits; }

    // Reads until the end of the data, an error, or the end tag of the element
    // that was open when the call began. True when no error occurred;
    // userData goes unchanged to every receiver.
    bool parse(void* userData);
    // From startElement: consumes the element just opened, with its end tag,
    // without text and endElement calls (startElement still runs for nested
    // elements).
    bool skipElement();

    // The innermost open element's name; the empty string when none is open.
    const Orvanta::String& getCurrentElement() const;
    // The stream position of the next byte the parser has not used; -1
    // without a stream.
    int64 tell();

    int32 getError() const { return error; }
    // The text of the error state; empty for kNoError and unknown states.
    const char* getErrorText() const;
    // "Line N", counted from 1.
    void getErrorLocation(Orvanta::String& out) const;
    // Line breaks read so far (CR LF and LF CR count once).
    int32 getLine() const { return line; }

    // Filters character data into output: leading blanks of every line
    // dropped, each line break (and one break byte right after it) written as
    // a space (kBreaksToSpaces) or LF, and with kDecodeEntities references of
    // at most 9 bytes decoded. Writes at most output.size() bytes; answers
    // the number written, never more than length.
    static int32 decodeText(uint32 flags, const char* text, int32 length, std::span<char> output);

    // "XML File": extension "xml", MIME type "text/xml".
    static FFileType& getFileType();

protected:
    // Moves the stream back to the next unused byte and drops what the parser
    // had read ahead, so that the stream and the parser agree; false (nothing
    // changed) without a stream or when the stream cannot move there.
    bool syncStreamPosition();

    int32 error = kNoError;
    uint32 options = 0;

private:
    enum TokenKind : int32 {
        kEndOfData = 0,
        kBadToken = 1,
        kStartTag = 2,
        kEndTag = 3,
        kEmptyTagEnd = 4,
        kAttribute = 5,
        kTagEnd = 6,
        kText = 7,
        kLineBreak = 8,
        kWhitespace = 9,
        kInstructionStart = 10,
        kInstructionEnd = 11,
        kCommentStart = 12,
        kCDataStart = 14,
        kDeclaration = 16,
    };
    struct Token;

    // Bytes: 0 stands for the end of the data.
    char getChar();
    char peekChar();
    void ungetChar(char c);
    bool refill();
    void noteConsumed(char c);
    // Reads while the bytes equal head then tail; un-reads the first byte
    // that differs and answers how many matched.
    size_t readMatching(std::string_view head, std::string_view tail);
    // Consumes the pattern when it comes next; otherwise consumes nothing.
    bool takeMatch(std::string_view head, std::string_view tail = {});
    bool peekMatches(std::string_view head, std::string_view tail);
    void unreadPattern(std::string_view head, std::string_view tail, size_t count);

    TokenKind nextToken(Token& token, bool inTag);
    TokenKind gatherWhitespace(Token& token, char c);
    TokenKind gatherBreak(Token& token, char c);
    TokenKind gatherMarkup(Token& token);
    TokenKind gatherUntil(Token& token, bool (*stop)(char), TokenKind kind);
    TokenKind gatherEndTag(Token& token);
    TokenKind gatherDeclarationStart(Token& token);
    TokenKind gatherTagPart(Token& token, char c);
    TokenKind gatherAttribute(Token& token, char c);
    TokenKind gatherText(Token& token, char c);
    bool textEndsHere();

    // One step of the parse loop; false ends the loop.
    bool step(Token& token, int32 startDepth, void* userData);
    void readStartTag(const char* name, void* userData);
    bool readTagBody(CmArray& attributes);
    void readEndTag(const Token& token, void* userData);
    void readText(Token& token, void* userData);
    void deliverText(Token& token, void* userData);
    void skipInstruction();
    void skipComment();
    void reportComment(Token& token, void* userData);
    void flushComment(Token& token, void* userData, bool isLast);
    void skipCData();
    void skipDeclaration();

    bool parseAttribute(Token& token, CmArray& attributes);
    CmObject* takePooledAttribute();
    void recycleAttributes(CmArray& attributes);

    FStream* stream = nullptr;
    int32 line = 0;
    bool suppressCallbacks = false;
    uint32 readPos = 0;
    uint32 fillCount = 0;
    // Bytes un-read in front of the buffer, last one first out; the parser
    // never seeks back, so streams that cannot seek lose nothing.
    std::string pushBack;
    CmBuffer readBuffer;
    CmStack elementStack;
    CmArray attributePool{0, 10};
    int32 nesting = 0;
    // Bytes consumed (un-reads subtract) and the furthest point whose line
    // breaks were counted, so that bytes read twice count once.
    int64 consumed = 0;
    int64 counted = 0;
    char pendingBreak = 0;
};
