// The option menu: layout, drawing, the menu sources, keys and the wheel.
#include "controls/uoptionmenu.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "base/orvantastring.h"
#include "controls/ukeycode.h"
#include "drawing/udrawport.h"
#include "drawing/upen.h"
#include "drawing/uscheme.h"
#include "layout/umenuvalue.h"
#include "layout/uvalueproxy.h"
#include "services/uvalue.h"
#include "windows/ucommandmenuitem.h"
#include "windows/umenu.h"

#include <cstring>

namespace {

constexpr int32 kLedArrowWidth = 7;
constexpr int32 kBorderArrowWidth = 15;
constexpr int32 kArrowWidth = 12;
constexpr int32 kDataFieldBorder = 5;
constexpr int32 kLabelFont = 1;
constexpr int32 kLabelColor = 20;
constexpr int32 kLabelColorInactive = 21;
constexpr int32 kDisabledPen = 21;
constexpr int32 kSelectColor = 25;
constexpr int32 kMenuOpenElement = 10;
constexpr int32 kMenuClosedElement = 9;
constexpr int32 kFocusRingGrow = 10;
constexpr int32 kRolloverTextIndent = 3;
constexpr int32 kHorizontalWheelAxis = 2;
constexpr const char* kSeparator = "~-~";

// The value a proxy finally forwards to, or the value itself.
UValue* finalValue(UValue* value) {
    while (value && value->isTypeOf("UValueProxy")) {
        UValue* next = static_cast<UValueProxy*>(value)->getTargetValue();
        if (!next) break;
        value = next;
    }
    return value;
}

UMenuValue* asMenuValue(UValue* value) {
    value = finalValue(value);
    return value && value->isTypeOf("UMenuValue") ? static_cast<UMenuValue*>(value) : nullptr;
}

bool rangeFitsAMenu(const UValue* value) {
    return int64(value->getMax()) - int64(value->getMin()) < UOptionMenu::kMaxBuiltEntries;
}

// The value's text for each integer of its range, told to no one.
template <typename Visit>
void forEachChoice(UValue* value, Visit visit) {
    const int32 current = value->getIntValue();
    value->setNotifyEnabled(false);
    for (int64 i = value->getMin(); i <= value->getMax(); ++i) {
        value->setIntValue(int32(i));
        Orvanta::String text;
        value->getString(text);
        visit(int32(i), text.text() ? text.text() : "");
    }
    value->setIntValue(current);
    value->setNotifyEnabled(true);
}

// Checks the menu value's current entry (answered, or null) and gives the
// position tag.
UMenuItem* markCurrent(UMenuValue* menuValue, bool commandStyle, int32& positionTag) {
    positionTag = UMenu::kNoPositionTag;
    if (commandStyle) return nullptr;
    menuValue->updateRange();
    UMenuItem* current = menuValue->getMenu()->getItem(menuValue->getCurrentIndex());
    if (menuValue->isTagMode()) positionTag = menuValue->getIntValue();
    if (current) current->setChecked(true);
    return current;
}

void applyChoice(UValue* value, int32 number) {
    value->beginEdit();
    value->applyIntValue(number);
    value->endEdit();
}

}  // namespace

UOptionMenu::UOptionMenu() { setJustification(kJustifyLeft); }

UOptionMenu::UOptionMenu(const URect& size, int32 style, UValue* value, const char* title, int32 fieldWidth)
    : UTextDisplay(size, style, value, title, fieldWidth) {
    finishConstruction(title);
}

UOptionMenu::UOptionMenu(const URect& size, int32 style, UMenu* menu, const char* title, int32 fieldWidth,
                         bool tagMode)
    : UTextDisplay(size, style, CmOwned<UValue>(new UMenuValue(menu, tagMode)).get(), title, fieldWidth) {
    finishConstruction(title);
}

void UOptionMenu::finishConstruction(const char* title) {
    setJustification(kJustifyLeft);
    // The display laid itself out before this class's layout was in place.
    updateClientRect();
    if (!title || !*title || hasMenuStyle(kNoTitle)) return;
    setWantsFocus(true);
    if (!hasMenuStyle(kSizeDisplay)) sizeToChildren(-1, -1);
}

UMenuValue* UOptionMenu::getMenuValue() { return asMenuValue(getValue()); }

UMenu* UOptionMenu::getMenu() {
    UMenuValue* menuValue = getMenuValue();
    return menuValue ? menuValue->getMenu() : nullptr;
}

void UOptionMenu::setMenu(UMenu* menu) {
    UMenuValue* menuValue = new UMenuValue(menu, false);
    menuValue->setTarget(getValue()->getTarget(), getValue()->getTag(), false);
    setValue(menuValue);
    menuValue->release();
}

// ---- layout -----------------------------------------------------------------------------------

int32 UOptionMenu::arrowWidth() const {
    if (hasMenuStyle(kLed)) return kLedArrowWidth;
    return hasMenuStyle(kBorder) ? kBorderArrowWidth : kArrowWidth;
}

void UOptionMenu::updateClientRect() {
    if (hasMenuStyle(kRollover | kInvisible)) {
        clientRect = URect(0, 0, size.getWidth(), size.getHeight());
        return;
    }
    UTextDisplay::updateClientRect();
    if (!hasMenuStyle(kNoDropDown)) clientRect.right -= arrowWidth();
}

void UOptionMenu::sizeToChildren(int32, int32) {
    if (!*getTitle() || hasMenuStyle(kCommandMenu)) return;
    updateClientRect();
    const int32 base = getClientRect().getWidth() + titleWidth();
    int32 wanted = base + 18;
    if (hasMenuStyle(kLed))
        wanted = base + (hasMenuStyle(kBorder) ? 14 : 13);
    else if (hasMenuStyle(kBorder))
        wanted = base + 21 + 2 * scheme().getMetric(kDataFieldBorder);
    if (wanted == size.getWidth()) return;
    URect frame(size);
    frame.right = frame.left + wanted;
    if (parent)
        parent->setChildSize(this, frame, isShown());
    else
        setSize(frame, false);
}

// ---- drawing ----------------------------------------------------------------------------------

void UOptionMenu::drawArrow(UDrawDevice& port, const URect& r, int32 direction) {
    struct Line {
        int32 x0, y0, x1, y1;
    };
    static constexpr Line kLines[4][3] = {
        {{-1, 0, -1, -1}, {0, -2, 0, 1}, {1, -3, 1, 2}},
        {{-1, -3, -1, 2}, {0, -2, 0, 1}, {1, -1, 1, 0}},
        {{-3, 1, 2, 1}, {-2, 0, 1, 0}, {-1, -1, 0, -1}},
        {{-2, -1, 3, -1}, {-1, 0, 2, 0}, {0, 1, 1, 1}},
    };
    if (direction < kLeft || direction > kDown) return;
    const int32 cx = r.getWidth() / 2 - 1 + r.left;
    const int32 cy = r.getHeight() / 2 + r.top;
    for (const Line& line : kLines[direction]) {
        port.moveTo(UPoint(cx + line.x0, cy + line.y0));
        port.lineTo(UPoint(cx + line.x1, cy + line.y1));
    }
}

void UOptionMenu::drawArrowArea(UDrawDevice& port) {
    const bool led = hasMenuStyle(kLed);
    URect r;
    if (hasMenuStyle(kRollover)) {
        r = URect(0, 0, getWidth(), getHeight());
        r.top += 2;
        r.right -= 1;
        r.bottom -= 1;
        r.left = r.right - (led ? 8 : 13);
    } else {
        r = URect(getWidth(), 0, getWidth() + arrowWidth(), getHeight());
        if (hasMenuStyle(kBorder) && !led) {
            r.inset(1 - scheme().getMetric(kDataFieldBorder));
            r.left += 3;
        }
    }
    if (led) {
        if (!hasMenuStyle(kTransparent | kRollover)) {
            applyBackgroundBrush(port);
            port.fillRect(r);
        }
        port.setPen(UPen(ledGadgetColor()));
    } else {
        const bool open = (lookFlags & kMenuOpen) != 0;
        scheme().drawElement(&port, r, open ? kMenuOpenElement : kMenuClosedElement, 0);
        if (!open) r.right -= 1;
        port.setPen(getValue()->isEnabled() ? UPen() : scheme().getPen(kDisabledPen));
    }
    drawArrow(port, r, kDown);
}

bool UOptionMenu::drawBackground(const URect&) {
    if (hasMenuStyle(kInvisible)) return true;
    if (hasMenuStyle(kNoDropDown) && !hasMenuStyle(kBorder) && !*getTitle()) return true;
    UDrawPort port(this);
    port.unprepare();
    URect r(getClientRect());
    const bool enabled = getValue()->isEnabled();
    if (hasMenuStyle(kRollover)) {
        if (isMouseOver() && enabled) {
            if (hasMenuStyle(kTransparent))
                scheme().drawFieldFrame(&port, r);
            else
                scheme().drawElement(&port, r, UScheme::kTextFieldFrame, 0);
        }
        return true;
    }
    const bool led = hasMenuStyle(kLed);
    if (led && !hasMenuStyle(kNoDropDown)) r.right += kLedArrowWidth;
    if (hasMenuStyle(kBorder)) {
        if (led) {
            port.setPen(UPen(font.getColor()));
            port.frameRect(r);
        } else {
            r.inset(-scheme().getMetric(kDataFieldBorder));
            if (hasMenuStyle(kTransparent))
                scheme().drawFieldFrame(&port, r);
            else
                scheme().drawElement(&port, r, enabled ? UScheme::kTextFieldFrame : UScheme::kListBoxFrame, 0);
        }
    }
    const bool arrow = !hasMenuStyle(kNoDropDown) || (hasMenuStyle(kTransparent) && hasMenuStyle(kBorder));
    if (arrow) {
        UDrawPort client(this);
        drawArrowArea(client);
    }
    if (!hasMenuStyle(kNoDropDown) && !led) r.right += kBorderArrowWidth;
    drawTitle(port, r);
    return true;
}

bool UOptionMenu::draw(const URect& update) {
    if (hasMenuStyle(kInvisible)) return true;
    UValue* value = getValue();
    if (hasMenuStyle(kHideFirst) && value->getIntValue() == value->getMin()) {
        if (hasMenuStyle(kTransparent)) return true;
        UDrawPort port(this);
        applyBackgroundBrush(port);
        port.fillRect(URect(0, 0, getWidth(), getHeight()));
        return true;
    }
    if (!hasMenuStyle(kRollover)) return UTextDisplay::draw(update);
    UDrawPort port(this);
    if (isMouseOver() && value->isEnabled()) drawArrowArea(port);
    URect text(0, 0, getWidth(), getHeight());
    text.left += kRolloverTextIndent;
    drawText(port, text);
    return true;
}

bool UOptionMenu::redrawRect(const URect& rect) {
    if (hasMenuStyle(kInvisible)) return true;
    return UTextDisplay::redrawRect(rect);
}

UFont UOptionMenu::getTextFont() {
    if (!hasMenuStyle(kRollover) || (isMouseOver() && !hasMenuStyle(kTransparent))) return UTextDisplay::getTextFont();
    const bool enabled = getValue()->isEnabled();
    UFont composed;
    if (lookFlags & kOwnFont) {
        composed = font;
        if (!enabled) composed.setColor(scheme().getColor(kLabelColorInactive));
    } else {
        composed = scheme().getFont(kLabelFont);
        composed.setColor(scheme().getColor(enabled ? kLabelColor : kLabelColorInactive));
    }
    composed.setTextMode(0);
    return composed;
}

void UOptionMenu::getText(FString& out) {
    if (!hasMenuStyle(kCommandMenu)) {
        UTextDisplay::getText(out);
        return;
    }
    UMenu* menu = getMenu();
    out = menu && menu->getTitle() ? menu->getTitle() : getTitle();
}

void UOptionMenu::showFocus(bool state) {
    if (!state || !hasMenuStyle(kBorder)) return;
    // A two-pixel ring in the selection colour around the field.
    UDrawPort port(this);
    port.unprepare();
    URect ring(getClientRect());
    port.setPen(UPen(scheme().getColor(kSelectColor)));
    for (int32 i = 0; i < 2; ++i) {
        ring.inset(-1);
        port.frameRect(ring);
    }
}

void UOptionMenu::onFocusLost() {
    URect ring(getClientRect());
    ring.inset(-kFocusRingGrow);
    if (UView* window = getWindow()) {
        UPoint origin(ring.left, ring.top);
        frameToWindow(origin);
        window->invalidateRect(URect(origin, ring.getWidth(), ring.getHeight()));
    }
    UTextDisplay::onFocusLost();
}

// ---- pressing ---------------------------------------------------------------------------------

void UOptionMenu::redrawNow() {
    if (usesDeferredDrawing()) {
        invalidateFrame();
        return;
    }
    drawBackground(getSize());
    draw(URect(0, 0, getWidth(), getHeight()));
}

bool UOptionMenu::onMouseDown(const UPoint&) {
    UValue* value = getValue();
    if (!value || !value->isEnabled()) return true;
    incRef();
    const CmOwned<UOptionMenu> keepAlive(this);
    UPoint where(0, 0);
    clientToScreen(where);
    where.y += size.getHeight();
    lookFlags |= kMenuOpen;
    const bool pressedLook = !hasMenuStyle(kNoDropDown | kTransparent) || hasMenuStyle(kRollover);
    if (pressedLook && parent) redrawNow();

    UMenuValue* menuValue = getMenuValue();
    const bool wantsSelector = hasMenuStyle(kPopupSelect) && !hasMenuStyle(kUpdateStates | kCommandMenu);
    // The list pop-up of "popupselect" is not in the tree yet: those open the built menu.
    if (menuValue && menuValue->getMenu()->countItems() > 0 && !wantsSelector)
        popupMenuValue(menuValue, where);
    else
        popupBuiltMenu(where);

    lookFlags &= uint8(~kMenuOpen);
    if (parent && (hasMenuStyle(kRollover) ? isMouseOver() : pressedLook)) redrawNow();
    return true;
}

void UOptionMenu::popupMenuValue(UMenuValue* menuValue, const UPoint& where) {
    const bool command = hasMenuStyle(kCommandMenu);
    UMenu* menu = menuValue->getMenu();
    menuValue->beforePopup();
    int32 positionTag = UMenu::kNoPositionTag;
    UMenuItem* current = markCurrent(menuValue, command, positionTag);
    UMenuItem* chosen = nullptr;
    menu->popup(where, -1, nullptr, positionTag, &chosen);
    if (current) current->setChecked(false);
    // The value counts the menu's own entries: an entry of a submenu has no index.
    const int32 index = chosen ? menu->indexOf(chosen) : -1;
    if (index >= 0) applyChoice(getValue(), menuValue->isTagMode() ? chosen->getTag() : index);
    menuValue->afterPopup();
}

void UOptionMenu::popupBuiltMenu(const UPoint& where) {
    UValue* value = getValue();
    const bool command = hasMenuStyle(kCommandMenu);
    const CmOwned<UMenu> menu(buildMenu(value, nullptr, hasMenuStyle(kMenuBreak), command));
    if (!menu) return;
    const int32 current = value->getIntValue();
    const int32 positionTag = command ? UMenu::kNoPositionTag : current;
    UMenuItem* chosen = nullptr;
    const int32 index = menu->popup(where, -1, nullptr, positionTag, &chosen);
    if (!chosen || index < 0) return;
    const int32 number = value->getMin() + index;
    if (number == current && !command) return;
    applyChoice(value, number);
}

UMenu* UOptionMenu::buildMenu(UValue* value, CmObject* target, bool menuBreak, bool commandStyle) {
    if (!value || !rangeFitsAMenu(value)) return nullptr;
    UMenu* menu = new UMenu(nullptr, kValueMenuFlag | (menuBreak ? kMenuBreakFlag : 0));
    const int32 current = value->getIntValue();
    forEachChoice(value, [&](int32 number, const char* text) {
        UMenuItem* item = menu->appendItem(text, number, target, nullptr, 0);
        if (item && !commandStyle && number == current) item->setChecked(true);
    });
    return menu;
}

int32 UOptionMenu::popupForValue(const UPoint& where, UValue* value, bool menuBreak, bool commandStyle) {
    if (!value) return -1;
    UMenuValue* menuValue = asMenuValue(value);
    UMenuItem* current = nullptr;
    int32 positionTag = UMenu::kNoPositionTag;
    CmOwned<UMenu> built;
    UMenu* menu = nullptr;
    if (menuValue && menuValue->getMenu()->countItems() > 0) {
        menuValue->beforePopup();
        current = markCurrent(menuValue, commandStyle, positionTag);
        menu = menuValue->getMenu();
    } else {
        menuValue = nullptr;
        built.reset(buildMenu(value, nullptr, menuBreak, commandStyle));
        menu = built.get();
        if (!menu) return -1;
        if (!commandStyle) positionTag = value->getIntValue();
    }
    UMenuItem* chosen = nullptr;
    menu->popup(where, -1, nullptr, positionTag, &chosen);
    if (menuValue) menuValue->afterPopup();
    if (current) current->setChecked(false);
    const int32 index = chosen ? menu->indexOf(chosen) : -1;
    if (index < 0) return -1;
    const bool tagMode = menuValue && menuValue->isTagMode();
    const int32 number = tagMode ? chosen->getTag() : menuValue ? index : value->getMin() + index;
    applyChoice(value, number);
    return number;
}

// ---- keys, wheel and hover -----------------------------------------------------------------------

bool UOptionMenu::onKeyDown(const UKeyCode& key) {
    UValue* value = getValue();
    if (hasMenuStyle(kCommandMenu) || !value->isEnabled() || key.modifiers != 0) return false;
    const int32 current = value->getIntValue();
    int32 next = current;
    switch (key.virtualKey) {
        case UKeyCode::kEnd:
            next = value->getMax();
            break;
        case UKeyCode::kHome:
            next = value->getMin();
            break;
        case UKeyCode::kUpArrow:
        case UKeyCode::kPageUp:
        case UKeyCode::kPadMinus:
            next = current > value->getMin() ? current - 1 : value->getMin();
            break;
        case UKeyCode::kDownArrow:
        case UKeyCode::kPageDown:
        case UKeyCode::kPadPlus:
            next = current < value->getMax() ? current + 1 : value->getMax();
            break;
        default:
            return false;
    }
    if (next != current) value->applyIntValue(next);
    return true;
}

int32 UOptionMenu::receiveMessage(FMessage* message) {
    if (!message || !message->hasId("Wheel")) return UTextDisplay::receiveMessage(message);
    UValue* value = getValue();
    if (message->intValue("Axis") == kHorizontalWheelAxis || !value->isEnabled() || hasMenuStyle(kCommandMenu))
        return 1;
    const int64 distance = message->intValue("Distance");
    const bool reversedKind = (value->getKind() & 0x4) != 0;
    const int64 d = reversedKind ? distance : -distance;
    incRef();
    const CmOwned<UOptionMenu> keepAlive(this);
    for (int step = 0; step < 2; ++step) {
        if (d < 0)
            value->decrement();
        else
            value->increment();
        Orvanta::String text;
        value->getString(text);
        if (!text.text() || std::strcmp(text.text(), kSeparator) != 0) break;
    }
    return 1;
}

bool UOptionMenu::onMouseEnter(const UPoint&) {
    if (!hasMenuStyle(kRollover)) return false;
    setStateBit14(true);
    return true;
}

bool UOptionMenu::onMouseLeave() {
    if (hasMenuStyle(kRollover)) setStateBit14(false);
    return true;
}

bool UOptionMenu::onMouseMove(const UPoint&) { return true; }

bool UOptionMenu::onFrameMouseDown(const UPoint& where) {
    if (hasMenuStyle(kRollover)) return false;
    if (!getValue()->isEnabled()) return true;
    return onMouseDown(where);
}
