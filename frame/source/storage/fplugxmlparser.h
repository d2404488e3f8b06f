// FPlugXmlParser: the program's own lenient XML reader (FXmlParser) behind
// Orvanta::IXmlParser2, for plug-ins. Element starts and ends and character
// data go to a plain IXmlParserHandler, with the attributes as two arrays of
// names and values. It counts itself among the live interface objects.
#pragma once

#include "storage/fxmlparser.h"
#include "storage/ixmlparser.h"

#include <atomic>

class FPlugXmlParser : public FXmlParser, public Orvanta::IXmlParser2 {
public:
    // At most this many attributes reach the handler; a tag with more fails.
    static constexpr int32 kMaxAttributes = 50;

    explicit FPlugXmlParser(FStream* stream = nullptr, bool buffered = true);
    ~FPlugXmlParser() override;

    // The host-class create function: a new parser without stream, buffered,
    // as its IXmlParser2 part with one reference for the caller.
    static Orvanta::FUnknown* createInstance();

    // [any-thread] FUnknown, IXmlParser and IXmlParser2 give the IXmlParser2 part.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    // [any-thread]
    int32 addRef() override;
    // [any-thread] Destroys the parser at 0.
    int32 release() override;

    tresult open(Orvanta::FUnknown* stream, IXmlParserHandler* handler) override;
    tresult parse(void* userData) override;
    tresult stop(int32 reason) override;
    tresult getCurrentElementName(const char** name) override;
    void setKeepWhitespace(bool keep) override;
    void setStopAfterRoot() override;
    tresult syncStream() override;

    bool startElement(const char* name, CmArray* attributes, bool isEmpty, void* userData) override;
    bool endElement(const char* name, void* userData) override;
    void text(const char* text, int32 length, void* userData) override;

private:
    std::atomic<int32> refCount{1};
    IXmlParserHandler* handler = nullptr;
};
