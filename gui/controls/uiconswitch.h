// UIconSwitch, a frame-strip switch with an icon centred over the strip
// (tool and palette buttons). The strip is always drawn in its normal look;
// the icon shows the disabled state. Main thread only.
#pragma once

#include "controls/uswitch.h"

class UIconSwitch : public USwitch {
    CM_DECLARE_CLASS_NO_RECORD(UIconSwitch, USwitch)

public:
    UIconSwitch() = default;
    UIconSwitch(const URect& size, UBitmap* bitmap, UBitmap* icon, int32 style, UValue* value);
    // An own two-state value.
    UIconSwitch(const URect& size, UBitmap* bitmap, UBitmap* icon, int32 style);
    // Its own reference to the icon.
    UIconSwitch(const UIconSwitch& other);
    ~UIconSwitch() override;

    // Null allowed; drawn at once in a window on screen.
    virtual void setIcon(UBitmap* newIcon);
    virtual UBitmap* getIcon() { return icon; }
    void setIconOffset(const UPoint& offset) { iconOffset = offset; }

    bool draw(const URect& update) override;

private:
    static constexpr int32 kIconMode = 3;
    static constexpr int32 kDisabledIconMode = 8;

    UPoint iconOffset;
    UBitmap* icon = nullptr;
};
