// Resource and drawing-value elements: attributes and binary fields.
#include "description/resourcenodes.h"

#include "description/attributevalues.h"
#include "drawing/udibitmap.h"
#include "drawing/ufont.h"
#include "drawing/ufontdesc.h"
#include "drawing/ufonttable.h"
#include "drawing/uscheme.h"
#include "layout/ucursor.h"
#include "storage/fstream.h"

#include <cstring>
#include <string>
#include <string_view>

namespace {

constexpr StyleWord kDynamicStyleWords[] = {{"hrepeat", FDynamicBitmapNode::kHorizontalRepeat},
                                            {"vrepeat", FDynamicBitmapNode::kVerticalRepeat}};
constexpr StyleWord kPresetWords[] = {{"temporary", FPresetNode::kTemporary}};
// Values, not masks: the first word that occurs counts.
constexpr StyleWord kFrameAlignWords[] = {{"vertical", 0}, {"horizontal", 1}};
constexpr StyleWord kFontStyleWords[] = {{"bold", 0x1},     {"italic", 0x2}, {"underline", 0x4}, {"condense", 0x10},
                                         {"extend", 0x20},  {"shadow", 0x40}, {"outline", 0x80}};
constexpr StyleWord kFrameStyleWords[] = {{"vertical", FFrameNode::kVertical}, {"horizontal", FFrameNode::kHorizontal},
                                          {"noautosize", 0x8}, {"wordwrap", 0x10}, {"clip", 0x20},
                                          {"clipfirst", 0x40}, {"equalsize", 0x100}, {"table", 0x400}};
constexpr uint32 kOrientationBits = FFrameNode::kHorizontal | FFrameNode::kVertical;

void releaseObject(CmObject*& held, CmObject* replacement) {
    if (held) held->release();
    held = replacement;
}

// A decimal number when present (0 when it does not start with one); absent leaves value alone.
void readDecimalAttribute(const FXmlAttributeList& attributes, const char* key, int32& value) {
    const char* text = findAttribute(attributes, key);
    if (!text) return;
    value = 0;
    scanDecimal(text, value);
}

bool readStrings(FStream& stream, std::initializer_list<Orvanta::String*> strings) {
    for (Orvanta::String* string : strings)
        if (!string->readFromStream(stream)) return false;
    return true;
}

bool writeStrings(FStream& stream, std::initializer_list<const Orvanta::String*> strings) {
    for (const Orvanta::String* string : strings)
        if (!string->writeToStream(stream)) return false;
    return true;
}

// The embedded bitmap: int32 width and height, then the 32-bit pixel words row by row.
UDIBitmap* readEmbeddedBitmap(FStream& stream) {
    int32 width = 0, height = 0;
    if (!stream.readInt32(width) || !stream.readInt32(height) || width <= 0 || height <= 0) return nullptr;
    const int64 pixels = int64(width) * height;
    const int64 left = stream.bytesLeft();
    if (pixels > FBitmapNode::kMaxEmbeddedPixels || (left >= 0 && pixels * 4 > left)) return nullptr;
    auto* bitmap = new UDIBitmap(UPoint(width, height), 32);
    for (int32 y = 0; y < height; ++y) {
        uint32* row = bitmap->getRow(y);
        if (!row || !stream.readUInt32Array(row, width)) {
            bitmap->release();
            return nullptr;
        }
    }
    return bitmap;
}

void writeEmbeddedBitmap(FStream& stream, UDIBitmap& bitmap) {
    stream.writeInt32(bitmap.getWidth());
    stream.writeInt32(bitmap.getHeight());
    for (int32 y = 0; y < bitmap.getHeight(); ++y)
        if (const uint32* row = bitmap.getRow(y)) stream.writeUInt32Array(row, bitmap.getWidth());
}

}  // namespace

// ---- files ----------------------------------------------------------------------------

void FResNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readTextAttribute(attributes, "path", path);
    path.replaceText("\\", "/", true);
}

void FResNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    FString file(path);
    file.replaceText("/", "\\", true);
    setAttribute(attributes, "path", file.text());
}

bool FResNode::read(FStream& stream) { return readStrings(stream, {&name, &data, &path}); }

bool FResNode::write(FStream& stream) const { return writeStrings(stream, {&name, &data, &path}); }

FBitmapNode::~FBitmapNode() {
    setBitmap(nullptr);
    setMask(nullptr);
}

void FBitmapNode::setBitmap(UBitmap* newBitmap) {
    if (newBitmap) newBitmap->incRef();
    if (bitmap) bitmap->release();
    bitmap = newBitmap;
}

void FBitmapNode::setMask(UColor* newMask) {
    if (mask) mask->release();
    mask = newMask;
}

void FBitmapNode::readAttributes(const FXmlAttributeList& attributes) {
    FResNode::readAttributes(attributes);
    setBitmap(nullptr);
    setMask(nullptr);
    UColor color;
    if (readColorAttribute(attributes, "mask", color)) setMask(new UColor(color));
    alpha = int16(getIntAttribute(attributes, "alpha", -1));
}

void FBitmapNode::writeAttributes(FXmlAttributeList& attributes) const {
    FResNode::writeAttributes(attributes);
    Orvanta::String text;
    if (mask) mask->toString(text);
    setAttribute(attributes, "mask", text.text());
    if (alpha == -1)
        setAttribute(attributes, "alpha", "");
    else
        setAttribute(attributes, "alpha", Orvanta::String().printf("#%02X", unsigned(uint16(alpha))).text());
}

bool FBitmapNode::read(FStream& stream) {
    if (!FResNode::read(stream)) return false;
    int32 hasMask = 0;
    if (!stream.readInt32(hasMask)) return false;
    if (hasMask) {
        setMask(new UColor);
        if (!readColorRecord(stream, *mask)) return false;
    }
    int32 marker = 0;
    if (!stream.readInt16(alpha) || !stream.readInt32(marker)) return false;
    if (marker != kBitmapMarker) return true;
    UDIBitmap* read = readEmbeddedBitmap(stream);
    if (!read) return false;
    read->setOpacity(alpha);
    if (mask) read->setTransparentColor(*mask);
    setBitmap(read);
    read->release();
    return true;
}

bool FBitmapNode::write(FStream& stream) const {
    if (!FResNode::write(stream)) return false;
    if (!stream.writeInt32(mask ? 1 : 0) || (mask && !writeColorRecord(stream, *mask))) return false;
    stream.writeInt16(alpha);
    auto* pixels = bitmap && bitmap->isTypeOf("UDIBitmap") ? static_cast<UDIBitmap*>(bitmap) : nullptr;
    stream.writeInt32(pixels ? kBitmapMarker : 0);
    if (pixels) writeEmbeddedBitmap(stream, *pixels);
    return true;
}

void FFilmStripNode::readAttributes(const FXmlAttributeList& attributes) {
    FBitmapNode::readAttributes(attributes);
    frameCount = getIntAttribute(attributes, "framecount", 0);
    defaultFrame = getIntAttribute(attributes, "defaultframe", 0);
    const StyleWord* align = firstStyleWord(findAttribute(attributes, "framealign"), kFrameAlignWords);
    frameAlign = align ? int32(align->mask) : 0;
    interval = getIntAttribute(attributes, "interval", kDefaultInterval);
    if (interval <= 0) interval = kDefaultInterval;
}

void FFilmStripNode::writeAttributes(FXmlAttributeList& attributes) const {
    FBitmapNode::writeAttributes(attributes);
    setIntAttribute(attributes, "framecount", frameCount);
    setIntAttribute(attributes, "defaultframe", defaultFrame);
    const char* align = "";
    for (const StyleWord& word : kFrameAlignWords)
        if (int32(word.mask) == frameAlign) align = word.word;
    setAttribute(attributes, "framealign", align);
    setIntAttribute(attributes, "interval", interval);
}

bool FFilmStripNode::read(FStream& stream) {
    const bool bitmapRead = FBitmapNode::read(stream);
    return bitmapRead && stream.readInt32(frameCount) && stream.readInt32(defaultFrame) &&
           stream.readInt32(frameAlign) && stream.readInt32(interval);
}

bool FFilmStripNode::write(FStream& stream) const {
    if (!FBitmapNode::write(stream)) return false;
    for (const int32 value : {frameCount, defaultFrame, frameAlign, interval}) stream.writeInt32(value);
    return true;
}

void FDynamicBitmapNode::readAttributes(const FXmlAttributeList& attributes) {
    FBitmapNode::readAttributes(attributes);
    if (const char* words = findAttribute(attributes, "style")) style = parseStyleWords(words, kDynamicStyleWords);
    UPoint origin;
    int32 width = 0, height = 0;
    if (readPositionSizeAttribute(attributes, "center", origin, width, height)) center = URect(origin, width, height);
}

void FDynamicBitmapNode::writeAttributes(FXmlAttributeList& attributes) const {
    FBitmapNode::writeAttributes(attributes);
    setStyleAttribute(attributes, "style", style, kDynamicStyleWords);
    setPositionSizeAttribute(attributes, "center", UPoint(center.left, center.top), center.getWidth(),
                             center.getHeight());
}

namespace {

bool readEdges(FStream& stream, URect& rect) {
    return stream.readInt32(rect.left) && stream.readInt32(rect.top) && stream.readInt32(rect.right) &&
           stream.readInt32(rect.bottom);
}

void writeEdges(FStream& stream, const URect& rect) {
    for (const int32 edge : {rect.left, rect.top, rect.right, rect.bottom}) stream.writeInt32(edge);
}

}  // namespace

bool FDynamicBitmapNode::read(FStream& stream) {
    if (!FBitmapNode::read(stream)) return false;
    int32 words = 0;
    stream.readInt32(words);
    style = uint32(words);
    URect edges;
    if (readEdges(stream, edges)) center = edges;
    return true;
}

bool FDynamicBitmapNode::write(FStream& stream) const {
    if (!FBitmapNode::write(stream)) return false;
    stream.writeInt32(int32(style));
    writeEdges(stream, center);
    return true;
}

void FThemeBitmapNode::readAttributes(const FXmlAttributeList& attributes) {
    FBitmapNode::readAttributes(attributes);
    readTextAttribute(attributes, "group", group);
}

void FThemeBitmapNode::writeAttributes(FXmlAttributeList& attributes) const {
    FBitmapNode::writeAttributes(attributes);
    setAttribute(attributes, "group", group.text());
}

bool FThemeBitmapNode::read(FStream& stream) {
    FBitmapNode::read(stream);
    return group.readFromStream(stream);
}

bool FThemeBitmapNode::write(FStream& stream) const {
    FBitmapNode::write(stream);
    return group.writeToStream(stream);
}

void FSectionNode::readAttributes(const FXmlAttributeList& attributes) {
    FBitmapNode::readAttributes(attributes);
    if (readRectAttribute(attributes, "rect", rect)) return;
    UPoint origin;
    int32 width = 0, height = 0;
    if (readPositionSizeAttribute(attributes, "size", origin, width, height)) rect = URect(origin, width, height);
}

void FSectionNode::writeAttributes(FXmlAttributeList& attributes) const {
    FBitmapNode::writeAttributes(attributes);
    setRectAttribute(attributes, "rect", rect);
}

bool FSectionNode::read(FStream& stream) {
    if (!FBitmapNode::read(stream)) return false;
    URect edges;
    if (readEdges(stream, edges)) rect = edges;
    return true;
}

bool FSectionNode::write(FStream& stream) const {
    if (!FBitmapNode::write(stream)) return false;
    writeEdges(stream, rect);
    return true;
}

void FCursorNode::setCursor(CmObject* newCursor) { releaseObject(cursor, newCursor); }

const void* FCursorNode::getPicture() const {
    return cursor && cursor->isTypeOf("UCursor") ? static_cast<const UCursor*>(cursor)->getPicture() : nullptr;
}

void FCursorNode::readAttributes(const FXmlAttributeList& attributes) {
    const char* newPath = findAttribute(attributes, "path");
    if (path.compare(newPath ? newPath : "", 0) != 0) setCursor(nullptr);
    FResNode::readAttributes(attributes);
}

void FPresetNode::readAttributes(const FXmlAttributeList& attributes) {
    FResNode::readAttributes(attributes);
    flags = parseStyleWords(findAttribute(attributes, "flags"), kPresetWords);
}

void FPresetNode::writeAttributes(FXmlAttributeList& attributes) const {
    FResNode::writeAttributes(attributes);
    setStyleAttribute(attributes, "flags", flags, kPresetWords);
}

bool FPresetNode::read(FStream& stream) {
    if (!FResNode::read(stream)) return false;
    int32 words = 0;
    stream.readInt32(words);
    flags = uint32(words);
    return true;
}

bool FPresetNode::write(FStream& stream) const {
    if (FResNode::write(stream)) stream.writeInt32(int32(flags));
    return true;
}

void FCollectionNode::setCollection(CmObject* newCollection) { releaseObject(collection, newCollection); }

// ---- drawing values -------------------------------------------------------------------

void FFontNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readTextAttribute(attributes, "face", face);
    readDecimalAttribute(attributes, "size", size);
    style = int16(parseStyleWords(findAttribute(attributes, "style"), kFontStyleWords));
    const char* modeText = findAttribute(attributes, "mode");
    if (modeText && std::strcmp(modeText, "opaque") == 0) mode = kOpaque;
    readColorAttribute(attributes, "color", color);
}

void FFontNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setAttribute(attributes, "face", face.text());
    setIntAttribute(attributes, "size", size);
    setStyleAttribute(attributes, "style", uint32(uint16(style)), kFontStyleWords);
    setAttribute(attributes, "mode", mode == kOpaque ? "opaque" : "");
    setColorAttribute(attributes, "color", color);
}

bool FFontNode::read(FStream& stream) {
    if (!readStrings(stream, {&name, &data, &face})) return false;
    int16 mode16 = 0;
    stream.readInt32(size);
    stream.readInt16(style);
    stream.readInt16(mode16);
    mode = mode16;
    return readColorRecord(stream, color);
}

bool FFontNode::write(FStream& stream) const {
    if (!writeStrings(stream, {&name, &data, &face})) return false;
    stream.writeInt32(size);
    stream.writeInt16(style);
    stream.writeInt16(int16(mode));
    return writeColorRecord(stream, color);
}

bool FFontNode::getFont(UFont& out) const {
    const int32 slot = UScheme::getFontIndex(name.text());
    UScheme* look = UScheme::getCurrent();
    if (name.isEmpty() || slot < 0 || !look) return false;
    out = look->getFont(slot);
    if (!(color == UColor(int32(0)))) out.setColor(color);
    if (style != 0) out.setStyle(style);
    out.setTextMode(int16(mode));
    return true;
}

void FFontNode::setFromFont(const UFont& font) {
    face.assign(font.getName());
    size = font.getSize();
    style = font.getStyle();
    color = font.getColor();
    mode = font.getTextMode();
}

template <typename Take>
bool FFontNode::forEachFace(Take take) const {
    std::string_view rest(face.text());
    while (!rest.empty()) {
        const size_t comma = rest.find(',');
        std::string_view part = rest.substr(0, comma);
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        const size_t first = part.find_first_not_of(" \t");
        if (first == std::string_view::npos) continue;
        part = part.substr(first, part.find_last_not_of(" \t") - first + 1);
        if (take(std::string(part).c_str())) return true;
    }
    return false;
}

void FFontNode::applyTo(UFont& font) const {
    font.setSize(size);
    font.setStyle(style);
    font.setTextMode(int16(mode));
    font.setColor(color);
}

bool FFontNode::getFontFromTable(UFont& out) const {
    UFontTable* table = UFontTable::instance();
    return table && forEachFace([&](const char* faceName) {
        const UFontDesc* found = table->findByName(faceName);
        if (!found) return false;
        out = *found;
        applyTo(out);
        return true;
    });
}

bool FFontNode::getStandardFont(UFont& out) const {
    return forEachFace([&](const char* faceName) {
        const int32 family = UFont::standardFontIndex(faceName);
        if (family < 0) return false;
        out = UFont(family, size, style, int16(mode), 1.0f);
        out.setColor(color);
        return true;
    });
}

FBitmapFontNode::~FBitmapFontNode() { setFontObjects(nullptr, nullptr); }

void FBitmapFontNode::setFontObjects(CmObject* bitmapFont, CmObject* fallbackFont) {
    releaseObject(bitmapFontObject, bitmapFont);
    releaseObject(fallbackFontObject, fallbackFont);
}

void FBitmapFontNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readTextAttribute(attributes, "bitmap", bitmap);
    readTextAttribute(attributes, "chars", chars);
    readTextAttribute(attributes, "charwidth", charWidth);
    columns = int16(getIntAttribute(attributes, "columns", 1));
    givenWidth = int16(getIntAttribute(attributes, "givenwidth", 0));
    readTextAttribute(attributes, "fallback", fallback);
}

void FBitmapFontNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setAttribute(attributes, "bitmap", bitmap.text());
    setAttribute(attributes, "chars", chars.text());
    setAttribute(attributes, "charwidth", charWidth.text());
    setIntAttribute(attributes, "columns", columns);
    setIntAttribute(attributes, "givenwidth", givenWidth);
    setAttribute(attributes, "fallback", fallback.text());
}

bool FBitmapFontNode::read(FStream& stream) {
    if (name.readFromStream(stream)) data.readFromStream(stream);
    bitmap.readFromStream(stream);
    chars.readFromStream(stream);
    stream.readInt16(columns);
    stream.readInt16(givenWidth);
    charWidth.readFromStream(stream);
    return fallback.readFromStream(stream);
}

bool FBitmapFontNode::write(FStream& stream) const {
    if (name.writeToStream(stream)) data.writeToStream(stream);
    bitmap.writeToStream(stream);
    chars.writeToStream(stream);
    stream.writeInt16(columns);
    stream.writeInt16(givenWidth);
    charWidth.writeToStream(stream);
    return fallback.writeToStream(stream);
}

void FColorNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readColorAttribute(attributes, "value", color);
}

void FColorNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setColorAttribute(attributes, "value", color);
}

bool FColorNode::read(FStream& stream) { return FTagNode::read(stream) && readColorRecord(stream, color); }

bool FColorNode::write(FStream& stream) const { return FTagNode::write(stream) && writeColorRecord(stream, color); }

void FSizeNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    if (findAttribute(attributes, "value")) {
        readDecimalAttribute(attributes, "value", value);
        return;
    }
    const int32 metric = UScheme::getMetricIndex(name.text());
    if (UScheme* look = UScheme::getCurrent(); look && metric >= 0) value = look->getMetric(metric);
}

void FSizeNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setIntAttribute(attributes, "value", value);
}

bool FSizeNode::read(FStream& stream) {
    if (FTagNode::read(stream)) stream.readInt32(value);
    return true;
}

bool FSizeNode::write(FStream& stream) const {
    if (FTagNode::write(stream)) stream.writeInt32(value);
    return true;
}

void FShapeNode::setShape(CmObject* newShape) { releaseObject(shape, newShape); }

void FAreaNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readTextAttribute(attributes, "bitmap", bitmap);
    readPointAttribute(attributes, "offset", offset);
    readAttachAttribute(attributes, "attach", attach);
}

void FAreaNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setAttribute(attributes, "bitmap", bitmap.text());
    setPointAttribute(attributes, "offset", offset);
    setAttachAttribute(attributes, "attach", attach);
}

bool FAreaNode::read(FStream& stream) {
    if (!FTagNode::read(stream)) return false;
    stream.readInt32(attach);
    const bool bitmapRead = bitmap.readFromStream(stream);
    return offset.readFrom(stream) && bitmapRead;
}

bool FAreaNode::write(FStream& stream) const {
    if (!FTagNode::write(stream)) return false;
    stream.writeInt32(attach);
    const bool bitmapWritten = bitmap.writeToStream(stream);
    return offset.writeTo(stream) && bitmapWritten;
}

void FFrameNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    readDecimalAttribute(attributes, "width", width);
    readDecimalAttribute(attributes, "height", height);
    UScheme* look = UScheme::getCurrent();
    const int32 lookMargin = look ? look->getMetric(0) : 0;
    margin = spacing = lookMargin;
    readDecimalAttribute(attributes, "margin", margin);
    readDecimalAttribute(attributes, "spacing", spacing);
    readAttachAttribute(attributes, "attach", attach);
    style = parseStyleWords(findAttribute(attributes, "style"), kFrameStyleWords) & ~kOrientationBits;
    readTitleAttribute(attributes, "title", title);
}

void FFrameNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    setIntAttribute(attributes, "width", width);
    setIntAttribute(attributes, "height", height);
    setIntAttribute(attributes, "margin", margin);
    setIntAttribute(attributes, "spacing", spacing);
    setAttachAttribute(attributes, "attach", attach);
    setStyleAttribute(attributes, "style", style & ~kOrientationBits, kFrameStyleWords);
    setAttribute(attributes, "title", title.text());
}

bool FFrameNode::read(FStream& stream) {
    if (!FTagNode::read(stream)) return false;
    int32 words = 0;
    stream.readInt32(width);
    stream.readInt32(height);
    stream.readInt32(margin);
    stream.readInt32(spacing);
    stream.readInt32(words);
    style = uint32(words);
    return true;
}

bool FFrameNode::write(FStream& stream) const {
    if (!FTagNode::write(stream)) return false;
    for (const int32 value : {width, height, margin, spacing, int32(style)}) stream.writeInt32(value);
    return true;
}

void FAnimationNode::readAttributes(const FXmlAttributeList& attributes) {
    FTagNode::readAttributes(attributes);
    extra.keep(attributes);
    mode = parseAnimationFlags(findAttribute(attributes, "mode"));
}

void FAnimationNode::writeAttributes(FXmlAttributeList& attributes) const {
    FTagNode::writeAttributes(attributes);
    if (const FXmlAttributeList* kept = extra.getList()) copyAttributes(attributes, *kept);
    for (const char* key : {"bitmap", "mode"})
        if (!findAttribute(attributes, key)) setAttribute(attributes, key, "");
}

bool FAnimationNode::read(FStream& stream) {
    if (!FTagNode::read(stream)) return false;
    stream.readInt16(mode);
    return readAttributeList(extra.renew(), stream);
}

bool FAnimationNode::write(FStream& stream) const {
    if (!FTagNode::write(stream)) return false;
    stream.writeInt16(mode);
    if (const FXmlAttributeList* kept = extra.getList()) return writeAttributeList(*kept, stream);
    stream.writeInt32(0);
    return true;
}

bool FAnimationNode::getBitmapName(Orvanta::String& out) const {
    out.assign(extra.get("bitmap"));
    return !out.isEmpty();
}

bool FAnimationNode::getClassName(Orvanta::String& out) const {
    out.assign(extra.getList() ? extra.get("class") : "filmstrip");
    return true;
}
