// FPlugXmlParser: the interface part, the handler calls and the host classes.
#include "storage/fplugxmlparser.h"

#include "services/interfaceobjectcount.h"
#include "storage/fxmlattribute.h"
#include "storage/hostclasses.h"

#include <array>

namespace {

void registerXmlParserHostClasses() {
    FHostClasses::registerClass(Orvanta::IXmlParser::iid.toTUID(), &FPlugXmlParser::createInstance);
    FHostClasses::registerClass(Orvanta::IXmlParser2::iid.toTUID(), &FPlugXmlParser::createInstance);
}

FDeferredRegistrar xmlParserHostClasses(&registerXmlParserHostClasses);

}  // namespace

// Counted here rather than in the create function, so that every parser,
// however made, adds exactly what its destructor removes.
FPlugXmlParser::FPlugXmlParser(FStream* stream, bool buffered) : FXmlParser(stream, buffered) {
    incrementInterfaceObjectCount();
}

FPlugXmlParser::~FPlugXmlParser() { decrementInterfaceObjectCount(); }

Orvanta::FUnknown* FPlugXmlParser::createInstance() {
    return static_cast<Orvanta::IXmlParser2*>(new FPlugXmlParser(nullptr, true));
}

tresult FPlugXmlParser::queryInterface(const Orvanta::TUID id, void** obj) {
    if (!obj) return kNoInterface;
    if (Orvanta::FUnknown::iid.matches(id) || Orvanta::IXmlParser::iid.matches(id) ||
        Orvanta::IXmlParser2::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IXmlParser2*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

int32 FPlugXmlParser::addRef() { return refCount.fetch_add(1, std::memory_order_relaxed) + 1; }

int32 FPlugXmlParser::release() {
    const int32 count = refCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) delete this;
    return count;
}

tresult FPlugXmlParser::open(Orvanta::FUnknown* stream, IXmlParserHandler* newHandler) {
    if (handler) return kResultFalse;
    auto* object = static_cast<FStream*>(cmObjectCast(stream, FStream::kClassName));
    if (!object) return kInvalidArgument;
    handler = newHandler;
    setStream(object);
    return kResultOk;
}

tresult FPlugXmlParser::parse(void* userData) {
    if (!handler) return kNotInitialized;
    return FXmlParser::parse(userData) ? kResultOk : kResultFalse;
}

tresult FPlugXmlParser::stop(int32 reason) {
    if (!handler) return kNotInitialized;
    error = reason == 1 ? kRejected : kMalformed;
    return kResultOk;
}

tresult FPlugXmlParser::getCurrentElementName(const char** name) {
    if (!name) return kInvalidArgument;
    *name = getCurrentElement().text();
    return kResultOk;
}

void FPlugXmlParser::setKeepWhitespace(bool keep) {
    options = keep ? options | kKeepWhitespace : options & ~kKeepWhitespace;
}

void FPlugXmlParser::setStopAfterRoot() { options |= kStopAfterRoot; }

tresult FPlugXmlParser::syncStream() {
    syncStreamPosition();
    return kResultOk;
}

bool FPlugXmlParser::startElement(const char* name, CmArray* attributes, bool isEmpty, void* userData) {
    const int32 count = attributes ? attributes->size() : 0;
    if (!handler || count > kMaxAttributes) return false;
    std::array<const char*, kMaxAttributes> names{};
    std::array<const char*, kMaxAttributes> values{};
    for (int32 i = 0; i < count; ++i) {
        const auto* attribute = static_cast<const FXmlAttribute*>(attributes->at(i));
        names[size_t(i)] = attribute->name.text();
        values[size_t(i)] = attribute->value.text();
    }
    return handler->startElement(this, name, count, names.data(), values.data(), isEmpty, userData);
}

bool FPlugXmlParser::endElement(const char* name, void* userData) {
    return handler && handler->endElement(this, name, userData);
}

void FPlugXmlParser::text(const char* text, int32 length, void* userData) {
    if (handler) handler->text(this, text, length, userData);
}
