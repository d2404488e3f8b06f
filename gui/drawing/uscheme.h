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

#include <cstdint>
#include <vector>

class FTagNode;
class UColorTheme;
class UControl;
class UDrawDevice;
class UMenuItem;
class UPoint;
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
    // Releases the default, both dialog and the system scheme that are set,
    // and forgets them; the override scheme is only forgotten.
    static void releaseSchemes();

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

    // ---- painters
    // They draw through the port (a draw port, or any device) with the
    // scheme's pens, brushes and fonts, reached through these virtual
    // operations so that a subclass's answers reach every painter, and leave
    // the port's pen, brush, font and shadow as they set them.

    // Element kinds: -3 frame, -2 round fill, -1 fill with the port's own
    // pen and brush; 0-17 the painters below (extra is the group box title
    // or the bevel's value); other kinds draw nothing. Always true.
    static constexpr int32 kTextFieldFrame = 7;
    static constexpr int32 kListBoxFrame = 8;
    virtual bool drawElement(UDrawDevice* port, const URect& rect, int32 kind, intptr_t extra);
    // The look's own frames, group boxes, bevel buttons, tab panes, tabs and
    // separators by style number (see the painter); unknown styles draw nothing.
    void drawFrame(UDrawDevice* port, const URect& rect, int32 style);
    virtual int32 drawListFrame(UDrawDevice* port, const URect& rect, bool active);
    // A null title draws an untitled box.
    virtual int32 drawGroupBox(UDrawDevice* port, const URect& rect, const char* title);
    // One pixel right and down of drawGroupBox's frame.
    virtual int32 drawGroupBox2(UDrawDevice* port, const URect& rect, const char* title);
    virtual int32 drawBevel(UDrawDevice* port, const URect& rect, int32 value);
    virtual int32 drawBevelOn(UDrawDevice* port, const URect& rect, int32 value, bool pressed);
    virtual int32 drawButtonFrame(UDrawDevice* port, const URect& rect, bool pressed);
    virtual int32 drawTextFieldFrame(UDrawDevice* port, const URect& rect);
    virtual int32 drawInactiveFrame(UDrawDevice* port, const URect& rect);
    virtual int32 drawBevel2(UDrawDevice* port, const URect& rect);
    virtual int32 drawBevelOn2(UDrawDevice* port, const URect& rect);
    virtual int32 drawTabPane(UDrawDevice* port, const URect& rect, bool top);
    virtual int32 drawTopTab(UDrawDevice* port, const URect& rect, bool front, bool pressed);
    virtual int32 drawBottomTab(UDrawDevice* port, const URect& rect, bool front, bool pressed);
    virtual int32 drawSeparator(UDrawDevice* port, const URect& rect);
    // Filled with "windowback"; verticalOnly draws only the two side edges.
    virtual int32 drawFieldFrame(UDrawDevice* port, const URect& rect, bool verticalOnly = false);
    // A negative fraction only fills the rectangle; a null text draws none.
    virtual int32 drawProgressBar(UDrawDevice* port, const URect& rect, float fraction, const char* text);
    virtual int32 drawProgressBarWith(UDrawDevice* port, const URect& rect, float fraction, const char* text,
                                      const UBrush& bar, const UFont& font);
    virtual int32 drawRaisedFrame(UDrawDevice* port, const URect& rect);
    virtual int32 drawInsetText(UDrawDevice* port, const URect& rect, const char* text);
    virtual int32 drawArrowMark(UDrawDevice* port, const URect& rect, bool down);
    virtual int32 drawBevelFrame(UDrawDevice* port, const URect& rect, bool raised);
    // In the largest square of even sides centred in rect.
    virtual int32 drawCross(UDrawDevice* port, const URect& rect, const UColor& color);
    // A box of size pixels centred in rect, crossed in when checked.
    virtual int32 drawCheckBox(UDrawDevice* port, const URect& rect, bool checked, const UColor& crossColor,
                               int32 size);
    virtual int32 drawCheckMark(UDrawDevice* port, const URect& rect, const UColor& color);

    // ---- the program's own menu rows
    // Width and height of the row; a separator row is 1 x 5.
    virtual int32 measureMenuItem(UMenuItem& item, UPoint& size);
    // flags: 0x01 checked, 0x02 bold title, 0x08 disabled (grey title),
    // 0x10 highlighted, 0x04 cancels 0x10.
    virtual int32 drawMenuItem(UMenuItem& item, UDrawDevice* port, const URect& rect, int32 flags);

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

    // ---- skins and colour themes
    // The scheme node's children in order: colours of slot names go to the
    // slot, others become named colours (a later one of a name wins); sizes
    // and fonts of metric and font slot names set them; a standard cursor's
    // picture is set. Anything else is skipped. True.
    bool loadFromNode(const FTagNode* node);
    // Items named "scheme." and a colour slot name recolour that slot; the
    // others are skipped. True.
    bool loadFromAttributes(UColorTheme* theme);
    // One child per slot (39 colours, 16 sizes, 14 fonts) appended with the
    // values the virtual operations answer; clear first drops the node's
    // children of that kind.
    void saveColors(FTagNode* node, bool clear);
    void saveMetrics(FTagNode* node, bool clear);
    void saveFonts(FTagNode* node, bool clear);

protected:
    // Slots 0-38 from the standard colours alone.
    void setStandardColors();
    // The slot's pen and brush both.
    void setSlotColor(int32 slot, const UColor& color);

private:
    struct NamedColor {
        FString name;
        UColor color;
    };
    NamedColor* findNamedColor(const char* name);
    void loadChild(const FTagNode* child);
    // A group box frame of the style moved by shift right and down, below its title.
    void drawTitledFrame(UDrawDevice* port, const URect& rect, const char* title, int32 shift, int32 style);

    UPen pens[kColorCount];
    UBrush brushes[kColorCount];
    UFont fonts[kFontCount];
    int32 metrics[kMetricCount];
    UColor transparentColor{int32(1)};
    std::vector<NamedColor> namedColors;
};
