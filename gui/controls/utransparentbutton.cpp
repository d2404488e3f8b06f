// The transparent button.
#include "controls/utransparentbutton.h"

#include "drawing/ubitmap.h"
#include "drawing/udrawport.h"
#include "drawing/uscheme.h"
#include "services/uvalue.h"

namespace {

constexpr int32 kButtonFaceBrush = 0;
constexpr int32 kSmallLabelFont = 2;
constexpr int32 kLabelColor = 20;
constexpr int32 kLabelColorInactive = 21;
constexpr int32 kRolloverFallbackColor = 5;
constexpr int32 kPictureMode = 3;
constexpr int32 kDisabledPictureMode = 8;
constexpr int32 kPictureGap = 3;
constexpr int32 kAlignLeft = 0x1;
constexpr int32 kAlignCentre = 0;

}  // namespace

UTransparentButton::UTransparentButton(const URect& size, UBitmap* bitmap, int32 style)
    : USwitchBase(size, bitmap, style) {}

UTransparentButton::UTransparentButton(const URect& size, const char* title, int32 style)
    : USwitchBase(size, nullptr, style) {
    setTitle(title);
}

UTransparentButton::UTransparentButton(const URect& size, UValue* value, UBitmap* bitmap, int32 style,
                                       const char* title)
    : USwitchBase(size, value, bitmap, style) {
    if (title) setTitle(title);
}

bool UTransparentButton::isOn() { return getIntValue() > getMin() || getDrawState() == 1; }

bool UTransparentButton::isHighlightedLook() {
    return getDrawState() > 0 || (isOn() && getMode() != kMultiple);
}

bool UTransparentButton::draw(const URect&) {
    const bool rollover = hasOption(kRollover);
    const bool noDraw = hasOption(kNoDraw);
    const bool on = isOn();
    const bool highlighted = isHighlightedLook();
    if (noDraw && (!rollover || (!highlighted && !on))) return true;
    UDrawPort port(this);
    const URect face(0, 0, getWidth(), getHeight());
    if (!noDraw || isTitled()) drawFace(port, face);
    if (!rollover || highlighted || on) {
        if (UScheme* look = getScheme()) look->drawButtonFrame(&port, URect(0, 0, getWidth() - 1, getHeight() - 1), on);
    }
    const int32 titleStart = drawPicture(port, face);
    if (isTitled()) drawTitle(port, titleStart);
    if (isFocus()) showFocus(true);
    return true;
}

void UTransparentButton::drawFace(UDrawPort& port, const URect& face) {
    UScheme* look = getScheme();
    if (!look) return;
    if (!hasOption(kRollover)) {
        port.setBrush(look->getBrush(kButtonFaceBrush));
    } else if (isHighlightedLook()) {
        UColor fill;
        if (UScheme* global = UScheme::getCurrent())
            global->getColorByNameOrStandard("rolloverButton", kRolloverFallbackColor, fill);
        else
            fill = UColor(kRolloverFallbackColor);
        port.setBrush(UBrush(fill));
    } else {
        return;
    }
    port.fillRect(face);
}

int32 UTransparentButton::drawPicture(UDrawPort& port, const URect& face) {
    if (!bitmap) return 0;
    URect picture(0, 0, bitmap->getWidth(), bitmap->getHeight());
    int32 titleStart = 0;
    if (isTitled()) {
        picture.centerVertically(face);
        picture.offset(kPictureGap, 0);
        titleStart = picture.right + kPictureGap;
    } else {
        picture.centerIn(face);
    }
    if (isOn() && (!hasOption(kRollover) || hasOption(kNoDraw))) picture.offset(1, 1);
    port.drawBitmapAt(*bitmap, UPoint(picture.left, picture.top), isEnabled() ? kPictureMode : kDisabledPictureMode);
    return titleStart;
}

void UTransparentButton::drawTitle(UDrawPort& port, int32 start) {
    UScheme* look = getScheme();
    if (!look) return;
    UFont font(look->getFont(kSmallLabelFont));
    font.setTextMode(0);
    font.setColor(look->getColor(isEnabled() ? kLabelColor : kLabelColorInactive));
    port.setFont(font);
    port.drawStringInRect(getTitle(), URect(start, 0, getWidth() - start, getHeight()),
                          bitmap ? kAlignLeft : kAlignCentre, 0);
}

bool UTransparentButton::redrawRect(const URect& rect) {
    if (!isShown()) return false;
    invalidateRect(rect);
    return true;
}
