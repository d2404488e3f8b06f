// FXmlWriter: tags, text and comment lines, and the IXmlWriter host class.
#include "storage/fxmlwriter.h"

#include "base/cmarray.h"
#include "base/cmbuffer.h"
#include "base/cmstring.h"
#include "storage/fxmlattribute.h"
#include "storage/hostclasses.h"
#include "storage/xmlentities.h"

#include <cstring>
#include <string>
#include <string_view>

CM_DEFINE_CLASS(FXmlWriter)
CM_DEFINE_CLASS(FRemoteXmlWriter)

namespace {

void registerXmlWriterHostClass() {
    FHostClasses::registerClass(Orvanta::IXmlWriter::iid.toTUID(), &FXmlWriter::createInstance);
}

FDeferredRegistrar xmlWriterHostClass(&registerXmlWriterHostClass);

void appendText(CmBuffer& line, std::string_view text) {
    line.getBuffer().put(text.data(), int32(text.size()));
}

}  // namespace

FXmlWriter::FXmlWriter(FStream* stream, uint32 options) : stream(stream), options(options) {
    if (stream) stream->incRef();
    openElements.setOwnership(CmContainer::kOwned);
}

FXmlWriter::FXmlWriter(const FXmlWriter& other)
    : CmObject(other), stream(other.stream), openElements(other.openElements), options(other.options) {
    if (stream) stream->incRef();
}

FXmlWriter::~FXmlWriter() {
    if (stream) stream->decRef();
}

Orvanta::FUnknown* FXmlWriter::createInstance() {
    return static_cast<Orvanta::IXmlWriter*>(new FXmlWriter(nullptr, kEscapeValues));
}

tresult FXmlWriter::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IXmlWriter::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IXmlWriter*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

tresult FXmlWriter::setStream(Orvanta::FUnknown* newStream) {
    auto* object = static_cast<FStream*>(cmObjectCast(newStream, FStream::kClassName));
    if (object) object->incRef();
    if (stream) stream->decRef();
    stream = object;
    return kResultOk;
}

tresult FXmlWriter::startElement(const char* name, int32 attributeCount, const char** names,
                                 const char** values, bool isEmpty) {
    if (attributeCount > 0 && (!names || !values)) return kResultFalse;
    CmArray attributes(0, 10);
    attributes.setOwnership(CmContainer::kOwned);
    for (int32 i = 0; i < attributeCount; ++i) attributes.add(new FXmlAttribute(names[i], values[i]));
    return writeStartTag(name, &attributes, isEmpty) ? kResultOk : kResultFalse;
}

bool FXmlWriter::writeStartTag(const char* name, const CmContainer* attributes, bool isEmpty) {
    if (!name) return false;
    CmBuffer line;
    appendText(line, "<");
    appendText(line, name);
    for (int32 i = 0; attributes && i < attributes->size(); ++i)
        appendAttribute(line, *static_cast<const FXmlAttribute*>(attributes->at(i)));
    appendText(line, isEmpty ? "/>" : ">");
    line.getBuffer().putByte(0);
    const int32 indent = getDepth();
    if (!isEmpty) openElements.push(new CmString(name));
    return writeLine(reinterpret_cast<const char*>(line.getBuffer().getData()), indent);
}

void FXmlWriter::appendAttribute(CmBuffer& line, const FXmlAttribute& attribute) const {
    if ((options & kSkipEmptyValues) && attribute.value.isEmpty()) return;
    appendText(line, " ");
    appendText(line, attribute.name.text());
    appendText(line, "=\"");
    if (options & kEscapeValues)
        appendEscapedXmlText(line, attribute.value.text());
    else
        appendText(line, attribute.value.text());
    appendText(line, "\"");
}

tresult FXmlWriter::endElement(const char* name) {
    const auto* top = static_cast<const CmString*>(openElements.top());
    if (!name || !top || std::strcmp(top->text(), name) != 0) return kResultFalse;
    const std::string line = std::string("</") + name + ">";
    openElements.pop()->decRef();
    return writeLine(line.c_str(), getDepth()) ? kResultOk : kResultFalse;
}

tresult FXmlWriter::writeText(const char* text, int32 length) {
    if (length == 0 || !text) return kResultFalse;
    const size_t size = length < 0 ? std::strlen(text) : strnlen(text, size_t(length));
    std::string_view rest(text, size);
    const int32 indent = getDepth();
    // Bounded by the LFs of the text; empty pieces write nothing.
    for (size_t cut = rest.find('\n'); cut != std::string_view::npos; cut = rest.find('\n')) {
        writeLine(std::string(rest.substr(0, cut)).c_str(), indent);
        rest.remove_prefix(cut + 1);
    }
    writeLine(std::string(rest).c_str(), indent);
    return kResultOk;
}

bool FXmlWriter::writeLine(const char* text, int32 indent) {
    if (!text || !*text) return true;
    for (int32 i = 0; i < indent; ++i)
        if (!writeBytes("\t", 1)) return false;
    return writeBytes(text, int64(std::strlen(text))) && writeBytes("\r\n", 2);
}

bool FXmlWriter::writeComment(const char* text) {
    Orvanta::String trimmed(text);
    trimmed.trim();
    if (!trimmed.isEmpty()) writeLine((std::string("<!-- ") + trimmed.text() + " -->").c_str(), getDepth());
    return true;
}

void FXmlWriter::escapeText(CmBuffer* out, const char* text) {
    if (out) appendEscapedXmlText(*out, text);
}

bool FXmlWriter::writeBytes(const void* bytes, int64 count) {
    return stream && stream->writeRaw(bytes, count) == count;
}
