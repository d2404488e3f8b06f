// Text displays: field and title layout, the font of the current state, the
// value text with its unit, and the press reported to the target.
#include "controls/utextdisplay.h"

#include "base/cmstring.h"
#include "base/fmessage.h"
#include "controls/support/uformatstring.h"
#include "drawing/udrawport.h"
#include "drawing/uphysicaldrawdevice.h"
#include "drawing/uscheme.h"
#include "values/ustringvalue.h"

namespace {

constexpr int32 kTitleGap = 6;
constexpr int32 kLedTitleGap = 7;
constexpr int32 kTitleMargin = 5;
constexpr int32 kAutomaticFieldWidth = 100;
constexpr int32 kFieldReserve = 20;
constexpr int16 kUnderline = 0x4;

// Look slots the display uses.
constexpr int32 kDataFieldBack = 12;
constexpr int32 kDataFieldFore = 13;
constexpr int32 kDataFieldForeInactive = 14;
constexpr int32 kLabelColor = 20;
constexpr int32 kLabelColorInactive = 21;
constexpr int32 kDataFieldLedBack = 38;
constexpr int32 kLabelFont = 1;
constexpr int32 kSmallLabelFont = 2;
constexpr int32 kSmallDataFont = 5;
constexpr int32 kDataFieldBorder = 5;
// Standard colour of the LED title when the look names none.
constexpr int32 kLedLabelStandard = 3;

UValue* valueOrEmptyText(UValue* value) { return value ? value : new UStringValue; }

}  // namespace

UTextDisplay::UTextDisplay(const URect& size, int32 style, UValue* value, const char* title, int32 fieldWidth)
    : UControl(size, title, valueOrEmptyText(value)), style(style), fieldWidth(fieldWidth) {
    if (!value) getValue()->decRef();  // the control holds the only reference
    setupFromScheme();
}

UScheme& UTextDisplay::scheme() {
    if (UScheme* look = getScheme()) return *look;
    static UScheme* standard = new UScheme;  // before the application made its looks
    return *standard;
}

int32 UTextDisplay::titleWidth() {
    return UPhysicalDrawDevice::measureStringWidth(scheme().getFont(hasStyle(kLed) ? kSmallLabelFont : kLabelFont),
                                                   getTitle());
}

void UTextDisplay::setupFromScheme() {
    const bool led = hasStyle(kLed);
    backgroundBrush = scheme().getBrush(led ? kDataFieldLedBack : kDataFieldBack);
    font = scheme().getFont(led ? kSmallLabelFont : kSmallDataFont);
    font.setColor(scheme().getColor(kDataFieldFore));
    font.setTextMode(1);
    if (*getTitle() && fieldWidth < 0 && !hasStyle(kNoTitle)) {
        if (hasStyle(kSizeDisplay)) {
            int32 gap = kTitleGap;
            if (hasStyle(kBorder)) gap = led ? kLedTitleGap : kTitleGap + 2 * scheme().getMetric(kDataFieldBorder);
            fieldWidth = size.getWidth() - (titleWidth() + gap);
        } else {
            fieldWidth = kAutomaticFieldWidth;
        }
        fieldWidth = std::min(fieldWidth, getClientRect().getWidth() - kFieldReserve);
        justification = kJustifyLeft;
    }
    updateClientRect();
}

// ---- field geometry ----------------------------------------------------------------------

void UTextDisplay::updateClientRect() {
    clientRect = URect(0, 0, size.getWidth(), size.getHeight());
    if (hasStyle(kBorder)) {
        if (hasStyle(kLed)) {
            clientRect.right -= 1;
            clientRect.bottom -= 1;
        } else {
            clientRect.inset(scheme().getMetric(kDataFieldBorder));
        }
    }
    if (fieldWidth >= 1) {
        if (hasStyle(kTitleRight))
            clientRect.left = clientRect.right - fieldWidth;
        else
            clientRect.right = clientRect.left + fieldWidth;
    } else if (hasStyle(kTitleRight)) {
        clientRect.left += titleWidth() + kTitleGap;
    }
}

void UTextDisplay::setFieldWidth(int32 width) {
    fieldWidth = std::min(width, size.getWidth());
    updateClientRect();
}

bool UTextDisplay::setSize(const URect& frame, bool invalidate) {
    if (hasStyle(kSizeDisplay)) fieldWidth += frame.getWidth() - size.getWidth();
    return UControl::setSize(frame, invalidate);
}

bool UTextDisplay::resizeChildren(const URect& oldClient) {
    UControl::resizeChildren(oldClient);
    if (getClientRect() == oldClient) return true;
    if (hasStyle(kSizeDisplay)) {
        invalidateFrame();
        return true;
    }
    const bool widthChanged = getClientRect().getWidth() != oldClient.getWidth();
    const bool heightChanged = getClientRect().getHeight() != oldClient.getHeight();
    const uint8 j = justification;
    const bool widthMoves = widthChanged && ((j & kJustifyRight) || j == kJustifyTop || j == kJustifyBottom ||
                                             hasStyle(kFitString));
    const bool heightMoves = heightChanged && ((j & kJustifyBottom) || j == kJustifyLeft || j == kJustifyRight);
    if (widthMoves || heightMoves || j == 0) invalidate();
    return true;
}

void UTextDisplay::sizeToChildren(int32, int32) {
    if (!*getTitle()) return;
    updateClientRect();
    int32 wanted = getClientRect().getWidth() + titleWidth() + (hasStyle(kLed) ? kLedTitleGap : kTitleGap);
    if (hasStyle(kBorder)) wanted += 2 * scheme().getMetric(kDataFieldBorder);
    if (wanted == size.getWidth()) return;
    URect frame(size);
    if (hasStyle(kTitleRight))
        frame.left = frame.right - wanted;
    else
        frame.right = frame.left + wanted;
    if (parent)
        parent->setChildSize(this, frame, true);
    else
        setSize(frame, true);
}

void UTextDisplay::setTitle(const char* text) {
    if (*getTitle()) invalidateFrame();
    UControl::setTitle(text);
    if (*getTitle()) invalidateFrame();
}

void UTextDisplay::setViewEnabled(bool enabled) {
    const bool changed = ((getFlags() & kDisabled) != 0) == enabled;
    UControl::setViewEnabled(enabled);
    if (changed && isShown() && *getTitle()) invalidateFrame();
}

// ---- look -----------------------------------------------------------------------------

void UTextDisplay::setFont(const UFont& newFont) {
    font = newFont;
    font.setTextMode(1);
    lookFlags |= kOwnFont;
    if (hasStyle(kLedMixMap)) font.setColor(scheme().getColor(kDataFieldFore));
}

void UTextDisplay::setBackgroundBrush(const UBrush& brush) {
    backgroundBrush = brush;
    lookFlags |= kOwnBackground;
}

UBrush UTextDisplay::getBackgroundBrush() {
    if (lookFlags & kOwnBackground) return backgroundBrush;
    return scheme().getBrush(hasStyle(kLed) ? kDataFieldLedBack : kDataFieldBack);
}

void UTextDisplay::applyBackgroundBrush(UDrawDevice& port) { port.setBrush(getBackgroundBrush()); }

void UTextDisplay::applyTextFont(UDrawDevice& port) { port.setFont(getTextFont()); }

UColor UTextDisplay::defaultValueColor() {
    static const UColor color("datafielddefault", 1);
    return color;
}

UColor UTextDisplay::ledGadgetColor() {
    static const UColor color("datafieldledgadget", 1);
    return color;
}

UFont UTextDisplay::getTextFont() {
    UFont composed;
    const bool own = (lookFlags & kOwnFont) || hasStyle(kLed);
    if (!getValue()->isEnabled()) {
        composed = own ? font : scheme().getFont(kSmallDataFont);
        composed.setColor(scheme().getColor(kDataFieldForeInactive));
        composed.setTextMode(1);
    } else if (own) {
        composed = font;
    } else {
        composed = scheme().getFont(kSmallDataFont);
        composed.setColor(scheme().getColor(hasStyle(kTransparent) ? kLabelColor : kDataFieldFore));
        composed.setTextMode(1);
    }
    if (hasStyle(kTransparent)) composed.setTextMode(0);
    int32 defaultValue = 0;
    if (hasStyle(kShowDefault) && getValue()->getDefaultValue(&defaultValue) && getValue()->getIntValue() == defaultValue)
        composed.setColor(defaultValueColor());
    return composed;
}

// ---- drawing ----------------------------------------------------------------------------

bool UTextDisplay::textShown() { return getValue()->isEnabled() || !hasStyle(kHideInactive); }

void UTextDisplay::getText(FString& out) {
    if (!textShown()) {
        out.assign("");
        return;
    }
    getValue()->getString(out);
}

int32 UTextDisplay::textMargin() {
    if (hasStyle(kTransparent) && !hasStyle(kBorder)) return 0;
    return (justification & kJustifyLeft) ? 3 : 1;
}

bool UTextDisplay::draw(const URect&) {
    if (hasStyle(kNoDraw)) return true;
    UDrawPort port(this);
    const URect field(0, 0, getWidth(), getHeight());
    if (!hasStyle(kTransparent)) {
        applyBackgroundBrush(port);
        port.fillRect(field);
    }
    drawText(port, field);
    return true;
}

void UTextDisplay::composeText(FString& out) {
    getText(out);
    if (textShown() && !units.isEmpty()) {
        out.append(" ");
        out.append(units);
    }
}

void UTextDisplay::drawText(UDrawDevice& port, const URect& rect) {
    FString text;
    composeText(text);
    drawComposedText(port, rect, text, hasStyle(kFitString));
}

void UTextDisplay::drawComposedText(UDrawDevice& port, const URect& rect, FString& text, bool shorten) {
    applyBackgroundBrush(port);
    applyTextFont(port);
    const int32 margin = textMargin();
    if (shorten) UFormatString::fitStringToWidth(&port, text, URect(rect.left, rect.top, rect.right - margin, rect.bottom), 1);
    UFont drawn(port.getFont());
    drawn.setTextMode(0);
    port.setFont(drawn);
    port.drawStringInRect(text.text(), rect, justification, margin);
}

void UFullTextDisplay::drawText(UDrawDevice& port, const URect& rect) {
    FString text;
    composeText(text);
    applyBackgroundBrush(port);
    applyTextFont(port);
    UFont drawn(port.getFont());
    drawn.removeStyle(kUnderline);
    port.setFont(drawn);
    port.drawStringInRect(text.text(), rect, justification, (justification & kJustifyLeft) ? 3 : 1);
}

bool UTextDisplay::drawBackground(const URect&) {
    UDrawPort port(this);
    port.unprepare();
    URect r(getClientRect());
    if (hasStyle(kBorder) && hasStyle(kLed)) {
        port.setPen(UPen(font.getColor()));
        port.frameRect(r);
    } else if (hasStyle(kBorder)) {
        r.inset(-scheme().getMetric(kDataFieldBorder));
        if (hasStyle(kTransparent))
            scheme().drawFieldFrame(&port, r);
        else
            scheme().drawElement(&port, r, getValue()->isEnabled() ? UScheme::kTextFieldFrame : UScheme::kListBoxFrame, 0);
    }
    if (*getTitle()) drawTitle(port, r);
    return true;
}

void UTextDisplay::drawTitle(UDrawDevice& port, const URect& field) {
    const bool led = hasStyle(kLed);
    UFont titleFont = scheme().getFont(led ? kSmallLabelFont : kLabelFont);
    if (led) {
        UColor color;
        scheme().getColorByNameOrStandard("ledLabelColor", kLedLabelStandard, color);
        titleFont.setColor(color);
    } else {
        titleFont.setColor(scheme().getColor(getValue()->isEnabled() ? kLabelColor : kLabelColorInactive));
    }
    port.setFont(titleFont);
    const int32 width = UPhysicalDrawDevice::measureStringWidth(titleFont, getTitle());
    URect title(0, 0, width, field.getHeight());
    if (hasStyle(kTitleRight)) {
        title.offset(field.left - width + scheme().getMetric(kDataFieldBorder) - kTitleMargin, field.top);
        port.drawStringInRect(getTitle(), title, kJustifyRight, 0);
    } else {
        title.offset(field.right, field.top);
        port.drawStringInRect(getTitle(), title, kJustifyLeft, kTitleMargin);
    }
}

bool UTextDisplay::redrawRect(const URect& rect) {
    if (isShown()) invalidateRect(rect);
    return true;
}

// ---- input ------------------------------------------------------------------------------

int32 UTextDisplay::receiveMessage(FMessage* message) {
    if (message && message->hasId("Wheel")) return 0;
    return UControl::receiveMessage(message);
}

bool UTextDisplay::onMouseDown(const UPoint& where) {
    if (UControl::onMouseDown(where)) return true;
    CmObject* target = getValue()->getTarget();
    if (!target || !getValue()->isEnabled()) return false;
    auto* message = new FMessage("TD Mouse Down");
    message->putInt("Tag", getValue()->getTag());
    message->putObject("Control", this, false);
    const int32 answer = target->receiveMessage(message);
    message->release();
    return answer != 0;
}

bool UTextDisplay::onMouseEnter(const UPoint& where) {
    if (hasStyle(kAutoTooltip)) {
        FString text;
        getText(text);
        setTooltip(text.text());
    }
    return UControl::onMouseEnter(where);
}

void UTextDisplay::setText(const char* text) {
    if (getValue()->isEnabled()) getValue()->setFromString(text);
}

// Strings dragged onto a display that takes them.
bool UTextDisplay::dragEnter(const UPoint&, CmObject* data) {
    return acceptsDrag() && data && data->isTypeOf("CmString");
}

bool UTextDisplay::dragLeave() { return acceptsDrag(); }

int32 UTextDisplay::drop(const UPoint&, CmObject* data) {
    if (!acceptsDrag() || !data || !data->isTypeOf("CmString")) return 0;
    setText(static_cast<CmString*>(data)->text());
    invalidate();
    return 2;
}
