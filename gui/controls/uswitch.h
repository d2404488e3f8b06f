// USwitch, the switch drawn from a frame strip: one bitmap holding every
// look stacked from the top (normal, pressed, mouse over, for each value
// state). With "shaped" only the strip's visible pixels take presses and
// hover. Text, icon, blink and custom switches derive from it. Main thread
// only.
#pragma once

#include "controls/uswitchbase.h"

class USwitch : public USwitchBase {
    CM_DECLARE_CLASS_NO_RECORD(USwitch, USwitchBase)

public:
    USwitch() = default;
    // Both size themselves to one frame of the strip.
    USwitch(const URect& size, UBitmap* bitmap, int32 style);
    USwitch(const URect& size, UValue* value, UBitmap* bitmap, int32 style);
    USwitch(const USwitch& other) = default;

    // "shaped" with a strip that has transparent pixels to read.
    virtual bool usesShapedHitTest();
    // Whether the strip's pixel under a client point is visible; points off
    // the strip's pixels count as transparent.
    virtual bool isOpaqueAt(const UPoint& where);

    // Switches never change on the wheel.
    int32 receiveMessage(FMessage* message) override;
    bool draw(const URect& update) override;
    bool redrawRect(const URect& rect) override;
    bool onMouseDown(const UPoint& where) override;
    bool onMouseMove(const UPoint& where) override;
    bool onMouseEnter(const UPoint& where) override;

protected:
    bool hitTest(const UPoint& where) override;
    // Drawing modes of the strip: normal and disabled.
    static constexpr int32 kNormalMode = 4;
    static constexpr int32 kDisabledMode = 5;

private:
    bool onTransparentPixel(const UPoint& where) { return usesShapedHitTest() && !isOpaqueAt(where); }
};
