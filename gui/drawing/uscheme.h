// UScheme, the look: colours, brushes and pens by index, fonts by index,
// integer metrics by index, named colours, and the drawing of the standard
// elements (field frames). One current look serves every view that has none
// of its own. So far it holds its standard entries and the entries set on it;
// loading a look from a description comes with the description loader.
// Main thread only.
#pragma once

#include "base/cmobject.h"
#include "drawing/ubrush.h"
#include "drawing/ucolor.h"
#include "drawing/ufont.h"
#include "drawing/upen.h"
#include "values/urect.h"

#include <map>
#include <string>

class UDrawDevice;

class UScheme : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UScheme, CmObject)

public:
    // Colour, brush and pen indices the controls use.
    static constexpr int32 kDataFieldBack = 12;
    static constexpr int32 kDataFieldFore = 13;
    static constexpr int32 kDataFieldForeInactive = 14;
    static constexpr int32 kLabelColor = 20;
    static constexpr int32 kLabelColorInactive = 21;
    static constexpr int32 kDataFieldLedBack = 38;
    static constexpr int32 kColorCount = 39;
    // Font indices.
    static constexpr int32 kLabelFont = 1;
    static constexpr int32 kSmallLabelFont = 2;
    static constexpr int32 kSmallDataFont = 5;
    static constexpr int32 kFontCount = 14;
    // Metric indices.
    static constexpr int32 kDataFieldBorder = 5;
    static constexpr int32 kMetricCount = 16;
    // Element kinds of drawElement.
    static constexpr int32 kTextFieldFrame = 7;
    static constexpr int32 kListBoxFrame = 8;

    // The standard entries.
    UScheme();
    UScheme(const UScheme& other) = default;

    // [main-thread] The current look, made on first use.
    static UScheme& getCurrent();

    // Outside the tables: the first entry.
    virtual UColor getColor(int32 index);
    virtual UBrush getBrush(int32 index);
    virtual UPen getPen(int32 index);
    virtual UFont getFont(int32 index);
    virtual int32 getMetric(int32 index);
    // False when the look has no colour of that name.
    virtual bool getColorByName(const char* name, UColor& out);
    // The named colour, else the standard colour fallback.
    UColor getNamedColor(const char* name, int32 fallback);
    // Field frames (kinds 7 and 8) in rect inset by 2; other kinds draw nothing.
    virtual void drawElement(UDrawDevice* port, const URect& rect, int32 kind, int32 state);
    // The thin field frame in rect inset by 2.
    virtual void drawFieldFrame(UDrawDevice* port, const URect& rect);

    // Entries a loaded look (or a test) sets.
    void setColor(int32 index, const UColor& color);
    void setFont(int32 index, const UFont& font);
    void setMetric(int32 index, int32 value);
    void setNamedColor(const char* name, const UColor& color);

private:
    static int32 inTable(int32 index, int32 count) { return index >= 0 && index < count ? index : 0; }

    UColor colors[kColorCount];
    UFont fonts[kFontCount];
    int32 metrics[kMetricCount] = {};
    std::map<std::string, UColor> namedColors;
};
