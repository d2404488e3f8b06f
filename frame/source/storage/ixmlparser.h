// The XML parsers offered to plug-ins and to the host's interface-based
// readers, so that they parse without linking the base library's classes:
//   - IXmlParser2 puts the program's own lenient reader (FXmlParser) behind a
//     plain handler object;
//   - INewXmlParser is a standard-conforming parser with UTF-8 callbacks.
// Both are host classes created by their interface identifiers. A parser is
// used by one thread at a time; its callbacks run on the thread that parses.
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IBStream;
class IStringResult;
class IXmlParser2;
class INewXmlParser;

}  // namespace Orvanta

// Implemented by the caller of IXmlParser2; not reference counted: it must
// outlive the parse.
class IXmlParserHandler {
public:
    // [parsing-thread] attributeCount pairs in names and values (an absent
    // value as ""); false stops the parse.
    virtual bool startElement(Orvanta::IXmlParser2* parser, const char* name, int32 attributeCount,
                              const char** names, const char** values, bool isEmpty, void* userData) = 0;
    // [parsing-thread] false stops the parse.
    virtual bool endElement(Orvanta::IXmlParser2* parser, const char* name, void* userData) = 0;
    // [parsing-thread] A run of character data in chunks, then once with length 0.
    virtual void text(Orvanta::IXmlParser2* parser, const char* text, int32 length, void* userData) = 0;

protected:
    ~IXmlParserHandler() = default;
};

namespace Orvanta {

class IXmlParser : public FUnknown {
public:
    static constexpr FUID iid{0x1E918FA1, 0x96E911D5, 0xBECC00A0, 0xC9A636BC};

    // Result codes beside kResultOk and kResultFalse.
    static constexpr tresult kInvalidArgument = 2;
    static constexpr tresult kNotInitialized = 5;

    // [any-thread] Once per parser: kResultFalse when already open,
    // kInvalidArgument (nothing stored) unless stream is a host stream.
    virtual tresult open(FUnknown* stream, IXmlParserHandler* handler) = 0;
    // [any-thread] kNotInitialized before open; kResultOk when the document
    // (or the element the handler is in) was read without error.
    virtual tresult parse(void* userData) = 0;
    // [parsing-thread] From a handler: ends the parse as rejected (reason 1)
    // or malformed (any other reason). kNotInitialized before open.
    virtual tresult stop(int32 reason) = 0;
    // [any-thread] The innermost open element's name ("" when none).
    virtual tresult getCurrentElementName(const char** name) = 0;

protected:
    ~IXmlParser() = default;
};

class IXmlParser2 : public IXmlParser {
public:
    static constexpr FUID iid{0x2537E8B9, 0xF40C4885, 0x8FFD8E5D, 0x5FE6C312};

    // [any-thread] Spaces and tabs between tags become character data.
    virtual void setKeepWhitespace(bool keep) = 0;
    // [any-thread] The parse ends with the root element's end tag.
    virtual void setStopAfterRoot() = 0;
    // [any-thread] Moves the stream to the first byte the parser has not used.
    virtual tresult syncStream() = 0;

protected:
    ~IXmlParser2() = default;
};

// Implemented by the caller of INewXmlParser. Texts are UTF-8.
class INewXmlHandler : public FUnknown {
public:
    static constexpr FUID iid{0x8BC2E9B8, 0x99104B12, 0xAB3540EA, 0x0F9DD7E1};

    // [parsing-thread] attributes: name, value, name, value, ..., null.
    virtual void startElement(INewXmlParser* parser, const char* name, const char** attributes) = 0;
    // [parsing-thread]
    virtual void endElement(INewXmlParser* parser, const char* name) = 0;
    // [parsing-thread] Not terminated; one run may come in several calls.
    virtual void characterData(INewXmlParser* parser, const char* text, int32 length) = 0;
    // [parsing-thread]
    virtual void comment(INewXmlParser* parser, const char* text) = 0;

protected:
    ~INewXmlHandler() = default;
};

class INewXmlParser : public FUnknown {
public:
    static constexpr FUID iid{0xF36C8ED3, 0x96534BCC, 0xB627E1B8, 0x4951078F};

    // [any-thread] Keeps a reference to handler (null allowed), releasing the old one.
    virtual void setHandler(INewXmlHandler* handler) = 0;
    // [any-thread] Reads the stream to the end of the document. True also when
    // the handler suspended the parse, and when bytes follow the root
    // element: the stream then stands at the first of them.
    virtual bool parse(IBStream* stream) = 0;
    // [parsing-thread] Ends the running parse, which then answers false.
    virtual void stop() = 0;
    // [parsing-thread] Pauses the running parse, which then answers true. Always true.
    virtual bool suspend() = 0;
    // [any-thread] Continues a suspended parse with the same stream; false
    // when not suspended or on an error.
    virtual bool resume(IBStream* stream) = 0;
    // [any-thread] Back to the start state for a new document in the named
    // encoding (null: detected).
    virtual bool reset(const char* encoding) = 0;
    // [any-thread] false while a parse runs or is suspended.
    virtual bool setEncoding(const char* encoding) = 0;
    // [any-thread] "Xml Error: <message> \r\n Line: <line>" through
    // text->setText; false, text untouched, when there is no error.
    virtual bool getErrorText(IStringResult* text) = 0;

protected:
    ~INewXmlParser() = default;
};

}  // namespace Orvanta
