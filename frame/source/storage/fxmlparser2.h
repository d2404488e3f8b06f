// FXmlParser2: Orvanta::INewXmlParser over the expat library, for the
// documents other programs write (music notation exchange files, audio
// metadata, plug-in descriptions). It reads the stream in blocks of
// kBlockSize bytes into expat's own buffers and hands element starts and ends,
// character data and comments to an INewXmlHandler, in UTF-8. A parse can be
// stopped, or suspended and resumed, from inside the handler. Bytes after the
// root element end the document rather than failing it.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"
#include "storage/ixmlparser.h"

#include <memory>

struct XML_ParserStruct;

class FXmlParser2 : public CmObject, public Orvanta::INewXmlParser {
    CM_DECLARE_CLASS(FXmlParser2, CmObject)

public:
    static constexpr int32 kBlockSize = 32768;

    // Keeps a reference to handler (null allowed); encoding names the
    // document's encoding, null to detect it. Without memory for expat's
    // parser every parse fails.
    explicit FXmlParser2(Orvanta::INewXmlHandler* handler = nullptr, const char* encoding = nullptr);
    // A parser of its own for the same handler and encoding, in the start state.
    FXmlParser2(const FXmlParser2& other);
    FXmlParser2& operator=(const FXmlParser2&) = delete;
    // Releases the handler.
    ~FXmlParser2() override;

    // The host-class create function: a parser without handler that detects
    // the encoding, as its INewXmlParser part with one reference.
    static Orvanta::FUnknown* createInstance();

    // [any-thread] Answers INewXmlParser's identifier with a reference, the rest as CmObject does.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    void setHandler(Orvanta::INewXmlHandler* handler) override;
    bool parse(Orvanta::IBStream* stream) override;
    void stop() override;
    bool suspend() override;
    bool resume(Orvanta::IBStream* stream) override;
    bool reset(const char* encoding) override;
    bool setEncoding(const char* encoding) override;
    bool getErrorText(Orvanta::IStringResult* text) override;

private:
    struct ParserDeleter {
        void operator()(XML_ParserStruct* parser) const;
    };

    void installCallbacks();
    void noteOrigin(Orvanta::IBStream* stream);
    // The parse failed: true when only junk after the root element was met,
    // with the stream moved to it.
    bool acceptJunk(Orvanta::IBStream* stream);
    bool isFinished() const;

    static void onStartElement(void* self, const char* name, const char** attributes);
    static void onEndElement(void* self, const char* name);
    static void onCharacterData(void* self, const char* text, int length);
    static void onComment(void* self, const char* text);

    std::unique_ptr<XML_ParserStruct, ParserDeleter> parser;
    Orvanta::INewXmlHandler* handler = nullptr;
    Orvanta::String encoding;
    // Where the document began in the stream; expat counts bytes from there.
    int64 streamOrigin = 0;
};
