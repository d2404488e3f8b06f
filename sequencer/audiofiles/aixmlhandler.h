// AIXmlHandler: translates between an audio file's attribute set and the
// iXML document ("BWFXML") that WAVE and AIFF files carry. A fixed table
// maps element paths to attribute keys; every other attribute travels in the
// private section "ORVANTA/ATTR_LIST/ATTR" so that it survives a round trip.
// Writing starts from the file's existing document, so elements the table
// does not govern pass through unchanged.
//
// Documents are outside input: nesting is capped, numbers are range-checked,
// and text stays UTF-8 both ways (character references are code points; a
// run of byte-valued references forming UTF-8, as older writers escaped it,
// reads as the characters it spells).
//
// A handler and its tree belong to the thread that reads or writes the file.
#pragma once

#include "base/cmobject.h"
#include "base/funknown.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FMemoryStream;
class FStream;
namespace OvMedia {
class IAttributes;
class PAttributes;
}  // namespace OvMedia

// One element that has child elements: text children, nested elements and
// item lists, kept sorted by name.
class AIXmlAttributes {
public:
    struct Entry {
        enum Kind { kText, kNode, kItems };
        Kind kind = kText;
        std::string text;
        std::unique_ptr<AIXmlAttributes> node;
        std::vector<std::unique_ptr<AIXmlAttributes>> items;
    };

    // The entry at a "/"-separated path; null when missing.
    const Entry* findPath(std::string_view path) const;
    const std::string* findText(std::string_view path) const;
    const std::vector<std::unique_ptr<AIXmlAttributes>>* findItems(std::string_view path) const;
    void setText(std::string_view path, std::string text);
    void setItems(std::string_view path, std::vector<std::unique_ptr<AIXmlAttributes>> items);
    void setNode(std::string_view path, std::unique_ptr<AIXmlAttributes> node);
    // Removes the entry and then every intermediate node left empty.
    void removePath(std::string_view path);
    bool empty() const { return entries.empty(); }

    // Adds a child element ending inside this one.
    void addText(const std::string& name, std::string text);
    void addChild(const std::string& name, std::unique_ptr<AIXmlAttributes> child);
    // Appends to the item list of name; dropped when the name holds something else.
    void addItem(const std::string& name, std::unique_ptr<AIXmlAttributes> item);

    const std::map<std::string, Entry>& getEntries() const { return entries; }

    // "TRACK" in "TRACK_LIST" and the like.
    static bool isListItem(std::string_view parent, std::string_view name);

private:
    Entry& make(std::string_view path);
    std::map<std::string, Entry> entries;
};

// The media-side interface of the translation, made by the host classes.
namespace OvMedia {
class IXmlHandler : public Orvanta::FUnknown {
public:
    static constexpr Orvanta::FUID iid{0x3D99ADC1, 0xD38E4C3B, 0x9C1EC049, 0x4A907D2F};
    // [owner] Reads length bytes of a document into set: 0 success, 1 failure.
    virtual tresult readChunk(const void* data, int64 length, IAttributes* set) = 0;
    // [owner] *data (of *length bytes, may be null) is the existing document;
    // the result replaces both with a block the caller frees with free().
    // 0 success, 1 nothing made, 2 a null argument, 6 no memory.
    virtual tresult writeChunk(void** data, int64* length, IAttributes* set) = 0;

protected:
    ~IXmlHandler() = default;
};
}  // namespace OvMedia

class AIXmlHandler : public CmObject, public OvMedia::IXmlHandler {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(AIXmlHandler, CmObject)

public:
    // Deeper documents are refused: nothing real nests beyond a few levels.
    static constexpr int32 kMaxDepth = 32;

    explicit AIXmlHandler(OvMedia::PAttributes* attributes = nullptr);
    AIXmlHandler(const AIXmlHandler&) = delete;
    AIXmlHandler& operator=(const AIXmlHandler&) = delete;
    ~AIXmlHandler() override;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override { return CmObject::addRef(); }
    int32 release() override { return CmObject::release(); }

    using CmObject::read;
    using CmObject::write;
    // Parses the document at the stream's position into the attributes;
    // false without attributes or without a "BWFXML" root.
    bool read(FStream& stream);
    // A new document from the attributes, merged over existing (may be
    // null); null without attributes. The caller releases it.
    FMemoryStream* write(FStream* existing);

    tresult readChunk(const void* data, int64 length, OvMedia::IAttributes* set) override;
    tresult writeChunk(void** data, int64* length, OvMedia::IAttributes* set) override;

    // The tree of a document; null when it is no "BWFXML" document, breaks
    // off or nests too deep.
    static std::unique_ptr<AIXmlAttributes> parse(FStream& stream);
    // The document text of a tree.
    static std::string format(const AIXmlAttributes& root);

    // [start-up] Registers the host class.
    static void registerHostClass();

private:
    void applyRows(const AIXmlAttributes& root);
    void mergeAttributes(AIXmlAttributes& root);

    OvMedia::PAttributes* attributes;
};
