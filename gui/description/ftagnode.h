// FTagNode, one element of a GUI description (a skin): the base of every
// element class, with the element table that ties element names, kind numbers
// and classes together, the tree operations and the binary node record.
// Element objects are plain polymorphic objects owned by their parent.
#pragma once

#include "base/fstring.h"
#include "base/ftypes.h"

#include <vector>

class CmArray;
class FStream;
class UIDescription;

// An XML attribute list: a CmArray of FXmlAttribute (key in name, value in value).
using FXmlAttributeList = CmArray;

class FTagNode {
public:
    explicit FTagNode(const char* name = nullptr);
    FTagNode(const FTagNode&) = delete;
    FTagNode& operator=(const FTagNode&) = delete;
    // Destroys every child.
    virtual ~FTagNode();

    // [main-thread] Each class reads its attributes after those of its base
    // and writes them back in the same order.
    virtual void readAttributes(const FXmlAttributeList& attributes);
    virtual void writeAttributes(FXmlAttributeList& attributes) const;
    virtual void resolve();
    virtual bool isValid() const { return true; }
    // Character data; only script elements keep it.
    virtual void setText(const char*) {}
    virtual const char* getText() const { return nullptr; }
    // The description that owns the tree; null for a tree outside one.
    virtual UIDescription* getDescription() const;
    // The node's own fields of the binary record.
    virtual bool read(FStream& stream);
    virtual bool write(FStream& stream) const;
    virtual FTagNode* newInstance() const { return new FTagNode; }
    virtual int32 getKind() const { return 0; }
    // True for the node's own kind, the kinds of its base classes and 0.
    virtual bool isKind(int32 kind) const { return kind == 0; }

    const FString& getName() const { return name; }
    void setName(const char* text) { name.assign(text ? text : ""); }
    void appendToName(const char* text) { name.append(text ? text : ""); }
    const FString& getData() const { return data; }
    void setData(const char* text) { data.assign(text ? text : ""); }

    FTagNode* getParent() const { return parent; }
    int32 countChildren() const { return int32(children.size()); }
    FTagNode* childAt(int32 index) const;
    const std::vector<FTagNode*>& getChildren() const { return children; }

    // Tree operations; each adding one makes this node the child's parent.
    bool addChild(FTagNode* child);
    // Keeps the children in name order (equal names in arrival order) while
    // the sorted-sections flag of the description reader is set.
    bool addChildSorted(FTagNode* child);
    // A negative index inserts first, one past the end appends.
    bool insertChild(FTagNode* child, int32 index);
    // The child is not destroyed; false when it is not a child.
    bool removeChild(FTagNode* child);
    int32 removeChildrenOfKind(int32 kind);

    // The child of that name whose isKind answers true for kind; binary
    // search over children kept in name order, else in order.
    FTagNode* findChild(const char* name, int32 kind) const;
    // In child order; kind 0 takes any kind. Recursive: each child's subtree
    // right after the child.
    FTagNode* findNode(const char* name, int32 kind, bool recursive) const;
    // Depth first, for a view of that name; a "variant" child is entered
    // only when its condition holds.
    FTagNode* findView(const char* name) const;
    // Collects the view nodes under this one, not entering views; true when
    // any add answered true.
    template <typename List>
    bool forEachView(List& list) const;
    FTagNode* getRoot();
    bool isAncestorOf(const FTagNode* node) const;
    FTagNode* findAncestorOfKind(int32 kind) const;
    // Walking back from this node, the first sibling of a view or control kind.
    FTagNode* getPreviousViewSibling() const;

    // Property children (kind 42) as named values: name = node name, value = node data.
    int32 countProperties() const;
    const char* propertyNameAt(int32 index) const;
    const char* propertyValueAt(int32 index) const;
    const char* getProperty(const char* name) const;
    int32 getIntProperty(const char* name, int32 defaultValue) const;
    bool getBoolProperty(const char* name, bool defaultValue) const;

    // The first kind of view and control elements.
    static constexpr int32 kFirstViewKind = 46;
    static constexpr int32 kVariantKind = 39;
    static constexpr int32 kPropertyKind = 42;

protected:
    FString name;
    FString data;

private:
    const FTagNode* propertyAt(int32 index) const;
    void adopt(FTagNode* child);
    // Whether the child at index stands in name order with its neighbours.
    bool inNameOrderAt(size_t index) const;
    FTagNode* findChildSorted(const char* name, int32 kind) const;

    FTagNode* parent = nullptr;
    std::vector<FTagNode*> children;
    // True while the children are in name order, so that findChild may search
    // by halves; adding out of order clears it.
    bool childrenSorted = true;
};

template <typename List>
bool FTagNode::forEachView(List& list) const {
    bool added = false;
    for (FTagNode* child : children) {
        if (child->isKind(kFirstViewKind))
            added = list.add(child) || added;
        else
            added = child->forEachView(list) || added;
    }
    return added;
}

// The parts of an element class that the element table fixes: its kind, the
// kinds it also is (through its base) and the empty node of its class.
#define LUMORA_ELEMENT(Class, Base, kindNumber)                                                   \
public:                                                                                            \
    static constexpr int32 kKind = kindNumber;                                                     \
    int32 getKind() const override { return kKind; }                                               \
    bool isKind(int32 kind) const override { return kind == kKind || Base::isKind(kind); }         \
    FTagNode* newInstance() const override { return new Class; }

// ---- the element table ----------------------------------------------------------------

constexpr int32 kElementKindCount = 93;
// A new empty node of the class of that kind; null for kinds without a class
// (and outside 0 to 92).
FTagNode* createNodeByKind(int32 kind);
// The element name of a kind; "" outside the table.
const char* getElementName(int32 kind);
// The kind of an element name (exact, case-sensitive); -1 for none.
int32 findElementKind(const char* elementName);

// The description reader's flags: 0x08 keeps section children sorted by name.
constexpr int32 kSortedSectionsFlag = 0x08;
// 0x10 translates the titles of elements as they are read.
constexpr int32 kTranslateTextsFlag = 0x10;
int32 getDescriptionFlags();
void setDescriptionFlags(int32 flags);

// findChild when sections are kept sorted, else a flat findNode; null for a null section.
FTagNode* findInSection(const FTagNode* section, const char* name, int32 kind);
// A view of that name under node: a recursive findNode, or findView when variantAware.
FTagNode* findViewNode(const FTagNode* node, const char* name, bool variantAware);

// ---- the binary node record -----------------------------------------------------------

// Deeper trees are refused when read, so that walks over them cannot exhaust the stack.
constexpr int32 kMaxNodeDepth = 256;
// Tag, kind, the node's fields, child count and the children's records.
// Stream errors are ignored.
void writeNodeRecord(const FTagNode& node, FStream& stream);
// A new tree, or null when any part of the record is wrong (nothing survives).
FTagNode* readNodeRecord(FStream& stream);
