// The custom-drawn switch.
#include "controls/ucustomswitch.h"

#include "drawing/udrawport.h"

UCustomSwitch::UCustomSwitch(const URect& size, UValue* value, DrawCallback callback, int32 style, UBitmap* bitmap)
    : USwitch(size, value, bitmap, style), drawCallback(callback) {}

UCustomSwitch::UCustomSwitch(const URect& size, DrawCallback callback, int32 style, UBitmap* bitmap)
    : UCustomSwitch(size, nullptr, callback, style, bitmap) {}

bool UCustomSwitch::draw(const URect& update) {
    if (bitmap) USwitch::draw(update);
    if (!drawCallback) return true;
    UDrawPort port(this);
    URect bounds(0, 0, getWidth(), getHeight());
    drawCallback(&port, &bounds, getDrawState() == 1, getValue());
    return true;
}
