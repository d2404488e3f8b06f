// Resource and drawing-value elements: files named by path (bitmaps and
// their kinds, cursors, presets), collections, fonts, colours, sizes,
// shapes, areas, frame layouts and animations.
#pragma once

#include "description/extraattributes.h"
#include "description/ftagnode.h"
#include "drawing/ucolor.h"
#include "drawing/upoint.h"
#include "values/urect.h"

class CmObject;
class UBitmap;
class UFont;

// A file named by path; the path uses "/" in memory and backslashes in the XML text.
class FResNode : public FTagNode {
    LUMORA_ELEMENT(FResNode, FTagNode, 7)

public:
    FResNode() = default;
    FResNode(const char* name, const char* path) : FTagNode(name), path(path ? path : "") {}
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool isValid() const override { return !path.isEmpty(); }
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const FString& getPath() const { return path; }

protected:
    FString path;
};

// A bitmap file with a transparent colour and an alpha; keeps the loaded bitmap.
class FBitmapNode : public FResNode {
    LUMORA_ELEMENT(FBitmapNode, FResNode, 8)

public:
    static constexpr int32 kBitmapMarker = 0x504D4252;
    // Embedded bitmaps larger than this are refused when read.
    static constexpr int64 kMaxEmbeddedPixels = int64(1) << 24;

    using FResNode::FResNode;
    ~FBitmapNode() override;
    // Drops the loaded bitmap, then reads "mask" and "alpha".
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;

    // Null when none.
    const UColor* getMask() const { return mask; }
    int16 getAlpha() const { return alpha; }
    UBitmap* getBitmap() const { return bitmap; }
    // Keeps a reference on bitmap, releasing the one kept before.
    void setBitmap(UBitmap* newBitmap);

private:
    void setMask(UColor* newMask);

    UColor* mask = nullptr;
    int16 alpha = -1;
    UBitmap* bitmap = nullptr;
};

class FFilmStripNode : public FBitmapNode {
    LUMORA_ELEMENT(FFilmStripNode, FBitmapNode, 9)

public:
    static constexpr int32 kDefaultInterval = 100;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool isValid() const override { return FBitmapNode::isValid() && frameCount > 0; }
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    int32 getFrameCount() const { return frameCount; }
    int32 getDefaultFrame() const { return defaultFrame; }
    // 0 vertical, 1 horizontal.
    int32 getFrameAlign() const { return frameAlign; }
    int32 getInterval() const { return interval; }

private:
    int32 frameCount = 0;
    int32 defaultFrame = 0;
    int32 frameAlign = 0;
    int32 interval = 0;
};

class FDynamicBitmapNode : public FBitmapNode {
    LUMORA_ELEMENT(FDynamicBitmapNode, FBitmapNode, 10)

public:
    static constexpr uint32 kHorizontalRepeat = 0x1;
    static constexpr uint32 kVerticalRepeat = 0x2;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    uint32 getStyle() const { return style; }
    const URect& getCenter() const { return center; }

private:
    uint32 style = 0;
    URect center;
};

class FThemeBitmapNode : public FBitmapNode {
    LUMORA_ELEMENT(FThemeBitmapNode, FBitmapNode, 11)

public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const FString& getGroup() const { return group; }

private:
    FString group;
};

// One rectangle of a bitmap.
class FSectionNode : public FBitmapNode {
    LUMORA_ELEMENT(FSectionNode, FBitmapNode, 13)

public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool isValid() const override { return FBitmapNode::isValid() && !rect.isEmpty(); }
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const URect& getRect() const { return rect; }

private:
    URect rect;
};

// Keeps the loaded cursor while the path stays the same.
class FCursorNode : public FResNode {
    LUMORA_ELEMENT(FCursorNode, FResNode, 14)

public:
    using FResNode::FResNode;
    ~FCursorNode() override { setCursor(nullptr); }
    void readAttributes(const FXmlAttributeList& attributes) override;
    CmObject* getCursor() const { return cursor; }
    // The picture of the loaded cursor; null when none is loaded or it has no picture.
    const void* getPicture() const;
    // Takes over the caller's reference.
    void setCursor(CmObject* newCursor);

private:
    CmObject* cursor = nullptr;
};

class FPresetNode : public FResNode {
    LUMORA_ELEMENT(FPresetNode, FResNode, 20)

public:
    static constexpr uint32 kTemporary = 0x1;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    uint32 getFlags() const { return flags; }

private:
    uint32 flags = 0;
};

// Groups its bitmap children into one collection, made on first use.
class FCollectionNode : public FTagNode {
    LUMORA_ELEMENT(FCollectionNode, FTagNode, 12)

public:
    ~FCollectionNode() override { setCollection(nullptr); }
    CmObject* getCollection() const { return collection; }
    // Takes over the caller's reference.
    void setCollection(CmObject* newCollection);

private:
    CmObject* collection = nullptr;
};

class FFontNode : public FTagNode {
    LUMORA_ELEMENT(FFontNode, FTagNode, 38)

public:
    static constexpr int32 kOpaque = 1;
    using FTagNode::FTagNode;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool isValid() const override { return !face.isEmpty() || !name.isEmpty(); }
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const FString& getFace() const { return face; }
    int32 getSize() const { return size; }
    int16 getStyle() const { return style; }
    int32 getMode() const { return mode; }
    const UColor& getColor() const { return color; }
    // The current look's font of the node's name with the node's colour
    // (unless standard colour 0), style (unless 0) and text mode; false when
    // the name is not a font name of the look.
    bool getFont(UFont& out) const;
    // The node takes the font's name as its face, and its size, style, colour and text mode.
    void setFromFont(const UFont& font);
    // The first face (of the "," separated list, blanks trimmed) that the
    // font table knows, with the node's size, style, mode and colour; false
    // and out unchanged when none is known.
    bool getFontFromTable(UFont& out) const;
    // The same for the first face that is a standard family name.
    bool getStandardFont(UFont& out) const;

private:
    // Calls take on each face name in order until one answers true.
    template <typename Take>
    bool forEachFace(Take take) const;
    // Size, style, mode and colour of the node set on a font.
    void applyTo(UFont& font) const;

    FString face;
    int32 size = 12;
    int16 style = 0;
    int32 mode = 0;
    UColor color;
};

// A font drawn from the glyphs of a bitmap resource.
class FBitmapFontNode : public FTagNode {
    LUMORA_ELEMENT(FBitmapFontNode, FTagNode, 17)

public:
    ~FBitmapFontNode() override;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const FString& getBitmapName() const { return bitmap; }
    const FString& getChars() const { return chars; }
    const FString& getCharWidth() const { return charWidth; }
    int16 getColumns() const { return columns; }
    int16 getGivenWidth() const { return givenWidth; }
    const FString& getFallback() const { return fallback; }
    // The objects made from the node; each takes over the caller's reference.
    void setFontObjects(CmObject* bitmapFont, CmObject* fallbackFont);
    CmObject* getBitmapFont() const { return bitmapFontObject; }
    CmObject* getFallbackFont() const { return fallbackFontObject; }

private:
    FString bitmap;
    FString chars;
    FString charWidth;
    int16 columns = 0;
    int16 givenWidth = 0;
    FString fallback;
    CmObject* bitmapFontObject = nullptr;
    CmObject* fallbackFontObject = nullptr;
};

class FColorNode : public FTagNode {
    LUMORA_ELEMENT(FColorNode, FTagNode, 22)

public:
    using FTagNode::FTagNode;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const UColor& getColor() const { return color; }
    void setColor(const UColor& newColor) { color = newColor; }

private:
    UColor color;
};

// A named integer; without a value, the current look's metric of its name.
class FSizeNode : public FTagNode {
    LUMORA_ELEMENT(FSizeNode, FTagNode, 23)

public:
    using FTagNode::FTagNode;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    int32 getValue() const { return value; }
    void setValue(int32 newValue) { value = newValue; }

private:
    int32 value = 0;
};

// A window shape made from its "area" children on first use.
class FShapeNode : public FTagNode {
    LUMORA_ELEMENT(FShapeNode, FTagNode, 18)

public:
    ~FShapeNode() override { setShape(nullptr); }
    CmObject* getShape() const { return shape; }
    // Takes over the caller's reference.
    void setShape(CmObject* newShape);

private:
    CmObject* shape = nullptr;
};

// A bitmap resource placed at an offset with attachment edges.
class FAreaNode : public FTagNode {
    LUMORA_ELEMENT(FAreaNode, FTagNode, 19)

public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool isValid() const override { return !bitmap.isEmpty(); }
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const FString& getBitmapName() const { return bitmap; }
    const UPoint& getOffset() const { return offset; }
    int32 getAttach() const { return attach; }

private:
    FString bitmap;
    UPoint offset;
    int32 attach = 0;
};

// A layout frame; its orientation comes from the element ("row" horizontal,
// "frame" and "col" vertical), not from its style.
class FFrameNode : public FTagNode {
    LUMORA_ELEMENT(FFrameNode, FTagNode, 35)

public:
    static constexpr uint32 kHorizontal = 0x1;
    static constexpr uint32 kVertical = 0x2;
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    int32 getWidth() const { return width; }
    int32 getHeight() const { return height; }
    int32 getMargin() const { return margin; }
    int32 getSpacing() const { return spacing; }
    int32 getAttach() const { return attach; }
    uint32 getStyle() const { return style; }
    const FString& getTitle() const { return title; }

private:
    int32 width = 0;
    int32 height = 0;
    int32 margin = 0;
    int32 spacing = 0;
    int32 attach = 0;
    uint32 style = 0;
    FString title;
};

class FFrameRowNode : public FFrameNode {
    LUMORA_ELEMENT(FFrameRowNode, FFrameNode, 36)
};
class FFrameColNode : public FFrameNode {
    LUMORA_ELEMENT(FFrameColNode, FFrameNode, 37)
};

// An animation keeps every attribute of its element for the animation it makes.
class FAnimationNode : public FTagNode {
    LUMORA_ELEMENT(FAnimationNode, FTagNode, 15)

public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    void writeAttributes(FXmlAttributeList& attributes) const override;
    bool read(FStream& stream) override;
    bool write(FStream& stream) const override;
    const FXmlAttributeList* getAttributes() const { return extra.getList(); }
    int16 getMode() const { return mode; }
    // The "bitmap" value; true when not empty.
    bool getBitmapName(Orvanta::String& out) const;
    // The "class" value; "filmstrip" before the element was read.
    bool getClassName(Orvanta::String& out) const;

private:
    int16 mode = 0;
    ExtraAttributes extra;
};
