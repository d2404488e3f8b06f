// UPhysicalDrawDevice, the base of the devices that really draw (a window's
// screen device, an offscreen over a bitmap, the printer). It keeps the
// current pen, brush, font, pen position, clip and shadow as plain members
// and pushes them into its drawing context lazily: every drawing operation
// first applies what it needs, and a context-state record of what the
// context already holds keeps unchanged colours, widths, smoothing and
// shadows from being sent again. Without a context nothing is drawn, but the
// members still change. Coordinates are int32 pixels, y downward. Lines and
// outlines sit on pixel centres (half a pixel in); fills cover whole pixels.
//
// Text is drawn and measured one line at a time from the program's 8-bit
// strings (Mac Roman, or Shift-JIS X0213 for a Japanese interface), through
// the layout of the current font. Main thread only.
#pragma once

#include "drawing/udrawdevice.h"
#include "drawing/ufont.h"

class UShadow;
class UView;
namespace plat::draw {
class Canvas;
}
namespace plat::fonts {
class TextLayout;
}

// What a context holds at the moment; shared by the screen devices of one
// window, owned by offscreens and printers.
struct UContextState {
    UContextState() { reset(); }
    // Forgets everything: the next apply operation sends each value again.
    void reset();

    UColor fillColor;
    UColor strokeColor;
    int32 lineWidth = 0;
    bool antialias = false;
    const UShadow* shadow = nullptr;
    // The shadow above was freed: its address no longer says what is set.
    bool shadowStale = false;
    float fillOpacity = 1.0f;
    float strokeOpacity = 1.0f;
    URect clip;
};

class UPhysicalDrawDevice : public UDrawDevice {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UPhysicalDrawDevice, UDrawDevice)

public:
    static constexpr int32 kUnbounded = 30000;
    // Symbol fonts draw byte b as this plus b.
    static constexpr char16_t kSymbolBase = 0xF000;
    // Horizontal and vertical flags of drawStringInRect.
    static constexpr int32 kAlignLeft = 0x1;
    static constexpr int32 kAlignRight = 0x2;
    static constexpr int32 kAlignTop = 0x10;
    static constexpr int32 kAlignBottom = 0x20;

    UPhysicalDrawDevice();
    UPhysicalDrawDevice(const UPhysicalDrawDevice& other);
    ~UPhysicalDrawDevice() override;

    // ---- UDrawDevice
    void lineTo(const UPoint& point) override;
    void moveTo(const UPoint& point) override { penPosition = point; }
    void moveBy(const UPoint& offset) override;
    void drawLineSegments(int32* values, int32 count) override;
    void clearRect(const URect& rect) override;
    void frameRect(const URect& rect) override;
    void fillRect(const URect& rect) override;
    void fillRoundRect(const URect& rect, int32 radius) override;
    void eraseRect(const URect& rect) override;
    void frameEllipse(const URect& rect) override;
    void fillEllipse(const URect& rect) override;
    void framePolygon(const UPolygon& polygon) override;
    void fillPolygon(const UPolygon& polygon) override;
    void drawPolyline(const UPolygon& polygon) override;
    void setPen(const UPen& newPen) override;
    void setPen(int32 standardColor) override;
    UPen& getPen() override { return pen; }
    void setBrush(const UBrush& newBrush) override { brush = newBrush; }
    void setBrush(int32 standardColor) override;
    UBrush& getBrush() override { return brush; }
    void setFont(const UFont& newFont) override;
    UFont& getFont() override { return font; }
    void drawStringInRect(const char* text, const URect& rect, int32 flags, int32 margin) override;
    void drawString(const char* text, const UPoint& baseline) override;
    void drawChar(char c, const UPoint& baseline) override;
    int32 getStringWidth(const char* text) override;
    void getStringRect(const char* text, URect& rect) override;
    void getFontMetrics(int32 metrics[4]) override;
    void drawBitmapAt(const UBitmap& bitmap, const UPoint& topLeft, int32 mode) override;
    void drawBitmap(const UBitmap& bitmap, const URect& source, const URect& destination, int32 mode) override;
    void scrollRect(const URect& rect, const UPoint& offset) override;
    void drawBitmapAlpha(const UBitmap& bitmap, const URect& source, const URect& destination, uint8 alpha,
                         int16 mode) override;
    void strokePath(UDrawPath* path, bool build) override;
    void fillPath(UDrawPath* path, bool build) override;
    // Keeps a copy (or none) and drops the one held before.
    void setShadow(const UShadow* newShadow) override;
    // An inverted rectangle becomes empty; reaches the context with the next drawing.
    void setClipRect(const URect& rect) override;
    void getTransformInfo(UDrawInfo&) override {}
    void getClipRect(URect& rect) override { rect = clip; }
    void beginDraw() override;
    void endDraw() override;
    void resetContextState() override;
    bool applyFontState();
    void applyFont() override { applyFontState(); }
    void applyBrush() override { applyBrushState(); }

    // ---- the apply operations; false when the clip is empty
    bool applyBrushState();
    bool applyPen();
    bool applyOpaqueFill();
    bool canDraw() { return applyClip(); }
    bool applyClip();
    // Brush white, pen black and 1 wide, clip unbounded, context state forgotten.
    void resetState();

    UPhysicalDrawDevice* getPhysicalDevice() { return this; }
    plat::draw::Canvas* getContext() const { return context; }
    UView* getOwner() const { return owner; }
    const UShadow* getShadow() const { return shadow; }
    const UPoint& getPenPosition() const { return penPosition; }
    // Coordinates outside [min, max] are clamped before they reach the context.
    virtual int32 getMinCoordinate() const;
    virtual int32 getMaxCoordinate() const;

    // ---- measuring text without a window
    static int32 measureStringWidth(const UFont& font, const char* text);
    static void measureFontMetrics(const UFont& font, int32 metrics[4]);
    static void measureStringRect(const UFont& font, const char* text, URect& rect);
    // [main-thread] The text as the layout takes it (UTF-8); false when the
    // bytes are not valid in the interface's encoding.
    static bool convertText(const char* text, const UFont& font, std::string& out);
    // [main-thread] Frees the measuring device.
    static void releaseMeasuringDevice();

protected:
    plat::draw::Canvas* context = nullptr;
    UView* owner = nullptr;
    UContextState* contextState = nullptr;

private:
    void applyShadow();
    void forgetShadow(const UShadow* going);
    void sendFillColor(const UColor& color, float opacity);
    // The layout of the current font with the text set; null when none.
    plat::fonts::TextLayout* layoutText(const char* text);
    void strokePolygon(const UPolygon& polygon, bool closed);
    void addRoundRectPath(double x, double y, double width, double height, double rx, double ry);
    void addEllipsePath(const URect& rect);

    UPoint penPosition;
    URect clip;
    UBrush brush;
    UPen pen;
    UFont font;
    UShadow* shadow = nullptr;
    int32 fontChanged = 1;
    plat::fonts::TextLayout* textLayout = nullptr;
};
