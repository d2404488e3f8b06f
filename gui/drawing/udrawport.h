// UDrawPort, the device a view draws through for one drawing pass. It maps
// the view's client coordinates onto its physical device (translate and
// scale), clips to the view's visible part and, when destroyed, puts the
// device's clip and graphics state back. Made on the stack; main thread only.
#pragma once

#include "drawing/udrawdevice.h"
#include "drawing/utransform2d.h"

class UOffscreen;
class UView;

class UDrawPort : public UDrawDevice {
    CM_DECLARE_CLASS_NO_RECORD(UDrawPort, UDrawDevice)

public:
    // Draws on the view's device; inert when the view has none.
    explicit UDrawPort(UView* view);
    // Draws the view through an offscreen, taking over the caller's
    // reference. With a target rectangle and an offscreen that can be drawn
    // into, into it; otherwise onto the view's own device, clipped to the
    // offscreen's area.
    UDrawPort(UView* view, UOffscreen* offscreen, const URect* targetRect, uint16 mode);
    // Draws straight onto the screen outside a drawing pass (drag frames):
    // a new screen device for the view's window, clipped to the view's
    // client rectangle.
    struct OnNewScreen {};
    UDrawPort(UView* view, OnNewScreen);
    // Holds its own reference to the device; only the original puts the
    // device's clip and state back.
    UDrawPort(const UDrawPort& other);
    ~UDrawPort() override;

    UView* getView() const { return view; }
    UDrawDevice* getDevice() const { return device; }

    void lineTo(const UPoint& point) override;
    void moveTo(const UPoint& point) override;
    void moveBy(const UPoint& offset) override;
    // Maps the caller's array in place.
    void drawLineSegments(int32* values, int32 count) override;
    // Fills with the background brush of the view's window; the brush stays.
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
    void setPen(const UPen& pen) override;
    void setPen(int32 standardColor) override;
    UPen& getPen() override;
    void setBrush(const UBrush& brush) override;
    void setBrush(int32 standardColor) override;
    UBrush& getBrush() override;
    // A vertically scaled port scales the font's size too.
    void setFont(const UFont& font) override;
    UFont& getFont() override;
    void drawStringInRect(const char* text, const URect& rect, int32 flags, int32 margin) override;
    void drawString(const char* text, const UPoint& baseline) override;
    void drawChar(char c, const UPoint& baseline) override;
    // Device pixels, not divided by the scale.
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
    void setShadow(const UShadow* shadow) override;
    // Limited to the port's own clip, then mapped.
    void setClipRect(const URect& rect) override;
    void getTransformInfo(UDrawInfo& info) override;
    // The device's clip mapped back into the port's coordinates.
    void getClipRect(URect& rect) override;

    // Frame coordinates of the view instead of client coordinates, and back;
    // each does nothing when the port already is in that state.
    void unprepare();
    void prepare();
    const UTransform2D& getTransform() const { return transform; }
    // Multiplies the factors; both stay non-zero.
    void scaleBy(const UPoint& factors);
    void getScale(UPoint& factors) const;
    void applyFont() override;
    void applyBrush() override;

private:
    UPoint mapped(const UPoint& point) const;
    URect mapped(const URect& rect) const;
    template <typename Draw>
    void forwardPolygon(const UPolygon& polygon, Draw draw);
    // clip = visible ∩ (savedClip moved into the view's coordinates), then set.
    void setUpClip(const URect& visible, const UPoint& viewOrigin);
    // What a port that drew into an offscreen hands on to the screen.
    void copyBack();

    UView* view = nullptr;
    bool frameCoordinates = false;
    bool isCopy = false;
    bool drawsIntoGivenDevice = false;
    const URect* targetRect = nullptr;
    uint16 mode = 0;
    URect savedClip;
    URect clip;
    UTransform2D transform;
    UDrawDevice* device = nullptr;
};
