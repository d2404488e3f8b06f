// FDescriptionNode, a node of a GUI description: a type number, a name and
// an ordered list of child nodes it owns. The children of a scheme node
// carry the look's colours (FColorNode), sizes (FSizeNode), fonts
// (FFontNode) and cursor pictures (FCursorNode). Names are kept as given,
// so two children may share one. Main thread only.
#pragma once

#include "base/fstring.h"
#include "drawing/ucolor.h"
#include "drawing/ufont.h"

#include <vector>

class UBitmap;

class FDescriptionNode : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FDescriptionNode, CmObject)

public:
    static constexpr int32 kCursorNode = 14;
    static constexpr int32 kColorNode = 22;
    static constexpr int32 kSizeNode = 23;
    static constexpr int32 kFontNode = 38;

    FDescriptionNode(int32 type, const char* name) : type(type), name(name) {}
    FDescriptionNode(const FDescriptionNode&) = delete;
    FDescriptionNode& operator=(const FDescriptionNode&) = delete;
    // Releases the children.
    ~FDescriptionNode() override;

    int32 getNodeType() const { return type; }
    // Null when empty.
    const char* getName() const { return name.isEmpty() ? nullptr : name.text(); }

    int32 countChildren() const { return int32(children.size()); }
    // Null outside 0..countChildren-1.
    FDescriptionNode* childAt(int32 index) const;
    // Takes over the caller's reference; null changes nothing.
    void appendChild(FDescriptionNode* child);
    // Releases every child of the type; the others keep their order.
    void removeChildrenOfType(int32 type);

private:
    int32 type;
    FString name;
    std::vector<FDescriptionNode*> children;
};

class FColorNode : public FDescriptionNode {
public:
    explicit FColorNode(const char* name) : FDescriptionNode(kColorNode, name) {}
    const UColor& getColor() const { return color; }
    void setColor(const UColor& value) { color = value; }

private:
    UColor color;
};

class FSizeNode : public FDescriptionNode {
public:
    explicit FSizeNode(const char* name) : FDescriptionNode(kSizeNode, name) {}
    int32 getValue() const { return value; }
    void setValue(int32 newValue) { value = newValue; }

private:
    int32 value = 0;
};

// The font description is a font set on the node, or a family name and size
// that the font table must know.
class FFontNode : public FDescriptionNode {
public:
    explicit FFontNode(const char* name) : FDescriptionNode(kFontNode, name) {}
    void setFont(const UFont& value);
    void setFamily(const char* family, int32 size);
    // The font set on the node; false when none was.
    bool readFont(UFont& out) const;
    // The font table's font of the family at the size; false when the table
    // does not know the family or no family was given.
    bool readFamily(UFont& out) const;

private:
    UFont font;
    bool hasFont = false;
    FString family;
    int32 familySize = 0;
};

// A cursor name and its picture, which the node holds one reference to.
class FCursorNode : public FDescriptionNode {
public:
    FCursorNode(const char* name, UBitmap* bitmap);
    ~FCursorNode() override;
    UBitmap* getBitmap() const { return bitmap; }

private:
    UBitmap* bitmap;
};
