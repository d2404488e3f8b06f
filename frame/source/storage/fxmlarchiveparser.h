// FXmlArchiveParser turns an XML attribute archive (see fxmlarchive.h) back
// into attribute lists. Objects are not made while reading: each definition
// becomes an FXmlInstance placeholder and each reference an FXmlReference,
// tied to the instance of its identity once the whole document has been read.
//
// Texts come out as UTF-8, the program's encoding: a key or text whose bytes
// (entities decoded) are valid UTF-8 is kept as it is, so what we write reads
// back exactly; any other is Mac Roman, as older files hold it, and converted.
//
// Each element that has content is read by a nested parse with a context that
// says what the content goes into. Self-closing elements have empty content.
// Class names must be made of identifier characters. The parser is made and
// used by FXmlArchive's read operations, on one thread.
#pragma once

#include "storage/fattributearchivebase.h"
#include "storage/fxmlparser.h"

class FXmlArchive;
class FXmlAttribute;

// What the content of one element goes into.
struct FXmlArchiveContext {
    enum State : int32 {
        kObjectBody = 0,    // an "obj" definition or a "root" body: FAttributes
        kMember = 1,        // FAttributes
        kBinary = 2,        // FMemoryStream
        kIntList = 3,       // FIntList
        kFloatList = 4,     // FFloatList
        kStringList = 5,    // FStringList
        kObjectList = 6,    // FObjectList
        kSubList = 7,       // FSubList
        kSubListItem = 8,   // FAttributes
        kDocument = 9,      // object: the expected document element name
    };

    int32 state;
    void* object;
    // kBinary only: a hexadecimal digit waiting for its partner.
    int32 nibbleCount = 0;
    uint8 nibbles[2] = {};
};

class FXmlArchiveParser : public FXmlParser {
public:
    // Reads into target (plain form) or, with target null, into the
    // archive's roots and members (root form).
    FXmlArchiveParser(FXmlArchive& archive, FStream* stream, const char* documentElementName, FAttributes* target);

    // Parses the whole stream, then resolves the references; true when the
    // parse succeeded. References without a definition stay without target.
    bool readDocument();

    bool startElement(const char* name, CmArray* attributes, bool isEmpty, void* userData) override;
    bool endElement(const char* name, void* userData) override;
    void text(const char* characters, int32 length, void* userData) override;

private:
    using Attributes = CmArray;

    bool readValue(const char* name, const Attributes& attributes, FAttributes* list);
    bool readMember(const Attributes& attributes, bool isEmpty, FAttributes* list);
    bool readBinary(const Attributes& attributes, bool isEmpty, FAttributes* list);
    bool readList(const Attributes& attributes, bool isEmpty, FAttributes* list);
    bool readItem(const Attributes& attributes, bool isEmpty, FXmlArchiveContext& context);
    bool readDefinition(const Attributes& attributes, bool isEmpty, FXmlArchiveContext& context, FAttributes* list);
    bool readReference(const Attributes& attributes, FXmlArchiveContext& context, FAttributes* list);
    bool readRoot(const Attributes& attributes, bool isEmpty);
    // Reads the content of the element just opened into object; nothing for a
    // self-closing element.
    void readContent(bool isEmpty, int32 state, CmObject* object);
    // The list values of this context go into, or null.
    FAttributes* targetOf(const FXmlArchiveContext& context) const;

    FXmlArchive& archive;
    FAttributes* target;
    FXmlArchiveContext documentContext;
    FAttributeArchiveBase::ReadObjects identities;
    FAttributeArchiveBase::PendingReferences pendingReferences;
};
