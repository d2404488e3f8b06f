// FXmlArchive, the XML attribute archive: an attribute list and every object
// its values refer to, as indented 8-bit text. Settings, presets, key
// commands and the XML form of projects are stored this way.
//
// The text: no declaration; every line ends with one carriage return; a line
// at level n is indented by n times three spaces. The document element
// encloses one element per entry ("int", "float", "string", "member", "list",
// "bin", "obj"); each object is defined once ("obj" with "class" and "ID") and
// referred to by its ID wherever it occurs again. Objects first met deeper than
// level 7 are defined after the document body, at level 1. Texts are escaped
// with the program's entity table; binary blocks are upper-case hexadecimal
// lines indented by tabs.
//
// Reading (FXmlArchiveParser) leaves placeholders for objects: each is made
// from its class name and stored attributes only when somebody asks for it.
//
// Every stream write is checked: a write that fails, or a value longer than a
// reader accepts, makes the whole write fail. An archive is used by one
// thread; the shared buffer pool takes care of itself.
#pragma once

#include "storage/fattributearchivebase.h"

#include <deque>
#include <unordered_set>

class FBufferPool;
class FFileType;
class FStream;

class FXmlArchive : public FAttributeArchiveBase {
public:
    // Objects whose definition has been written or put off, by identity (the
    // same object, not an equal one).
    using WrittenObjects = std::unordered_set<const CmObject*>;
    // Objects whose definition follows the document body, each held by a reference.
    using PutOffList = std::deque<CmOwned<CmObject>>;

    // The deepest level a document may use: deeper lists fail to write and to read.
    static constexpr int32 kMaxLevel = kMaxDepth;
    // The longest attribute value, once escaped, that the reader accepts.
    static constexpr int32 kMaxValueLength = 2047;
    // Object definitions met deeper than this are put off to the end.
    static constexpr int32 kMaxDefinitionLevel = 7;

    // The stream is neither owned nor closed here.
    FXmlArchive(FStream* stream, bool forWriting);
    // Trims the buffer pool to nothing, so no memory stays with it between documents.
    ~FXmlArchive() override;

    // One document whose body is the members of attributes.
    bool write(const char* documentElementName, FAttributes* attributes);
    // One document of the roots (by reference) and members (by their attributes).
    bool writeWithRootObjects(const char* documentElementName);
    // The members of one list at level.
    bool writeMembers(FAttributes* attributes, WrittenObjects& written, PutOffList& putOff, int32 level);
    // One object definition at level; without key it has no "name".
    bool writeObject(CmObject* object, WrittenObjects& written, PutOffList& putOff, int32 level, const char* key);

    // Reads one document into attributes, which is not emptied first: values
    // replace entries of the same key or are appended. What was read before a
    // failure stays.
    bool read(const char* documentElementName, FAttributes* attributes);
    // Reads a document written by writeWithRootObjects into roots and members.
    bool readWithRootObjects(const char* documentElementName);

    // [any-thread] The pool of line buffers shared by all XML archives.
    static FBufferPool& bufferPool();
    // The type of archive files: "Orvanta XML File", type code 'TEXT', extension "xml".
    static FFileType& getFileType();

private:
    friend class FXmlArchiveParser;
    class Line;

    bool writeDocument(const char* documentElementName, auto writeBody);
    bool writeEntryObject(CmObject* object, const char* key, WrittenObjects& written, PutOffList& putOff,
                          int32 level);
    bool writeList(CmObject* list, const char* key, WrittenObjects& written, PutOffList& putOff, int32 level);
    bool writeListItems(CmObject* list, WrittenObjects& written, PutOffList& putOff, int32 level);
    bool writeObjectListItem(CmObject* element, WrittenObjects& written, PutOffList& putOff, int32 level);
    bool writeBinary(std::span<const uint8> bytes, const char* key, int32 level);
    bool writeOtherObject(CmObject* object, const char* key, WrittenObjects& written, PutOffList& putOff,
                          int32 level);
    bool writeReference(const char* key, int64 identity, int32 level);
    bool writeRootsAndMembers(WrittenObjects& written, PutOffList& putOff);
    bool writePutOff(WrittenObjects& written, PutOffList& putOff);
    bool writeEmptyLine();

    FStream* stream;
    // Not consulted by the XML code.
    bool forWriting;
};
