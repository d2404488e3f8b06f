// UTextDisplay, the control that shows its value as one line of text in a
// field, optionally with a title beside the field and a unit after the text;
// the base of every text-like control (text fields, value boxes, option
// menus, bitmap-font displays). The display itself is read-only: a press is
// only reported to the value's target. Everything it draws comes from the
// current look unless the program gave it its own font or background.
// UFullTextDisplay draws its text whole, never shortened. Main thread only.
#pragma once

#include "controls/ucontrol.h"
#include "drawing/ubrush.h"
#include "drawing/ucolor.h"
#include "drawing/ufont.h"

class UDrawDevice;
class UScheme;

class UTextDisplay : public UControl {
    CM_DECLARE_CLASS_NO_RECORD(UTextDisplay, UControl)

public:
    // Style bits, named in descriptions by the keyword in the comment.
    enum Style : int32 {
        kBorder = 0x1,         // "border"
        kNoTitle = 0x2,        // "no-title"
        kTitleRight = 0x4,     // "title-right"
        kHideInactive = 0x8,   // "hide-inactive"
        kSizeDisplay = 0x10,   // "size-display"
        kLed = 0x20,           // "led"
        kLedMixMap = 0x40,     // "ledmixmap"
        kFitString = 0x80,     // "fit-string"
        kNoNavigation = 0x100, // "no-navigation"
        kTransparent = 0x200,  // "transparent"
        kShowDefault = 0x400,  // "showdefault"
        kDoubleClick = 0x800,  // "double-click"
        kAutoTooltip = 0x1000, // "autotooltip"
        kNoDraw = 0x2000,      // "nodraw"
        kAcceptsStrings = 0x4000,
    };
    // Justification: horizontal left, right, neither centred; vertical top,
    // bottom, neither centred.
    static constexpr uint8 kJustifyLeft = 0x1;
    static constexpr uint8 kJustifyRight = 0x2;
    static constexpr uint8 kJustifyTop = 0x10;
    static constexpr uint8 kJustifyBottom = 0x20;
    // lookFlags: the program set the background, the font.
    static constexpr uint8 kOwnBackground = 0x1;
    static constexpr uint8 kOwnFont = 0x2;

    // Empty, for the class registry: no setup from the look.
    UTextDisplay() = default;
    // value null: a private empty text value. fieldWidth below 0: worked out
    // from the title.
    UTextDisplay(const URect& size, int32 style, UValue* value, const char* title, int32 fieldWidth);
    UTextDisplay(const UTextDisplay& other) = default;

    virtual void setFont(const UFont& newFont);
    virtual void setJustification(uint8 bits) { justification = bits; }
    virtual void setBackgroundBrush(const UBrush& brush);
    virtual void setStyle(int32 bits) { style = bits; }
    virtual int32 getStyle() { return style; }
    // Never wider than the control.
    virtual void setFieldWidth(int32 width);
    // Empty while the value is disabled with "hide-inactive".
    virtual void getText(FString& out);
    // Handed to an enabled value, which parses and stores it.
    virtual void setText(const char* text);
    virtual void setUnits(const char* text) { units = text; }
    // The font of the value text in the current state.
    virtual UFont getTextFont();
    virtual void drawText(UDrawDevice& port, const URect& rect);

    // ---- look
    UBrush getBackgroundBrush();
    void applyBackgroundBrush(UDrawDevice& port);
    void applyTextFont(UDrawDevice& port);
    // The title beside the field whose client frame is field.
    void drawTitle(UDrawDevice& port, const URect& field);
    static UColor defaultValueColor();
    static UColor ledGadgetColor();
    uint8 getJustification() const { return justification; }
    int32 getFieldWidth() const { return fieldWidth; }
    const FString& getUnits() const { return units; }
    const UFont& getFont() const { return font; }

    // ---- overrides
    // "Wheel" is declined so that an enclosing view may scroll.
    int32 receiveMessage(FMessage* message) override;
    bool draw(const URect& update) override;
    bool drawBackground(const URect& rect) override;
    bool redrawRect(const URect& rect) override;
    UBrush getBackColor() override { return getBackgroundBrush(); }
    // Tells the value's target ("TD Mouse Down"); true when it takes it.
    bool onMouseDown(const UPoint& where) override;
    bool onMouseEnter(const UPoint& where) override;
    void setViewEnabled(bool enabled) override;
    void showFocus(bool) override {}
    bool dragEnter(const UPoint& where, CmObject* data) override;
    bool dragLeave() override;
    bool acceptsDrag() override { return (style & kAcceptsStrings) != 0; }
    int32 drop(const UPoint& where, CmObject* data) override;
    void setTitle(const char* text) override;
    bool setSize(const URect& frame, bool invalidate) override;
    bool resizeChildren(const URect& oldClient) override;
    void sizeToChildren(int32 horizontalMargin, int32 verticalMargin) override;
    // The field rectangle from the size, border and field width.
    void updateClientRect() override;
    bool isEditable() override { return false; }

protected:
    void setupFromScheme();
    UScheme& scheme();
    int32 titleWidth();
    // The margin of the text in the field.
    virtual int32 textMargin();
    // The text and, while it shows, the unit after one space.
    void composeText(FString& out);
    // Draws text (already composed) with the composed font.
    void drawComposedText(UDrawDevice& port, const URect& rect, FString& text, bool shorten);

    UFont font;
    UBrush backgroundBrush;
    uint8 justification = 0;
    uint8 lookFlags = 0;
    int32 style = 0;
    int32 fieldWidth = -1;
    FString units;

private:
    bool hasStyle(int32 bits) const { return (style & bits) != 0; }
    bool textShown();
};

class UFullTextDisplay : public UTextDisplay {
    CM_DECLARE_CLASS_NO_RECORD(UFullTextDisplay, UTextDisplay)

public:
    UFullTextDisplay() = default;
    UFullTextDisplay(const URect& size, int32 style, UValue* value, const char* title, int32 fieldWidth)
        : UTextDisplay(size, style, value, title, fieldWidth) {}
    UFullTextDisplay(const UFullTextDisplay& other) = default;

    // As the display, without shortening; the font keeps its text mode and
    // loses its underline.
    void drawText(UDrawDevice& port, const URect& rect) override;
};
