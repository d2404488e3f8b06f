// The XML attribute archive reader: one handler per element name, nested
// parses for element content, hexadecimal digits of binary blocks.
#include "storage/fxmlarchiveparser.h"

#include "platform/text/textcodec.h"
#include "storage/fmemorystream.h"
#include "storage/fxmlarchive.h"
#include "storage/fxmlattribute.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

using plat::text::Charset;

// Texts inside the program are UTF-8, and so is what we write. Older files
// hold Mac Roman bytes (the entity table's codes), which seldom form valid
// UTF-8: a value that does is taken as ours, any other is converted.
void toProgramText(FString& value) {
    if (value.length() == 0) return;
    const std::string_view bytes(value.text(), size_t(value.length()));
    std::string converted;
    if (!plat::text::isUtf8(bytes) && plat::text::convert(Charset::MacRoman, bytes, Charset::Utf8, converted))
        value.assign(converted.c_str());
}

void toProgramTexts(CmArray& attributes) {
    for (int32 i = 0; i < attributes.size(); ++i) toProgramText(static_cast<FXmlAttribute*>(attributes.at(i))->value);
}

// The value of the last attribute of that name (a later one counts), or null.
const FString* findAttribute(const CmArray& attributes, const char* name) {
    for (int32 i = attributes.size() - 1; i >= 0; --i) {
        const auto* attribute = static_cast<const FXmlAttribute*>(attributes.at(i));
        if (std::strcmp(attribute->name.text(), name) == 0) return &attribute->value;
    }
    return nullptr;
}

int64 intOf(const FString* value) { return value ? std::strtoll(value->text(), nullptr, 10) : 0; }

double doubleOf(const FString* value) {
    double result = 0.0;
    if (!value || std::sscanf(value->text(), "%lf", &result) != 1) return 0.0;
    return result;
}

int32 hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

template <class List>
bool isContext(const FXmlArchiveContext& context, int32 state) {
    return context.state == state && static_cast<CmObject*>(context.object)->isTypeOf(List::kClassName);
}

}  // namespace

FXmlArchiveParser::FXmlArchiveParser(FXmlArchive& archive, FStream* stream, const char* documentElementName,
                                     FAttributes* target)
    : FXmlParser(stream, true),
      archive(archive),
      target(target),
      documentContext{FXmlArchiveContext::kDocument, const_cast<char*>(documentElementName)} {}

bool FXmlArchiveParser::readDocument() {
    if (!parse(&documentContext)) return false;
    FXmlArchive::resolveReferences(identities, pendingReferences);
    return true;
}

FAttributes* FXmlArchiveParser::targetOf(const FXmlArchiveContext& context) const {
    if (context.state == FXmlArchiveContext::kDocument) return target;
    if (context.state == FXmlArchiveContext::kBinary) return nullptr;
    auto* object = static_cast<CmObject*>(context.object);
    return object->isTypeOf(FAttributes::kClassName) ? static_cast<FAttributes*>(object) : nullptr;
}

void FXmlArchiveParser::readContent(bool isEmpty, int32 state, CmObject* object) {
    if (isEmpty) return;
    FXmlArchiveContext context{state, object};
    // An error stays in the parser and ends the outer parse too.
    parse(&context);
}

bool FXmlArchiveParser::startElement(const char* name, CmArray* attributes, bool isEmpty, void* userData) {
    auto& context = *static_cast<FXmlArchiveContext*>(userData);
    toProgramTexts(*attributes);
    const CmArray& found = *attributes;
    FAttributes* list = targetOf(context);
    if (!std::strcmp(name, "int") || !std::strcmp(name, "float") || !std::strcmp(name, "string"))
        return readValue(name, found, list);
    if (!std::strcmp(name, "member")) return readMember(found, isEmpty, list);
    if (!std::strcmp(name, "bin")) return readBinary(found, isEmpty, list);
    if (!std::strcmp(name, "list")) return readList(found, isEmpty, list);
    if (!std::strcmp(name, "item")) return readItem(found, isEmpty, context);
    if (!std::strcmp(name, "obj")) {
        return findAttribute(found, "class") ? readDefinition(found, isEmpty, context, list)
                                             : readReference(found, context, list);
    }
    if (!std::strcmp(name, "root")) return readRoot(found, isEmpty);
    if (!std::strcmp(name, "rootObjects")) return true;
    if (context.state == FXmlArchiveContext::kDocument) {
        if (!std::strcmp(name, static_cast<const char*>(context.object))) return true;
        error = kUnexpectedTag;
    }
    return false;
}

bool FXmlArchiveParser::endElement(const char*, void*) { return true; }

// ---- values --------------------------------------------------------------------------

bool FXmlArchiveParser::readValue(const char* name, const Attributes& attributes, FAttributes* list) {
    if (!list) return false;
    const FString* key = findAttribute(attributes, "name");
    const FString* value = findAttribute(attributes, "value");
    if (!key) return true;
    if (!std::strcmp(name, "int")) return list->setInt(key->text(), intOf(value));
    if (!std::strcmp(name, "float")) return list->setFloat(key->text(), doubleOf(value));
    return !value || list->setString(key->text(), value->text());
}

bool FXmlArchiveParser::readMember(const Attributes& attributes, bool isEmpty, FAttributes* list) {
    const FString* key = findAttribute(attributes, "name");
    if (!key || !list) return false;
    CmOwned<FAttributes> member(new FAttributes);
    readContent(isEmpty, FXmlArchiveContext::kMember, member.get());
    return list->setObject(key->text(), member.release(), true);
}

bool FXmlArchiveParser::readBinary(const Attributes& attributes, bool isEmpty, FAttributes* list) {
    const FString* key = findAttribute(attributes, "name");
    if (!key || !list) return false;
    CmOwned<FMemoryStream> bytes(new FMemoryStream);
    readContent(isEmpty, FXmlArchiveContext::kBinary, bytes.get());
    bytes->rewind();
    return list->setObject(key->text(), bytes.release(), true);
}

bool FXmlArchiveParser::readList(const Attributes& attributes, bool isEmpty, FAttributes* list) {
    const FString* key = findAttribute(attributes, "name");
    const FString* type = findAttribute(attributes, "type");
    if (!key || !type || !list) return false;
    CmOwned<CmObject> items;
    int32 state = 0;
    if (!std::strcmp(type->text(), "int")) {
        items.reset(new FIntList);
        state = FXmlArchiveContext::kIntList;
    } else if (!std::strcmp(type->text(), "float")) {
        items.reset(new FFloatList);
        state = FXmlArchiveContext::kFloatList;
    } else if (!std::strcmp(type->text(), "string")) {
        items.reset(new FStringList(true));
        state = FXmlArchiveContext::kStringList;
    } else if (!std::strcmp(type->text(), "obj")) {
        items.reset(new FObjectList(true));
        state = FXmlArchiveContext::kObjectList;
    } else if (!std::strcmp(type->text(), "list")) {
        items.reset(new FSubList);
        state = FXmlArchiveContext::kSubList;
    } else {
        // An unknown type: its items are read, and ignored, in the current context.
        return true;
    }
    readContent(isEmpty, state, items.get());
    return list->setObject(key->text(), items.release(), true);
}

bool FXmlArchiveParser::readItem(const Attributes& attributes, bool isEmpty, FXmlArchiveContext& context) {
    const FString* value = findAttribute(attributes, "value");
    auto* list = static_cast<CmObject*>(context.object);
    switch (context.state) {
        case FXmlArchiveContext::kIntList:
            return isEmpty && static_cast<FIntList*>(list)->add(intOf(value));
        case FXmlArchiveContext::kFloatList:
            return isEmpty && static_cast<FFloatList*>(list)->add(doubleOf(value));
        case FXmlArchiveContext::kStringList:
            // An empty text is a value like any other and is kept.
            return isEmpty && (!value || static_cast<FStringList*>(list)->add(value->text()));
        case FXmlArchiveContext::kObjectList: {
            const int64 identity = intOf(value);
            if (!isEmpty || identity == 0) return false;
            return static_cast<FObjectList*>(list)->add(FXmlArchive::newReference(pendingReferences, identity));
        }
        case FXmlArchiveContext::kSubList: {
            if (isEmpty) return false;
            CmOwned<FAttributes> element(new FAttributes);
            readContent(false, FXmlArchiveContext::kSubListItem, element.get());
            return static_cast<FSubList*>(list)->add(element.release());
        }
        default:
            return true;
    }
}

// ---- objects -------------------------------------------------------------------------

bool FXmlArchiveParser::readDefinition(const Attributes& attributes, bool isEmpty, FXmlArchiveContext& context,
                                       FAttributes* list) {
    const FString* className = findAttribute(attributes, "class");
    const FString* key = findAttribute(attributes, "name");
    const int64 identity = intOf(findAttribute(attributes, "ID"));
    if (identity == 0 || !FXmlArchive::isClassName(className->text())) return false;
    FAttributeArchiveBase::PendingReferences::DefinitionScope definition(pendingReferences);
    CmOwned<FAttributes> stored(new FAttributes);
    readContent(isEmpty, FXmlArchiveContext::kObjectBody, stored.get());
    CmOwned<FXmlInstance> instance(new FXmlInstance(identity, stored.release(), className->text()));
    FXmlArchive::noteInstance(identities, pendingReferences, instance.get());
    if (list && key) return list->setObject(key->text(), instance.release(), true);
    if (isContext<FObjectList>(context, FXmlArchiveContext::kObjectList))
        return static_cast<FObjectList*>(context.object)->add(instance.release());
    // Kept only among the identities, where references still find it.
    return true;
}

bool FXmlArchiveParser::readReference(const Attributes& attributes, FXmlArchiveContext& context, FAttributes* list) {
    const FString* key = findAttribute(attributes, "name");
    const int64 identity = intOf(findAttribute(attributes, "ID"));
    const bool inObjectList = isContext<FObjectList>(context, FXmlArchiveContext::kObjectList);
    if (identity == 0 || !key || (!list && !inObjectList)) return false;
    FXmlReference* reference = FXmlArchive::newReference(pendingReferences, identity);
    if (list) return list->setObject(key->text(), reference, true);
    return static_cast<FObjectList*>(context.object)->add(reference);
}

bool FXmlArchiveParser::readRoot(const Attributes& attributes, bool isEmpty) {
    const FString* key = findAttribute(attributes, "name");
    if (target || !key) return false;
    if (isEmpty) {
        const int64 identity = intOf(findAttribute(attributes, "ID"));
        if (identity == 0) return false;
        FXmlReference* reference = FXmlArchive::newReference(pendingReferences, identity);
        return archive.rootList().setObject(key->text(), reference, FAttributeArchiveBase::EntryList::kTakeOver);
    }
    CmOwned<FAttributes> body(new FAttributes);
    readContent(false, FXmlArchiveContext::kObjectBody, body.get());
    return archive.memberList().setObject(key->text(), body.release(), FAttributeArchiveBase::EntryList::kTakeOver);
}

// ---- binary blocks -------------------------------------------------------------------

void FXmlArchiveParser::text(const char* characters, int32 length, void* userData) {
    auto& context = *static_cast<FXmlArchiveContext*>(userData);
    if (context.state != FXmlArchiveContext::kBinary) return;
    auto* bytes = static_cast<FMemoryStream*>(context.object);
    if (length == 0) {
        bytes->shrinkToSize();
        bytes->rewind();
        context.nibbleCount = 0;
        return;
    }
    for (int32 i = 0; i < length; ++i) {
        const int32 digit = hexDigit(characters[i]);
        if (digit < 0) continue;
        context.nibbles[context.nibbleCount++] = uint8(digit);
        if (context.nibbleCount == 2) {
            bytes->writeUInt8(uint8(context.nibbles[0] << 4 | context.nibbles[1]));
            context.nibbleCount = 0;
        }
    }
}
