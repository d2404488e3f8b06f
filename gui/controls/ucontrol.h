// UControl, the base of every control: a view bound to exactly one value. The
// control holds a counted reference to the value and follows it as one of its
// dependants, so every change of the value redraws the control; input on the
// control changes the value, never the model behind it. The base gives every
// control the enabled state of its value, the mouse wheel, the reset-to-
// default click, a tooltip the window's controller may supply and a keyboard
// shortcut hook for modal dialogs. Main thread only.
#pragma once

#include "values/uview.h"

class UKeyCode;
class UValue;

class UControl : public UView {
    CM_DECLARE_CLASS_NO_RECORD(UControl, UView)

public:
    // The edit-modifier group and option of the reset-to-default click, and
    // the keys assigned to it until the user changes them (command).
    static constexpr const char* kModifierGroup = "Controls";
    static constexpr const char* kResetOption = "Reset to Default Value";
    static constexpr int32 kDefaultResetKeys = 4;

    // The editing framework keeps the modifier assignments the user may
    // change; it sits above the GUI and registers these so that the controls
    // reach it without linking it.
    struct EditModifierHooks {
        // Adds the option with its default keys to the group (made when missing).
        void (*addOption)(const char* group, const char* option, int32 defaultKeys) = nullptr;
        // The keys assigned to the option; false when the group is unknown.
        bool (*findKeys)(const char* group, const char* option, int32& keys) = nullptr;
    };
    // [main-thread] Registers the hooks (before the start-up routines run).
    static void setEditModifierHooks(const EditModifierHooks& hooks);
    // The start-up routine "UControl": the group "Controls" with its one option.
    static bool registerEditModifiers();

    // Binds a new private value 0..100 but follows nothing until setValue.
    UControl();
    // value null: a new private value 0..100; otherwise one reference taken.
    UControl(const URect& frame, const char* title, UValue* value = nullptr);
    // A new integer value; current is set before the control follows it, so
    // construction calls no update.
    UControl(const URect& frame, const char* title, int32 current, int32 min, int32 max);
    // The same with a default the reset click goes back to.
    UControl(const URect& frame, const char* title, int32 current, int32 min, int32 max, int32 defaultValue);
    // The view part as the view's copy; the same value with a reference of
    // its own, not followed until setValue binds one.
    UControl(const UControl& other);
    ~UControl() override;

    // ---- the value
    // Null binds a new private value 0..100. In a window on screen every
    // dependant of the new value (this control too) hears of a change.
    virtual void setValue(UValue* value);
    UValue* getValue() const { return value; }
    virtual void setDefaultButton(bool state);
    virtual bool isDefaultButton();
    virtual void setIntValue(int32 number);
    virtual int32 getIntValue();
    virtual int32 getMin();
    virtual void setMin(int32 number);
    virtual int32 getMax();
    virtual void setMax(int32 number);
    virtual int32 limitValue(int32 number);
    // The view's own enabled state; subclasses drawing a title may invalidate it.
    virtual void setViewEnabled(bool enabled);
    // The value's state, then the view's.
    bool setEnabled(bool enabled) override;
    virtual bool isEnabled();
    // The value tells target of user edits and does not own it.
    virtual void setTarget(CmObject* target, int32 tag);
    virtual void setTag(int32 tag);
    virtual int32 getTag();
    // Display-only controls answer false.
    virtual bool isEditable();
    // A control with a keyboard shortcut fills key and answers true.
    virtual bool getKeyShortcut(UKeyCode& key);

    // ---- shared behaviour
    // Code 1 from the value: follows its enabled state, drops the window's
    // focus when disabled, redraws. Code 2: binds a fresh private value.
    void update(CmObject* sender, int32 code) override;
    // The "Wheel" message; 0 when the wheel cannot act, so that an enclosing
    // view may scroll.
    int32 receiveMessage(FMessage* message) override;
    // The window's controller may supply the text ("GetToolTip", asked with
    // the client point where); else the view's own.
    void getTooltipAt(FString& out, const UPoint& where) const;
    // getTooltipAt with the client origin.
    void getTooltip(FString& out) const override;
    // A left click with exactly the keys assigned to "Reset to Default Value"
    // resets a value that has a default; subclasses call it first in their
    // press handling and stop when it answers true.
    bool handleResetClick();
    // Offers the current click to a value target implementing
    // IControlClickTarget.
    void offerClickToTarget();
    // A modal dialog presses the control whose shortcut matches a key: the
    // maximum applied (the target hears it), then the minimum set.
    void pressByShortcut();

protected:
    // The modifier keys of the current event (0 without a controller).
    static int32 currentModifiers();
    // For press loops: whether a mouse button is held now, and one idle
    // pass of the controller (which keeps the interface alive).
    static bool buttonHeld();
    static void idlePass();

private:
    void bind(UValue* newValue);
    void bindPrivateValue();
    bool applyWheel(FMessage* message);
    bool askControllerForTooltip(FString& out, const UPoint& where) const;

    UValue* value = nullptr;
};
