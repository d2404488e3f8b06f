// UScheme, the look: the colours (a pen and a brush per colour slot, always
// in the same colour), fonts and standard sizes every view takes by number
// or by name, colours known by a free name, the colour that bitmaps treat
// as transparent, and the six standard controls. Several schemes live at
// once (default, dialog, second dialog, system and a temporary override);
// views reach theirs through the view tree, whose root asks getCurrent.
//
// Slot numbers come from skin files, colour themes and plug-in editors, so
// every look-up checks them: a colour or pen or brush outside the table is
// slot 0's, a font the default font, a metric 0. Main thread only.
#pragma once

#include "base/fstring.h"
#include "drawing/ubrush.h"
#include "drawing/ufont.h"
#include "drawing/upen.h"

#include <vector>

class UControl;
class UDrawDevice;
class UValue;
class URect;

class UScheme : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UScheme, CmObject)

public:
    static constexpr int32 kColorCount = 39;
    static constexpr int32 kFontCount = 14;
    static constexpr int32 kMetricCount = 16;
    static constexpr int32 kStandardControlCount = 6;

    // Colour slots with a meaning of their own to the code.
    enum ColorSlot : int32 { kSelect = 25, kListSelect = 30, kHyperlink = 35 };
    enum MetricSlot : int32 { kScrollBarWidth = 6, kTabHeight = 12 };

    // Pens black, brushes white, default fonts and the table's metrics;
    // initColors and initFonts have not run.
    UScheme();
    UScheme(const UScheme& other);
    ~UScheme() override = default;

    // The override scheme when set, else the default scheme (null before the
    // application made one).
    static UScheme* getCurrent() { return overrideScheme ? overrideScheme : defaultScheme; }

    static UScheme* defaultScheme;
    // Not retained.
    static UScheme* overrideScheme;
    static UScheme* dialogScheme;
    static UScheme* dialogScheme2;
    static UScheme* systemScheme;

    // ---- by number
    virtual const UColor& getColor(int32 slot);
    virtual UBrush& getBrush(int32 slot);
    virtual UPen& getPen(int32 slot);
    virtual UFont& getFont(int32 slot);
    virtual int32 getMetric(int32 index);
    virtual void setMetric(int32 index, int32 value);

    // ---- by name: exact case, -1 for an unknown name; names of numbers
    // outside the tables are empty
    static int32 getColorIndex(const char* name);
    static int32 getFontIndex(const char* name);
    static int32 getMetricIndex(const char* name);
    static const char* getColorName(int32 slot);
    static const char* getMetricName(int32 index);

    // ---- colours known by a free name
    // The first entry of that name (exact case) into out; false, out unchanged, when none.
    virtual bool getColorByName(const char* name, UColor& out);
    void getColorByNameOrStandard(const char* name, int32 standardIndex, UColor& out);
    void getColorByNameOrRGB(const char* name, uint32 rgb, UColor& out);
    void getColorByNameOrSlot(const char* name, int32 slot, UColor& out);
    // Replaces the colour of the entry of that name, else appends one.
    void setNamedColor(const char* name, const UColor& color);
    int32 countNamedColors() const { return int32(namedColors.size()); }
    // Gives the named colour of the scheme a new hue, in the scheme and in
    // the main GUI description; answers the process's one result colour,
    // which keeps its previous value when the name is unknown.
    static const UColor& changeNamedColorHue(const char* name, int32 hue, UScheme* scheme);

    const UColor& getTransparentColor() const { return transparentColor; }
    void setTransparentColor(const UColor& color) { transparentColor = color; }

    // ---- elements
    // Element kinds the controls draw: 7 a text-field frame (active), 8 a
    // list-box frame (inactive), both in rect inset by 2; other kinds draw
    // nothing so far.
    static constexpr int32 kTextFieldFrame = 7;
    static constexpr int32 kListBoxFrame = 8;
    virtual void drawElement(UDrawDevice* port, const URect& rect, int32 kind, int32 state);
    // The thin field frame in rect inset by 2.
    virtual void drawFieldFrame(UDrawDevice* port, const URect& rect);
    // A two-tone outline whose right and bottom edges lie one pixel in:
    // raised, pen 7 left and top and pen 8 right and bottom; sunk, swapped.
    virtual void drawEdgeFrame(UDrawDevice* port, const URect& rect, bool raised);
    // A bevel around rect: raised, or sunk when pressed.
    virtual void drawButtonFrame(UDrawDevice* port, const URect& rect, bool pressed);

    // ---- standard controls
    // Kinds 0-5: text button, help button, check box, radio button, scroll
    // bar, slider. The controls register their makers; null for another
    // kind or one not registered. The caller owns the control.
    using ControlMaker = UControl* (*)(const URect& rect, int32 number, UValue* value, const char* text);
    static void registerStandardControl(int32 kind, ControlMaker maker);
    virtual UControl* createStandardControl(int32 kind, const URect& rect, int32 number, UValue* value,
                                            const char* text);

    // ---- defaults
    // Slot colours from the theme where it has them, else the standard
    // colours; the hyperlink is always blue; the highlight colour, when the
    // theme has one, for the two selection slots. True.
    virtual bool initColors();
    // Fonts from the font table ("Osaka" for a Japanese interface), falling
    // back to "Lucida Grande" and then the table's default font; the two
    // theme metrics. True.
    virtual bool initFonts();
    // Forgets the named colours and runs both (through the table). True.
    bool resetToDefaults();

private:
    struct NamedColor {
        FString name;
        UColor color;
    };
    NamedColor* findNamedColor(const char* name);
    // The slot's pen and brush both.
    void setSlotColor(int32 slot, const UColor& color);

    UPen pens[kColorCount];
    UBrush brushes[kColorCount];
    UFont fonts[kFontCount];
    int32 metrics[kMetricCount];
    UColor transparentColor{int32(1)};
    std::vector<NamedColor> namedColors;
};
