// UScheme's painters: the standard elements of the look drawn into a port
// with the scheme's pens, brushes and fonts, and the look's own frames,
// bevels, tabs and separators by style number.
#include "drawing/ubitmap.h"
#include "drawing/udrawport.h"
#include "drawing/uphysicaldrawdevice.h"
#include "drawing/uscheme.h"
#include "drawing/ushadow.h"
#include "values/uview.h"
#include "windows/ucommandmenuitem.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

// Slots the painters use.
enum : int32 {
    kButtonBottom = 3,
    kButtonTop2 = 4,
    kFrameTop = 7,
    kFrameBottom = 8,
    kDataFieldBack = 12,
    kDataFieldFore = 13,
    kDataFieldTop = 15,
    kDataFieldBottom = 16,
    kWindowBack = 17,
    kListBack = 28,
    kMenuBack = 34,
};
constexpr int32 kLabelFont = 1;
constexpr int32 kDataFont = 4;
constexpr int32 kMarginMetric = 0;
// Flags of drawStringInRect: centred both ways, left or right aligned.
constexpr int32 kCentred = 0;
constexpr int32 kLeft = 1;
constexpr int32 kRight = 2;
// Standard colours.
constexpr int32 kWhite = 1;
constexpr int32 kGray50 = 7;

void line(UDrawDevice* port, int32 x1, int32 y1, int32 x2, int32 y2) {
    port->moveTo(UPoint(x1, y1));
    port->lineTo(UPoint(x2, y2));
}

// Two lines from a corner: from (x1, y1) to the corner (x2, y2), then on to (x3, y3).
void corner(UDrawDevice* port, int32 x1, int32 y1, int32 x2, int32 y2, int32 x3, int32 y3) {
    port->moveTo(UPoint(x1, y1));
    port->lineTo(UPoint(x2, y2));
    port->lineTo(UPoint(x3, y3));
}

URect insetBy2(const URect& rect) {
    URect inset(rect);
    inset.inset(2);
    return inset;
}

// ---- menu rows ---------------------------------------------------------------------------

// Bits of drawMenuItem's flags.
enum : int32 { kRowBold = 0x02, kRowNoHighlight = 0x04, kRowDisabled = 0x08, kRowHighlighted = 0x10 };
// Rows without an icon keep a column of this width before the title.
constexpr int32 kMenuIconColumn = 14;

const char* titleOf(const UMenuItem& item) {
    const char* title = item.getTitle();
    return title ? title : "";
}

bool isSeparatorRow(const UMenuItem& item) { return std::strcmp(titleOf(item), UCommandMenuItem::kSeparatorTitle) == 0; }

// The shortcut's display text; empty when the row shows none (submenus never do).
std::string shortcutText(UMenuItem& item) {
    UKeyCode key;
    if (item.getSubMenu() || !item.getKey(key) || key.hasNoKey()) return {};
    return key.toText(true);
}

// ---- the look's own frames ----------------------------------------------------------

void frameIn(UDrawDevice* port, const URect& rect, uint32 rgb) {
    port->setPen(UPen(UColor(rgb)));
    port->frameRect(rect);
}

void fillIn(UDrawDevice* port, const URect& rect, uint32 rgb, float alpha = 1.0f) {
    UBrush brush{UColor(rgb)};
    brush.alpha = alpha;
    port->setBrush(brush);
    port->fillRect(rect);
}

// A tab: filled, and framed on all sides but the one that opens onto its pane.
void drawTab(UDrawDevice* port, const URect& r, bool front, bool north) {
    fillIn(port, r, front ? 0xFFFFFF : 0xD2D2D2);
    port->setPen(UPen(UColor(uint32(0x8C8C8C))));
    const int32 open = north ? r.bottom - 1 : r.top;
    const int32 closed = north ? r.top : r.bottom - 1;
    corner(port, r.left, open, r.left, closed, r.right - 1, closed);
    port->lineTo(UPoint(r.right - 1, open));
}

void drawSeparatorLine(UDrawDevice* port, const URect& r) {
    port->setPen(UPen(UColor(uint32(0xA0A0A0))));
    if (r.getWidth() >= r.getHeight()) {
        const int32 y = r.top + r.getHeight() / 2;
        line(port, r.left, y, r.right - 1, y);
    } else {
        const int32 x = r.left + r.getWidth() / 2;
        line(port, x, r.top, x, r.bottom - 1);
    }
}

// The colour behind a group box title: the view's background, brightened.
UColor titlePatchColor(UDrawDevice* port, UScheme& scheme) {
    UColor color = scheme.getColor(kWindowBack);
    if (port->isTypeOf("UDrawPort"))
        if (UView* view = static_cast<UDrawPort*>(port)->getView()) color = view->getBackColor().getColor();
    color.brighten(1.5f);
    return color;
}

}  // namespace

void UScheme::drawFrame(UDrawDevice* port, const URect& rect, int32 style) {
    if (!port) return;
    switch (style) {
        case 0: return frameIn(port, rect, 0x8C8C8C);
        case 7:
            frameIn(port, rect, 0x8C8C8C);
            return line(port, rect.left + 1, rect.top + 1, rect.right - 2, rect.top + 1);
        case 8: return frameIn(port, rect, 0xC8C8C8);
        case 2:
        case 3:
            fillIn(port, rect, 0x000000, 0.05f);
            return frameIn(port, rect, 0xB4B4B4);
        case 4:
            fillIn(port, rect, 0xF0F0F0);
            return frameIn(port, rect, 0x8C8C8C);
        case 5:
            fillIn(port, rect, 0xB4B4B4);
            return frameIn(port, rect, 0x6E6E6E);
        case 11:
        case 12:
            fillIn(port, rect, 0xE6E6E6);
            return frameIn(port, rect, 0x8C8C8C);
        case 13: return drawTab(port, rect, true, true);
        case 14: return drawTab(port, rect, false, true);
        case 15: return drawTab(port, rect, true, false);
        case 16: return drawTab(port, rect, false, false);
        case 17: return drawSeparatorLine(port, rect);
        default: return;
    }
}

bool UScheme::drawElement(UDrawDevice* port, const URect& rect, int32 kind, intptr_t extra) {
    if (!port) return true;
    const auto title = reinterpret_cast<const char*>(extra);
    switch (kind) {
        case -3: port->frameRect(rect); break;
        case -2: port->fillRoundRect(rect, 15); break;
        case -1: port->fillRect(rect); break;
        case 0: drawListFrame(port, rect, false); break;
        case 1: drawListFrame(port, rect, true); break;
        case 2: drawGroupBox(port, rect, title); break;
        case 3: drawGroupBox2(port, rect, title); break;
        case 4: drawBevel(port, rect, int32(extra)); break;
        case 5: drawBevelOn(port, rect, int32(extra), false); break;
        case 6: drawBevelOn(port, rect, int32(extra), true); break;
        case 7: drawTextFieldFrame(port, rect); break;
        case 8: drawInactiveFrame(port, rect); break;
        case 9: drawBevel2(port, rect); break;
        case 10: drawBevelOn2(port, rect); break;
        case 11: drawTabPane(port, rect, true); break;
        case 12: drawTabPane(port, rect, false); break;
        case 13: drawTopTab(port, rect, true, false); break;
        case 14: drawTopTab(port, rect, false, false); break;
        case 15: drawBottomTab(port, rect, true, false); break;
        case 16: drawBottomTab(port, rect, false, false); break;
        case 17: drawSeparator(port, rect); break;
        default: break;
    }
    return true;
}

int32 UScheme::drawListFrame(UDrawDevice* port, const URect& rect, bool) {
    drawFrame(port, insetBy2(rect), 0);
    return 0;
}

int32 UScheme::drawBevel(UDrawDevice* port, const URect& rect, int32) {
    drawFrame(port, rect, 4);
    return 0;
}

int32 UScheme::drawBevelOn(UDrawDevice* port, const URect& rect, int32, bool) {
    drawFrame(port, rect, 5);
    return 0;
}

int32 UScheme::drawTextFieldFrame(UDrawDevice* port, const URect& rect) {
    drawFrame(port, insetBy2(rect), 7);
    return 0;
}

int32 UScheme::drawInactiveFrame(UDrawDevice* port, const URect& rect) {
    drawFrame(port, insetBy2(rect), 8);
    return 0;
}

int32 UScheme::drawBevel2(UDrawDevice* port, const URect& rect) {
    drawFrame(port, rect, 4);
    return 0;
}

int32 UScheme::drawBevelOn2(UDrawDevice* port, const URect& rect) {
    drawFrame(port, rect, 5);
    return 0;
}

int32 UScheme::drawTabPane(UDrawDevice* port, const URect& rect, bool top) {
    drawFrame(port, rect, top ? 11 : 12);
    return 0;
}

int32 UScheme::drawTopTab(UDrawDevice* port, const URect& rect, bool front, bool) {
    drawFrame(port, rect, front ? 13 : 14);
    return 0;
}

int32 UScheme::drawBottomTab(UDrawDevice* port, const URect& rect, bool front, bool) {
    drawFrame(port, rect, front ? 15 : 16);
    return 0;
}

int32 UScheme::drawSeparator(UDrawDevice* port, const URect& rect) {
    drawFrame(port, rect, 17);
    return 0;
}

// ---- group boxes ------------------------------------------------------------------------

namespace {

// Where the title goes and how far the frame moves down for it.
struct GroupTitle {
    URect patch;
    int32 frameDrop = 0;
};

GroupTitle measureTitle(UDrawDevice* port, UScheme& scheme, const URect& frame, const char* title) {
    UFont font(scheme.getFont(kLabelFont));
    port->setFont(font);
    GroupTitle measured;
    port->getStringRect(title, measured.patch);
    measured.patch.right += scheme.getMetric(kMarginMetric);
    measured.patch.bottom += 4;
    measured.patch.offset(UPoint(frame.left + scheme.getMetric(kMarginMetric), 0));
    measured.frameDrop = (measured.patch.bottom - measured.patch.top) / 2;
    return measured;
}

void drawTitlePatch(UDrawDevice* port, UScheme& scheme, const URect& patch, const char* title) {
    const UShadow shadow(UPoint(2, 2), UColor(int32(0)), 1.5f, 0.333f);
    port->setShadow(&shadow);
    UBrush brush(titlePatchColor(port, scheme));
    brush.alpha = 0.9f;
    port->setBrush(brush);
    port->fillRect(patch);
    port->setShadow(nullptr);
    port->drawStringInRect(title, patch, kCentred, scheme.getMetric(kMarginMetric) / 2);
}

}  // namespace

int32 UScheme::drawGroupBox(UDrawDevice* port, const URect& rect, const char* title) {
    drawTitledFrame(port, rect, title, 0, 2);
    return 0;
}

int32 UScheme::drawGroupBox2(UDrawDevice* port, const URect& rect, const char* title) {
    drawTitledFrame(port, rect, title, 1, 3);
    return 0;
}

void UScheme::drawTitledFrame(UDrawDevice* port, const URect& rect, const char* title, int32 shift, int32 style) {
    URect frame(rect);
    GroupTitle measured;
    if (title) {
        measured = measureTitle(port, *this, frame, title);
        frame.top += measured.frameDrop;
    }
    frame.left += shift;
    frame.top += shift;
    drawFrame(port, frame, style);
    if (title) drawTitlePatch(port, *this, measured.patch, title);
}

// ---- line painters ------------------------------------------------------------------------

int32 UScheme::drawButtonFrame(UDrawDevice* port, const URect& r, bool pressed) {
    port->setPen(getPen(pressed ? kButtonBottom : kButtonTop2));
    corner(port, r.left, r.bottom - 1, r.left, r.top, pressed ? r.right : r.right - 1, r.top);
    port->setPen(getPen(pressed ? kButtonTop2 : kButtonBottom));
    corner(port, r.left, r.bottom, r.right, r.bottom, r.right, r.top);
    return 0;
}

int32 UScheme::drawFieldFrame(UDrawDevice* port, const URect& r, bool verticalOnly) {
    port->setBrush(getBrush(kWindowBack));
    port->fillRect(r);
    if (verticalOnly) {
        port->setPen(getPen(kDataFieldBottom));
        line(port, r.left, r.top, r.left, r.bottom - 1);
        port->setPen(getPen(kDataFieldTop));
        line(port, r.right - 1, r.bottom - 2, r.right - 1, r.top + 1);
    } else {
        port->setPen(getPen(kDataFieldBottom));
        corner(port, r.left, r.bottom - 2, r.left, r.top, r.right, r.top);
        port->setPen(getPen(kDataFieldTop));
        corner(port, r.left, r.bottom - 1, r.right - 1, r.bottom - 1, r.right - 1, r.top + 1);
    }
    return 0;
}

int32 UScheme::drawBevelFrame(UDrawDevice* port, const URect& r, bool raised) {
    const int32 right = r.right - 1;
    const int32 bottom = r.bottom - 1;
    port->setPen(getPen(raised ? kFrameTop : kFrameBottom));
    corner(port, r.left, bottom, r.left, r.top, right - 1, r.top);
    port->setPen(getPen(raised ? kFrameBottom : kFrameTop));
    corner(port, r.left + 1, bottom, right, bottom, right, r.top);
    return 0;
}

int32 UScheme::drawRaisedFrame(UDrawDevice* port, const URect& rect) { return drawBevelFrame(port, rect, true); }

int32 UScheme::drawArrowMark(UDrawDevice* port, const URect& rect, bool down) {
    const int32 x = rect.left + 1;
    const int32 y = rect.top + 1;
    if (down) {
        port->setPen(getPen(kFrameBottom));
        line(port, x, y, x + 4, y + 7);
        line(port, x, y + 1, x + 3, y + 6);
        port->setPen(getPen(kFrameTop));
        line(port, x + 7, y, x + 4, y + 6);
        line(port, x + 8, y - 1, x + 5, y + 5);
        port->setPen(getPen(kFrameBottom));
        line(port, x, y, x + 7, y);
    } else {
        port->setPen(getPen(kFrameBottom));
        line(port, x, y + 6, x + 4, y - 1);
        line(port, x, y + 5, x + 3, y);
        port->setPen(getPen(kFrameTop));
        line(port, x + 7, y + 6, x + 4, y);
        line(port, x + 8, y + 7, x + 5, y + 1);
        port->setPen(getPen(kFrameTop));
        line(port, x, y + 6, x + 7, y + 6);
    }
    return 0;
}

int32 UScheme::drawCross(UDrawDevice* port, const URect& rect, const UColor& color) {
    UPen pen(color);
    pen.width = 2;
    pen.antialias = true;
    port->setPen(pen);
    URect square(rect);
    const int32 width = rect.getWidth();
    const int32 height = rect.getHeight();
    if (width > height) {
        square.left = rect.left + (width - height) / 2;
        square.right = square.left + height;
    } else if (height > width) {
        square.top = rect.top + (height - width) / 2;
        square.bottom = square.top + width;
    }
    square.right = square.left + (square.getWidth() & ~1);
    square.bottom = square.top + (square.getHeight() & ~1);
    line(port, square.left, square.top, square.right, square.bottom);
    line(port, square.right, square.top, square.left, square.bottom);
    return 0;
}

int32 UScheme::drawCheckBox(UDrawDevice* port, const URect& rect, bool checked, const UColor& crossColor,
                            int32 size) {
    URect box(rect);
    box.offset(UPoint((rect.getWidth() - size) / 2, (rect.getHeight() - size) / 2));
    box.right = box.left + size;
    box.bottom = box.top + size;
    port->setPen(11);
    port->setBrush(getBrush(kListBack));
    port->fillRect(box);
    port->frameRect(box);
    if (checked) {
        box.inset(3);
        drawCross(port, box, crossColor);
    }
    return 0;
}

int32 UScheme::drawCheckMark(UDrawDevice* port, const URect& r, const UColor& color) {
    port->setPen(UPen(color));
    const int32 x = r.left + (r.right - r.left - 7) / 2;
    const int32 y = r.top + (r.bottom - r.top - 7) / 2;
    for (int32 row = 0; row < 3; ++row) corner(port, x, y + 2 + row, x + 2, y + 4 + row, x + 7, y - 1 + row);
    return 0;
}

// ---- text ----------------------------------------------------------------------------------

int32 UScheme::drawProgressBar(UDrawDevice* port, const URect& rect, float fraction, const char* text) {
    UFont font(getFont(kDataFont));
    font.setColor(getColor(kDataFieldFore));
    font.setTextMode(0);
    port->setFont(font);
    return drawProgressBarWith(port, rect, fraction, text, UBrush(int32(18)), font);
}

int32 UScheme::drawProgressBarWith(UDrawDevice* port, const URect& rect, float fraction, const char* text,
                                   const UBrush& bar, const UFont& font) {
    if (fraction < 0.0f) {
        port->setBrush(getBrush(kWindowBack));
        port->fillRect(rect);
        return 0;
    }
    // The split from the left edge, so that rectangles not starting at 0 fill their own fraction.
    const float filled = std::min(fraction, 1.0f) * float(rect.getWidth());
    const int32 split = rect.left + int32(std::trunc(filled));
    port->setBrush(getBrush(kDataFieldBack));
    port->fillRect(URect(split, rect.top, rect.right, rect.bottom));
    port->setBrush(bar);
    port->fillRect(URect(rect.left, rect.top, split, rect.bottom));
    if (text) {
        port->setFont(font);
        port->drawStringInRect(text, rect, kCentred, 0);
    }
    return 0;
}

int32 UScheme::drawInsetText(UDrawDevice* port, const URect& rect, const char* text) {
    port->drawStringInRect(text, rect, kLeft, 5);
    return 0;
}

// ---- menu rows -----------------------------------------------------------------------------

int32 UScheme::measureMenuItem(UMenuItem& item, UPoint& size) {
    if (isSeparatorRow(item)) {
        size = UPoint(1, 5);
        return 0;
    }
    const UFont& font = getFont(kLabelFont);
    URect title;
    UPhysicalDrawDevice::measureStringRect(font, titleOf(item), title);
    size = UPoint(title.getWidth() + 4, title.getHeight() + 4);
    const std::string shortcut = shortcutText(item);
    if (!shortcut.empty()) size.x += UPhysicalDrawDevice::measureStringWidth(font, shortcut.c_str()) + 10;
    if (UBitmap* icon = item.getIcon()) {
        size.x += icon->getWidth() + 4;
        size.y = std::max(size.y, icon->getHeight() + 4);
    } else {
        size.x += kMenuIconColumn;
    }
    return 0;
}

int32 UScheme::drawMenuItem(UMenuItem& item, UDrawDevice* port, const URect& rect, int32 flags) {
    const bool highlighted = (flags & kRowHighlighted) && !(flags & kRowNoHighlight);
    port->setBrush(highlighted ? getBrush(kSelect) : getBrush(kMenuBack));
    port->fillRect(rect);
    if (isSeparatorRow(item)) {
        port->setPen(kGray50);
        const int32 middle = rect.top + (rect.bottom - rect.top) / 2;
        line(port, rect.left, middle, rect.right, middle);
        return 0;
    }
    URect textRect(rect);
    textRect.inset(2);
    UFont font(getFont(kLabelFont));
    if (highlighted) {
        font.setColor(UColor(kWhite));
    } else if (flags & kRowDisabled) {
        font.setColor(UColor(kGray50));
    }
    if (flags & kRowBold) font.setStyle(UFont::kBold);
    port->setFont(font);
    if (UBitmap* icon = item.getIcon()) {
        const int32 iconWidth = icon->getWidth();
        if (highlighted) {
            // The icon keeps the menu background, raised.
            const int32 l = rect.left, t = rect.top, b = rect.bottom;
            port->setBrush(getBrush(kMenuBack));
            port->fillRect(URect(l, t, l + iconWidth + 4, b + 1));
            port->setPen(getPen(kFrameTop));
            corner(port, l, b - 1, l, t, l + iconWidth + 2, t);
            port->setPen(getPen(kFrameBottom));
            corner(port, l + 1, b - 1, l + iconWidth + 3, b - 1, l + iconWidth + 3, t + 1);
        }
        port->drawBitmapAt(*icon, UPoint(textRect.left, textRect.top), 4);
        textRect.left += iconWidth > kMenuIconColumn ? iconWidth + 2 : 16;
    } else {
        textRect.left += kMenuIconColumn;
    }
    port->drawStringInRect(titleOf(item), textRect, kLeft, 0);
    const std::string shortcut = shortcutText(item);
    if (!shortcut.empty()) port->drawStringInRect(shortcut.c_str(), textRect, kRight, 0);
    return 0;
}
