// USlider, the linear fader: a handle on a horizontal or vertical track that
// shows its value as a normalized position and changes it by dragging, by
// clicking the track (jump, touch, ramp or relative), with the keys and with
// the wheel. Every change of a press goes through the value as a normalized
// position inside one edit bracket. Bitmap, ribbon and volume sliders replace
// only the drawing. Main thread only.
#pragma once

#include "controls/ucontrol.h"

class UDrawPort;

class USlider : public UControl {
    CM_DECLARE_CLASS_NO_RECORD(USlider, UControl)

public:
    // Style bits, named in descriptions by the keyword in the comment.
    static constexpr int32 kVertical = 0x1;
    static constexpr int32 kVerticalSmall = 0x2;          // "vertical-small"
    static constexpr int32 kVerticalSmallReversed = 0x4;  // "vertical-small-reversed"
    static constexpr int32 kHorizontal = 0x8;
    static constexpr int32 kHorizontalSmall = 0x10;          // "horizontal-small"
    static constexpr int32 kHorizontalSmallReversed = 0x20;  // "horizontal-small-reversed"
    static constexpr int32 kNoReverse = 0x40;                // "no-reverse"
    static constexpr int32 kJump = 0x80;                     // "jump"
    static constexpr int32 kTouch = 0x100;                   // "touch"
    static constexpr int32 kRamp = 0x200;                    // "ramp"
    static constexpr int32 kBorder = 0x400;
    static constexpr int32 kPopup = 0x800;              // "popup"
    static constexpr int32 kVolume = 0x1000;            // "volume"
    static constexpr int32 kMouseTransparent = 0x2000;  // "mousetransparent"
    // Click modes.
    enum ClickMode : int16 { kJumpMode = 0, kTouchMode = 1, kRampMode = 2, kRelativeMode = 3 };
    // The arrow zones at both ends of a small ramp slider.
    static constexpr int32 kArrowZone = 12;
    // Ramp timing and steps.
    static constexpr int32 kRampFirstDelayMs = 500;
    static constexpr int32 kRampDelayMs = 50;
    static constexpr float kRampStep = 0.01f;
    static constexpr float kFineRampStep = 0.0033333333f;

    // The process-wide click mode of sliders that do not choose one ("Slider Mode").
    static int16 defaultClickMode;
    // [main-thread] Registers the slider as standard control kind 5.
    static bool registerStandardControl();

    USlider();
    // value null: a private 0..100 value.
    USlider(const URect& size, int32 style, UValue* value);
    USlider(const URect& size, int32 style, int32 current, int32 min, int32 max);
    USlider(const URect& size, int32 style, int32 current, int32 min, int32 max, int32 defaultValue);
    USlider(const USlider& other) = default;

    virtual int32 getHandleSize() { return handleSize; }
    virtual void setHandleSize(int32 size) { handleSize = size; }
    // Everything but the handle inside area.
    virtual void drawTrack(UDrawPort& port, const URect& area, bool incremental);
    virtual void drawHandle(UDrawPort& port, URect& handle, bool incremental);
    // The handle for a normalized position; travel (may be null) gets the
    // pixels the handle travels.
    virtual void getHandleRect(URect& out, float position, int32* travel);

    void initGeometry();
    float pointToNormalized(const UPoint& where, int32 travel, bool fine, float reference, int32 grab);
    bool isVertical() const { return (style & (kVertical | kVerticalSmall | kVerticalSmallReversed)) != 0; }
    bool isSmall() const {
        return (style & (kVerticalSmall | kVerticalSmallReversed | kHorizontalSmall | kHorizontalSmallReversed)) != 0;
    }
    bool hasArrows() const { return (style & kRamp) && (style & (kVerticalSmall | kVerticalSmallReversed | kHorizontalSmall)); }
    bool isReversed();
    int32 getStyle() const { return style; }
    float getDrawnPosition() const { return drawnPosition; }

    // ---- overrides
    int32 receiveMessage(FMessage* message) override;
    bool draw(const URect& update) override;
    bool drawBackground(const URect& rect) override;
    bool redrawRect(const URect& rect) override;
    bool onMouseDown(const UPoint& where) override;
    bool onKeyDown(const UKeyCode& key) override;
    void showFocus(bool) override {}
    void updateClientRect() override;
    bool attached(UView* parent) override;

protected:
    int32 style = 0;
    int32 handleSize = 16;
    float drawnPosition = 0.0f;

private:
    int32 clickModeAt(const UPoint& where);
    void drag(const UPoint& press, bool onHandle, int32 travel, int32 grab, const UPoint& correction);
    void ramp(const URect& handle, int32 grab);
    float snapPosition(bool& has);
    void paintChange();
};
