// FXmlParser2: the block loop over expat, suspension, the junk-after-root
// rule, error texts and the host class.
#include "storage/fxmlparser2.h"

#include "base/cmstring.h"
#include "storage/hostclasses.h"
#include "storage/ibstream.h"

#include <expat.h>

CM_DEFINE_CLASS(FXmlParser2)

namespace {

void registerXmlParser2HostClass() {
    FHostClasses::registerClass(Orvanta::INewXmlParser::iid.toTUID(), &FXmlParser2::createInstance);
}

FDeferredRegistrar xmlParser2HostClass(&registerXmlParser2HostClass);

// Up to size bytes; a failing read, or a count the stream cannot have read,
// counts as the end.
int32 readBlock(Orvanta::IBStream* stream, void* block, int32 size) {
    int32 count = 0;
    if (stream->read(block, size, &count) != kResultOk || count < 0 || count > size) return 0;
    return count;
}

}  // namespace

void FXmlParser2::ParserDeleter::operator()(XML_ParserStruct* parser) const { XML_ParserFree(parser); }

FXmlParser2::FXmlParser2(Orvanta::INewXmlHandler* handler, const char* encoding)
    : parser(XML_ParserCreate(encoding)), encoding(encoding) {
    setHandler(handler);
    installCallbacks();
}

FXmlParser2::FXmlParser2(const FXmlParser2& other)
    : FXmlParser2(other.handler, other.encoding.hasBuffer() ? other.encoding.text() : nullptr) {}

FXmlParser2::~FXmlParser2() { setHandler(nullptr); }

Orvanta::FUnknown* FXmlParser2::createInstance() { return static_cast<Orvanta::INewXmlParser*>(new FXmlParser2); }

tresult FXmlParser2::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::INewXmlParser::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::INewXmlParser*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

void FXmlParser2::setHandler(Orvanta::INewXmlHandler* newHandler) {
    if (newHandler) newHandler->addRef();
    if (handler) handler->release();
    handler = newHandler;
}

// expat's reset clears the handlers, so they are set again after it.
void FXmlParser2::installCallbacks() {
    if (!parser) return;
    XML_SetUserData(parser.get(), this);
    XML_SetElementHandler(parser.get(), &onStartElement, &onEndElement);
    XML_SetCharacterDataHandler(parser.get(), &onCharacterData);
    XML_SetCommentHandler(parser.get(), &onComment);
}

bool FXmlParser2::parse(Orvanta::IBStream* stream) {
    if (!parser || !stream) return false;
    noteOrigin(stream);
    // Bounded by the stream: every pass reads a block, and 0 bytes end it.
    for (;;) {
        void* block = XML_GetBuffer(parser.get(), kBlockSize);
        if (!block) return false;
        const int32 count = readBlock(stream, block, kBlockSize);
        if (XML_ParseBuffer(parser.get(), count, count == 0) == XML_STATUS_ERROR) return acceptJunk(stream);
        XML_ParsingStatus status;
        XML_GetParsingStatus(parser.get(), &status);
        if (status.parsing == XML_SUSPENDED || status.parsing == XML_FINISHED) return true;
    }
}

void FXmlParser2::noteOrigin(Orvanta::IBStream* stream) {
    XML_ParsingStatus status;
    XML_GetParsingStatus(parser.get(), &status);
    if (status.parsing != XML_INITIALIZED) return;
    int64 position = 0;
    streamOrigin = stream->tell(&position) == kResultOk && position > 0 ? position : 0;
}

bool FXmlParser2::acceptJunk(Orvanta::IBStream* stream) {
    if (!stream || XML_GetErrorCode(parser.get()) != XML_ERROR_JUNK_AFTER_DOC_ELEMENT) return false;
    const int64 junk = XML_GetCurrentByteIndex(parser.get());
    if (junk >= 0) stream->seek(streamOrigin + junk, Orvanta::IBStream::kSeekSet, nullptr);
    return true;
}

bool FXmlParser2::isFinished() const {
    XML_ParsingStatus status;
    XML_GetParsingStatus(parser.get(), &status);
    return status.parsing == XML_FINISHED;
}

void FXmlParser2::stop() {
    if (parser) XML_StopParser(parser.get(), XML_FALSE);
}

bool FXmlParser2::suspend() {
    if (parser) XML_StopParser(parser.get(), XML_TRUE);
    return true;
}

bool FXmlParser2::resume(Orvanta::IBStream* stream) {
    if (!parser) return false;
    switch (XML_ResumeParser(parser.get())) {
    case XML_STATUS_ERROR:
        return acceptJunk(stream);
    case XML_STATUS_SUSPENDED:
        return true;
    default:
        // The rest of the block may have been the end of the document.
        return isFinished() || parse(stream);
    }
}

bool FXmlParser2::reset(const char* newEncoding) {
    if (parser)
        XML_ParserReset(parser.get(), newEncoding);
    else
        parser.reset(XML_ParserCreate(newEncoding));
    installCallbacks();
    encoding.assign(newEncoding);
    streamOrigin = 0;
    return parser != nullptr;
}

bool FXmlParser2::setEncoding(const char* newEncoding) {
    if (!parser || XML_SetEncoding(parser.get(), newEncoding) != XML_STATUS_OK) return false;
    encoding.assign(newEncoding);
    return true;
}

bool FXmlParser2::getErrorText(Orvanta::IStringResult* text) {
    if (!parser || !text) return false;
    const XML_LChar* message = XML_ErrorString(XML_GetErrorCode(parser.get()));
    if (!message) return false;
    Orvanta::String formatted;
    formatted.printf("Xml Error: %s \r\n Line: %lld", message,
                     static_cast<long long>(XML_GetCurrentLineNumber(parser.get())));
    text->setText(formatted.text());
    return true;
}

void FXmlParser2::onStartElement(void* self, const char* name, const char** attributes) {
    auto* parser = static_cast<FXmlParser2*>(self);
    if (parser->handler) parser->handler->startElement(parser, name, attributes);
}

void FXmlParser2::onEndElement(void* self, const char* name) {
    auto* parser = static_cast<FXmlParser2*>(self);
    if (parser->handler) parser->handler->endElement(parser, name);
}

void FXmlParser2::onCharacterData(void* self, const char* text, int length) {
    auto* parser = static_cast<FXmlParser2*>(self);
    if (parser->handler) parser->handler->characterData(parser, text, length);
}

void FXmlParser2::onComment(void* self, const char* text) {
    auto* parser = static_cast<FXmlParser2*>(self);
    if (parser->handler) parser->handler->comment(parser, text);
}
