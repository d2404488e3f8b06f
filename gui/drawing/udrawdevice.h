// UDrawDevice, the one interface every piece of GUI code draws through:
// lines, rectangles, ellipses, polygons, text and bitmaps with a current pen,
// brush, font, pen position and clip rectangle. Draw ports map a view's
// coordinates onto a physical device; physical devices turn the calls into
// pixels. Coordinates are int32. Main thread only.
#pragma once

#include "base/cmobject.h"
#include "drawing/ubrush.h"
#include "drawing/upen.h"
#include "drawing/upoint.h"
#include "drawing/upolygon.h"
#include "values/urect.h"

class UBitmap;
class UDrawPath;
class UFont;
class UShadow;

// The transform part of a drawing record: what a port hands its device.
struct UDrawInfo {
    int32 dx = 0;
    int32 dy = 0;
    int32 sx = 1;
    int32 sy = 1;
};

class UDrawDevice : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UDrawDevice, CmObject)

public:
    UDrawDevice() = default;
    UDrawDevice(const UDrawDevice&) = delete;
    UDrawDevice& operator=(const UDrawDevice&) = delete;

    // Lines and the pen position.
    virtual void lineTo(const UPoint& point) = 0;
    virtual void moveTo(const UPoint& point) = 0;
    virtual void moveBy(const UPoint& offset) = 0;
    // Every four values x1, y1, x2, y2 are one segment; count counts values.
    virtual void drawLineSegments(int32* values, int32 count) = 0;
    // Shapes.
    virtual void clearRect(const URect& rect) = 0;
    virtual void frameRect(const URect& rect) = 0;
    virtual void fillRect(const URect& rect) = 0;
    virtual void fillRoundRect(const URect& rect, int32 radius) = 0;
    virtual void eraseRect(const URect& rect) = 0;
    virtual void frameEllipse(const URect& rect) = 0;
    virtual void fillEllipse(const URect& rect) = 0;
    virtual void framePolygon(const UPolygon& polygon) = 0;
    virtual void fillPolygon(const UPolygon& polygon) = 0;
    virtual void drawPolyline(const UPolygon& polygon) = 0;
    // Pen, brush and font; the getters answer the device's own objects.
    virtual void setPen(const UPen& pen) = 0;
    virtual void setPen(int32 standardColor) = 0;
    virtual UPen& getPen() = 0;
    virtual void setBrush(const UBrush& brush) = 0;
    virtual void setBrush(int32 standardColor) = 0;
    virtual UBrush& getBrush() = 0;
    virtual void setFont(const UFont& font) = 0;
    virtual UFont& getFont() = 0;
    // Text.
    virtual void drawStringInRect(const char* text, const URect& rect, int32 flags, int32 margin) = 0;
    virtual void drawString(const char* text, const UPoint& baseline) = 0;
    virtual void drawChar(char c, const UPoint& baseline) = 0;
    virtual int32 getStringWidth(const char* text) = 0;
    // (0, 0, width, ascent + descent).
    virtual void getStringRect(const char* text, URect& rect) = 0;
    // Height, ascent, descent and leading in pixels.
    virtual void getFontMetrics(int32 metrics[4]) = 0;
    // Bitmaps and scrolling.
    virtual void drawBitmapAt(const UBitmap& bitmap, const UPoint& topLeft, int32 mode) = 0;
    virtual void drawBitmap(const UBitmap& bitmap, const URect& source, const URect& destination, int32 mode) = 0;
    virtual void scrollRect(const URect& rect, const UPoint& offset) = 0;
    virtual void drawBitmapAlpha(const UBitmap& bitmap, const URect& source, const URect& destination,
                                 uint8 alpha, int16 mode) = 0;
    // Paths and shadows.
    virtual void strokePath(UDrawPath* path, bool build) = 0;
    virtual void fillPath(UDrawPath* path, bool build) = 0;
    // Null turns shadows off.
    virtual void setShadow(const UShadow* shadow) = 0;
    // Clip and transform.
    virtual void setClipRect(const URect& rect) = 0;
    virtual void getTransformInfo(UDrawInfo& info) = 0;
    virtual void getClipRect(URect& rect) = 0;

    // What physical devices do around a drawing pass; nothing by default.
    // beginDraw saves the graphics state, endDraw restores it.
    virtual void beginDraw() {}
    virtual void endDraw() {}
    // Forgets every cached context value (a restore follows).
    virtual void resetContextState() {}
    // Makes the current font (brush) the context's for code drawing straight into it.
    virtual void applyFont() {}
    virtual void applyBrush() {}
};
