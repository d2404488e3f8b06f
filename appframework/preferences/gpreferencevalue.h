// GPreferenceValue, a setting held in a value and edited through a control
// chosen by its kind, and GPrefBoolValue, a toggle bound to a bool of the
// program.
//
// The program's variable is reached through a callback: direction 0 pulls
// the variable into the value, direction 1 pushes the value into the
// variable; the value's tag tells the settings of one callback apart. The
// control edits a copy of the value (the edit value) until Apply; a button
// (kind 6) takes effect at once.
//
// A password (kind 7) never reaches a settings file: the defaults pool and
// presets leave its text out, and it is kept in the desktop's secret store
// under the preference's group and key. A text an older version left in the
// defaults group or in a preset is moved to the secret store when it is read.
#pragma once

#include "preferences/gpreference.h"

class UValue;

class GPreferenceValue : public GPreference {
    CM_DECLARE_CLASS(GPreferenceValue, GPreference)

public:
    enum Kind : int32 {
        kToggle = 0,
        kText = 1,
        kChoice = 2,
        kNumber = 3,
        kRange = 4,
        kFramedSlider = 5,
        kButton = 6,
        kPassword = 7,
    };
    static constexpr int32 kPull = 0;
    static constexpr int32 kPush = 1;
    // The tag the edit value carries.
    static constexpr int32 kEditTag = 20000;

    using Callback = void (*)(UValue* value, int32 direction);

    // What the controls library needs to build the control of a kind.
    struct ControlRequest {
        int32 kind;
        URect rect;
        UValue* value;
        const char* name;
        // The label width the kind asks for (0: the control has no label).
        int32 labelWidth;
        // Null when the preference has none.
        const char* unitText;
    };
    using ControlFactory = UView* (*)(const ControlRequest& request);
    // [start-up] The controls library registers how controls are made.
    static void setControlFactory(ControlFactory factory);

    // Without a value, the kind's own is made (a two-state value for
    // toggles and buttons, a text holding the name for text and password,
    // an integer 0 to 1000 otherwise); the preference takes over value.
    // A callback links the value to the preference under tag and pulls the
    // program's setting into it. The default is a copy taken afterwards.
    GPreferenceValue(int32 kind, const char* name, Callback callback, int32 tag, UValue* value);
    GPreferenceValue(int32 kind, const char* name, UValue* value)
        : GPreferenceValue(kind, name, nullptr, 0, value) {}
    GPreferenceValue() : GPreferenceValue(kToggle, nullptr, nullptr, 0, nullptr) {}
    // Shares the values, each with a reference of its own.
    GPreferenceValue(const GPreferenceValue& other);
    GPreferenceValue& operator=(const GPreferenceValue&) = delete;
    ~GPreferenceValue() override;

    void resetToDefault() override;
    void apply() override;
    UView* createView(const URect& rect) override;
    void closeView() override;
    bool isItem() const override { return true; }
    void setDefaultsKey(const char* group, const char* key) override;
    void storeToDefaults() override;
    void loadFromDefaults() override;

    // A user change of the live value reaches the program; a press of a
    // button's edit value is applied at once.
    void update(CmObject* changedObject, int32 code) override;
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    // A null callback only clears it; the link of the value stays.
    void setCallback(Callback newCallback, int32 tag);
    void setUnitText(const char* text) { unitText.assign(text); }
    void setCommandName(const char* text) { commandName.assign(text); }
    const FString& getCommandName() const { return commandName; }
    // Flips a toggle or moves a choice on (wrapping to its first entry);
    // the new setting, or -1 while the editor shows the preference or for
    // other kinds.
    int32 step();

    int32 getKind() const { return kind; }
    UValue* getValue() const { return value; }
    UValue* getEditValue() const { return editValue; }
    UValue* getDefaultValue() const { return defaultValue; }

protected:
    // Callback direction 0 when there is a callback.
    void pull() const;
    bool isPassword() const { return kind == kPassword; }
    // The setting of the live value written into the defaults group (seed:
    // only when the key is missing).
    virtual void writeDefaults(bool seed) const;

private:
    void readPasswordFromDefaults();
    // Sets the stored setting through a temporary value with the live tag
    // when there is a callback, else into the live value.
    void takeStoredText(const char* text);
    void takeStoredNumber(double number, bool isFloat);
    bool storePassword(const char* text) const;

    int32 kind;
    UValue* value = nullptr;
    UValue* defaultValue = nullptr;
    UValue* editValue = nullptr;
    Callback callback = nullptr;
    FString unitText;
    FString commandName;
};

class GPrefBoolValue : public GPreferenceValue {
    CM_DECLARE_CLASS(GPrefBoolValue, GPreferenceValue)

public:
    // variable is not owned and must outlive the preference.
    GPrefBoolValue(const char* name = nullptr, bool* variable = nullptr);
    GPrefBoolValue(const GPrefBoolValue& other) = default;

    // Shows the variable's state first.
    UView* createView(const URect& rect) override;
    // Without a callback a user change lands in the variable.
    void update(CmObject* changedObject, int32 code) override;
    void storeToDefaults() override;
    void loadFromDefaults() override;
    // One integer "State".
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

protected:
    void writeDefaults(bool seed) const override;

private:
    bool* variable;
};

// Gives the value the setting of from, telling its target as a user change
// would (texts, numbers with a fraction and integers alike).
void takeSetting(UValue& to, const UValue& from);
