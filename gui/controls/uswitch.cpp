// The frame-strip switch: drawing, immediate redraw and shaped hit testing.
#include "controls/uswitch.h"

#include "base/fmessage.h"
#include "drawing/udibitmap.h"
#include "drawing/udrawport.h"

USwitch::USwitch(const URect& size, UBitmap* bitmap, int32 style) : USwitchBase(size, bitmap, style) {
    sizeToBitmap();
}

USwitch::USwitch(const URect& size, UValue* value, UBitmap* bitmap, int32 style)
    : USwitchBase(size, value, bitmap, style) {
    sizeToBitmap();
}

int32 USwitch::receiveMessage(FMessage* message) {
    if (message && message->hasId("Wheel")) return 0;
    return UControl::receiveMessage(message);
}

bool USwitch::draw(const URect&) {
    UDrawPort port(this);
    const bool enabled = isEnabled();
    drawFrame(port, enabled ? kNormalMode : kDisabledMode);
    if (enabled && isFocus()) showFocus(true);
    return true;
}

bool USwitch::redrawRect(const URect& rect) {
    if (!isShown()) return false;
    if (!usesDeferredDrawing() && (!bitmap || !bitmap->isTransparent()) && isEnabled()) return draw(rect);
    // Transparent strips and the disabled look go over the views behind.
    invalidateRect(rect);
    return true;
}

// ---- shaped hit testing --------------------------------------------------------------------

bool USwitch::usesShapedHitTest() {
    return hasOption(kShaped) && bitmap && bitmap->isTransparent() && bitmap->isTypeOf("UDIBitmap");
}

bool USwitch::isOpaqueAt(const UPoint& where) {
    if (!bitmap || !bitmap->isTypeOf("UDIBitmap")) return false;
    auto* pixels = static_cast<UDIBitmap*>(bitmap);
    const int64 row = int64(getFrameHeight()) * getFrameIndex() + where.y;
    if (where.x < 0 || where.x >= pixels->getWidth() || row < 0 || row >= pixels->getHeight()) return false;
    if (pixels->getDepth() != 32) return true;
    const uint32* line = pixels->getRow(int32(row));
    if (!line) return true;
    return (line[where.x] >> 24) != 0;
}

bool USwitch::hitTest(const UPoint& where) { return USwitchBase::hitTest(where) && !onTransparentPixel(where); }

bool USwitch::onMouseDown(const UPoint& where) {
    if (onTransparentPixel(where)) return false;
    return USwitchBase::onMouseDown(where);
}

bool USwitch::onMouseMove(const UPoint& where) {
    if (!onTransparentPixel(where)) return true;
    onMouseLeave();
    return false;
}

bool USwitch::onMouseEnter(const UPoint& where) {
    if (onTransparentPixel(where)) return false;
    return USwitchBase::onMouseEnter(where);
}
