// FXmlWriter writes XML documents to a stream: one tag per line, indented
// with one TAB per open element, lines ended by CR LF. It keeps the stack of
// open elements, so every end tag must close the innermost one. Attribute
// values are escaped through the entity table of storage/xmlentities.h, so
// that what it writes reads back byte for byte through FXmlParser. It writes
// no declaration: callers write their own line first.
//
// Plug-ins reach it as Orvanta::IXmlWriter. FRemoteXmlWriter is the same
// writer under a class identity of its own for the remote-object layer.
// A writer is used by one thread at a time.
#pragma once

#include "base/cmobject.h"
#include "services/cmstack.h"
#include "storage/fstream.h"
#include "storage/ixmlwriter.h"

class CmBuffer;
class CmContainer;
class FXmlAttribute;

class FXmlWriter : public CmObject, public Orvanta::IXmlWriter {
    CM_DECLARE_CLASS(FXmlWriter, CmObject)

public:
    // Option bits.
    static constexpr uint32 kSkipEmptyValues = 1;
    static constexpr uint32 kEscapeValues = 2;

    // Takes a reference to stream (null allowed).
    explicit FXmlWriter(FStream* stream = nullptr, uint32 options = 0);
    // The same stream (with a reference of its own), the open elements and options.
    FXmlWriter(const FXmlWriter& other);
    FXmlWriter& operator=(const FXmlWriter&) = delete;
    // Releases the stream; elements still open get no end tags.
    ~FXmlWriter() override;

    // The host-class create function: a writer without stream that escapes
    // attribute values, as its IXmlWriter part with one reference.
    static Orvanta::FUnknown* createInstance();

    // [any-thread] Answers IXmlWriter's identifier with a reference, the rest as CmObject does.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    // The IXmlWriter operations. Without a stream nothing is written and the
    // writing operations answer failure.
    tresult setStream(Orvanta::FUnknown* stream) override;
    tresult startElement(const char* name, int32 attributeCount, const char** names, const char** values,
                         bool isEmpty) override;
    tresult endElement(const char* name) override;
    tresult writeText(const char* text, int32 length) override;
    // indent TABs, the text, CR LF; an empty text writes nothing. True when
    // every byte was written.
    virtual bool writeLine(const char* text, int32 indent);

    // The start tag with the FXmlAttribute objects of attributes (null: none).
    // A tag that is not empty opens its element even when the write fails.
    bool writeStartTag(const char* name, const CmContainer* attributes, bool isEmpty);
    // "<!-- text -->" at the current depth, the text trimmed; nothing for
    // white space only. True.
    bool writeComment(const char* text);
    // Appends the escaped text to out (no terminating zero).
    static void escapeText(CmBuffer* out, const char* text);

    FStream* getStream() const { return stream; }
    uint32 getOptions() const { return options; }
    // The number of open elements.
    int32 getDepth() const { return openElements.size(); }

private:
    void appendAttribute(CmBuffer& line, const FXmlAttribute& attribute) const;
    bool writeBytes(const void* bytes, int64 count);

    FStream* stream = nullptr;
    CmStack openElements;
    uint32 options = 0;
};

class FRemoteXmlWriter : public FXmlWriter {
    CM_DECLARE_CLASS(FRemoteXmlWriter, FXmlWriter)

public:
    using FXmlWriter::FXmlWriter;
};
