// UIDescription, the loaded GUI description of a view builder. So far it
// holds what the drawing layer asks of it: the named colours, which a colour
// made by name takes before the standard names. With nothing loaded it knows
// no colour.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"
#include "drawing/ucolor.h"

#include <vector>

class FViewNode;

class UIDescription : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UIDescription, CmObject)

public:
    UIDescription() = default;
    UIDescription(const UIDescription&) = default;

    // [main-thread] Copies the colour of that name into out; false, leaving
    // out alone, when there is none.
    bool getColor(const char* name, UColor& out) const;
    // [main-thread] Gives the colour of that name the colour, adding it when new.
    void setColor(const char* name, const UColor& color);

    // [main-thread] The template of that name; null when there is none
    // (templates arrive with the description loader).
    const FViewNode* findTemplate(const char* name) const;
    // The window shape a template carries; null when none.
    static const void* getWindowShape(const FViewNode* templateNode);

private:
    struct NamedColor {
        FString name;
        UColor color;
    };
    std::vector<NamedColor> colors;
};
