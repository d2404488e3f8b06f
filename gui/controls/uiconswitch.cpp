// The icon switch.
#include "controls/uiconswitch.h"

#include "drawing/ubitmap.h"
#include "drawing/udrawport.h"

UIconSwitch::UIconSwitch(const URect& size, UBitmap* bitmap, UBitmap* icon, int32 style, UValue* value)
    : USwitch(size, value, bitmap, style), icon(icon) {
    if (icon) icon->incRef();
}

UIconSwitch::UIconSwitch(const URect& size, UBitmap* bitmap, UBitmap* icon, int32 style)
    : UIconSwitch(size, bitmap, icon, style, nullptr) {}

UIconSwitch::UIconSwitch(const UIconSwitch& other) : USwitch(other), iconOffset(other.iconOffset), icon(other.icon) {
    if (icon) icon->incRef();
}

UIconSwitch::~UIconSwitch() {
    if (icon) icon->decRef();
}

void UIconSwitch::setIcon(UBitmap* newIcon) {
    if (newIcon) newIcon->incRef();
    if (icon) icon->decRef();
    icon = newIcon;
    if (hasNativeWindow() && isShown()) draw(URect(0, 0, getWidth(), getHeight()));
}

bool UIconSwitch::draw(const URect&) {
    UDrawPort port(this);
    drawFrame(port, kNormalMode);
    if (!icon) return true;
    URect place(0, 0, icon->getWidth(), icon->getHeight());
    place.centerIn(URect(0, 0, getWidth(), getHeight()));
    place.offset(iconOffset.x, iconOffset.y);
    port.drawBitmapAt(*icon, UPoint(place.left, place.top), isEnabled() ? kIconMode : kDisabledIconMode);
    return true;
}
