// USwitchBase, the base of every button-like control: on/off switches, push,
// momentary and auto-repeat buttons, multi-state buttons, buttons that pop up
// their value's menu and buttons that only notify their target. One style
// word picks the behaviour: the mode in its low byte, option bits above. The
// base owns the press and Return-key handling, the hover bit, the frame-strip
// arithmetic and the optional action performed on every change of the value;
// it draws nothing itself. Main thread only.
#pragma once

#include "base/fstring.h"
#include "controls/ucontrol.h"

class UBitmap;
class UDrawPort;

class USwitchBase : public UControl {
    CM_DECLARE_CLASS_NO_RECORD(USwitchBase, UControl)

public:
    // The style word: modes in the low byte, then the option bits, each
    // named in descriptions by the keyword in the comment.
    enum Style : int32 {
        kPush = 0,
        kOnOff = 1,
        kOn = 2,
        kOff = 3,
        kButton = 4,
        kMenu = 5,
        kCommandMenu = 6,
        kRepeat = 7,
        kMultiple = 8,
        kNotify = 9,
        kModeMask = 0xFF,
        kImmediate = 0x100,      // "immediate"
        kTextSwitch = 0x200,     // no text while the value is disabled
        kRollover = 0x400,       // "rollover"
        kNoDraw = 0x800,         // "nodraw"
        kModifiedClick = 0x1000, // "modifiedclick"
        kClickThrough = 0x2000,  // "clickthrough" (also "edit")
        kShaped = 0x4000,        // "shaped"
        kScheme = 0x8000,        // "scheme"
        kAction = 0x10000,       // "action"
        kToggle = 0x20000,       // "toggle"
    };
    // UI description events fired by presses that switch on or off.
    static constexpr int32 kSwitchOnEvent = 4;
    static constexpr int32 kSwitchOffEvent = 5;
    // How long a Return key holds the pressed look.
    static constexpr int32 kKeyHoldMs = 130;
    // Auto-repeat of "repeat": the first step after, then every.
    static constexpr int32 kRepeatDelayMs = 650;
    static constexpr int32 kRepeatIntervalMs = 50;

    // The commands layer sits above the controls and registers how an
    // action named by category and name is performed.
    using ActionPerformer = int32 (*)(const char* category, const char* name);
    // [main-thread] Registers the performer (before any switch acts).
    static void setActionPerformer(ActionPerformer performer);

    USwitchBase();
    // A new two-state value 0..1 that only the switch holds.
    USwitchBase(const URect& size, UBitmap* bitmap, int32 style);
    // value null: a new two-state value as above.
    USwitchBase(const URect& size, UValue* value, UBitmap* bitmap, int32 style);
    // The same style, value, bitmap and action, each with its own reference.
    USwitchBase(const USwitchBase& other);
    ~USwitchBase() override;

    virtual void setStyle(int32 newStyle) { style = newStyle; }
    virtual int32 getStyle() { return style; }
    // Null allowed; invalidates.
    virtual void setBitmap(UBitmap* newBitmap);
    UBitmap* getBitmap() const { return bitmap; }
    virtual void setAction(const char* category, const char* name);
    bool hasAction() const { return actionSet; }

    // ---- the frame strip
    int32 getMode() const { return style & kModeMask; }
    bool hasOption(int32 option) const { return (style & option) != 0; }
    int32 getDrawState();
    int32 getValueState();
    int32 getFrameIndex();
    int32 getFrameHeight();
    int32 getDrawStateCount() const { return hasOption(kRollover) ? 3 : 2; }
    int32 getValueStateCount();
    // The size of the strip's frame, or the look's button size when there
    // is no strip and the size is empty.
    void sizeToBitmap();
    // One frame of the strip onto the view in the drawing mode.
    void drawFrame(UDrawPort& port, int32 mode);
    // "Switch Mouse Down" to the value's target; true when it answered.
    bool sendMouseDownMessage();

    // ---- overrides
    void update(CmObject* sender, int32 code) override;
    bool onMouseDown(const UPoint& where) override;
    bool onMouseMove(const UPoint& where) override;
    bool onMouseEnter(const UPoint& where) override;
    bool onMouseLeave() override;
    bool onKeyDown(const UKeyCode& key) override;
    void showFocus(bool state) override;

protected:
    // Whether a point in client coordinates counts as on the switch.
    virtual bool hitTest(const UPoint& where);
    // Lit: a pushed "toggle", or "off" and "menu" above the minimum.
    bool isLit();
    void redrawClient();
    void setPressedLook(bool pressed);
    void performAction();

    int32 style = 0;
    UBitmap* bitmap = nullptr;

private:
    // The tracking loop; false when released outside.
    bool trackPress(bool& tracked);
    void pressOnOff(bool brackets);
    void pressMenu();
    void pressNotify();
    void pressStepping(bool brackets, bool tracked);
    // Steps a value of three or more states, wrapping; false for two states.
    bool stepThroughRange();
    void returnToMinimum();
    void fireSwitchEvent(int32 code);
    void keyOnOff(bool brackets);
    void keyHold(bool brackets);
    void keyNotify();

    FString actionCategory;
    FString actionName;
    bool actionSet = false;
};
