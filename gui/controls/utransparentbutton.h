// UTransparentButton, a button without a frame strip: a flat face with the
// look's button frame, an optional small picture and an optional title. With
// "nodraw" and "rollover" it leaves its background to the views behind it
// and looks like a plain area until the mouse is over it, it is pressed or
// its value is on. It never draws itself directly, so the views behind are
// always painted first. Main thread only.
#pragma once

#include "controls/uswitchbase.h"

class UTransparentButton : public USwitchBase {
    CM_DECLARE_CLASS_NO_RECORD(UTransparentButton, USwitchBase)

public:
    UTransparentButton() = default;
    // An own two-state value.
    UTransparentButton(const URect& size, UBitmap* bitmap, int32 style);
    UTransparentButton(const URect& size, const char* title, int32 style);
    // value null: an own two-state value; a null title keeps none.
    UTransparentButton(const URect& size, UValue* value, UBitmap* bitmap, int32 style, const char* title);
    UTransparentButton(const UTransparentButton& other) = default;

    bool draw(const URect& update) override;
    bool redrawRect(const URect& rect) override;

private:
    bool isOn();
    bool isHighlightedLook();
    bool isTitled() const { return getTitle() && *getTitle(); }
    void drawFace(UDrawPort& port, const URect& face);
    // Answers where the title starts.
    int32 drawPicture(UDrawPort& port, const URect& face);
    void drawTitle(UDrawPort& port, int32 start);
};
