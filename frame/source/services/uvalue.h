// UValue, the observable value behind every control, menu entry and setting:
// one value, a flag word of kind, state and mode bits, a tag chosen by the
// owner and an optional target. Changes reach the dependants (views,
// controls) through the dependency manager, queued for the next main-loop
// pass unless the value reports at once; the target hears only of user
// changes (the apply operations), never of the set operations. The base class
// holds an off/on state in its flag word; the numeric, text and list kinds
// (in the GUI layer) derive from it and override the value operations.
//
// Plug-ins see every value through Orvanta::IValue2, whose operations reach
// the most-derived override. The base library declares the class so that it
// can hand values texts and numbers (variants, string tables); the GUI layer
// derives the kinds.
//
// Values belong to the main thread.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"
#include "services/ivalue.h"

class UValue : public CmObject, public Orvanta::IValue2 {
    CM_DECLARE_CLASS(UValue, CmObject)

public:
    // The flag word.
    enum Flags : uint32 {
        kKindMask = 0xF,
        kReportsHeld = 0x10,
        kOwnsTarget = 0x20,
        kOn = 0x100,
        kEnabled = 0x200,
        kEditing = 0x400,
        kReportsOff = 0x800,
        kImmediateReports = 0x1000,
        kGestureMode = 0x2000,
        kOwnerFlag2 = 0x4000,
        kFlagBit15 = 0x8000,
        kTargetTakesEdits = 0x10000,
        kOwnerFlag4 = 0x20000,
        kFlagBit18 = 0x40000,
        kAlwaysTellEditEnd = 0x80000,
        kOwnerFlag8 = 0x100000,
    };
    // Codes told to dependants.
    static constexpr int32 kChanged = 1;
    static constexpr int32 kDestroyed = 2;

    // Identifiers of the values plug-ins create as host classes.
    static constexpr Orvanta::FUID kPlainValueClass{0x6F1A9248, 0x4D0548A6, 0x88FCF26A, 0xAF46D307};
    static constexpr Orvanta::FUID kIntDefValueClass{0x5ABBE926, 0xA52F4F46, 0x93593657, 0x5562669A};
    static constexpr Orvanta::FUID kFloatDefValueClass{0x20042660, 0x62E44B3C, 0x9384A3AA, 0x1968EF4B};
    static constexpr Orvanta::FUID kStringValueClass{0xFDD71653, 0x030545AD, 0x95DBBBB8, 0x46E2BD74};
    static constexpr Orvanta::FUID kStringListValueClass{0x220D8C5A, 0xF2FE42E9, 0xB8B0EBC0, 0x9CC2DE74};
    static constexpr Orvanta::FUID kTransformValueClass{0x1B8853E2, 0xA7C14F2E, 0x9D2B1945, 0x86D0735E};

    UValue() = default;
    // The flag word and tag; the target is shared, never owned, by the copy,
    // so that only the original releases a target it owns.
    UValue(const UValue& other);
    UValue& operator=(const UValue&) = delete;
    // Releases an owned target and tells the dependants kDestroyed at once.
    ~UValue() override;

    // IValue, IValue2 and the host's value identifier after a reference;
    // other identifiers as CmObject.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    // The interface that hands value to a plug-in, with one reference for the
    // caller: a wrapper registered for its class (or a base class) when there
    // is one, else the value's own IValue2. Null for null.
    static Orvanta::FUnknown* getPlugInterface(UValue* value);

    // Clears kReportsHeld first.
    void addDependent(CmObject* dependant) override;
    // Nothing while reports are off or held; at once with kImmediateReports;
    // else queued for the next pass, merged with an equal change waiting.
    void changed(int32 code) override;

    // The binary form: the integer value as int32.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // "Value", "Min" and "Max" as 64-bit integers.
    bool storeAttributes(FAttributes* attributes) const override;
    // "Min", "Max", "Value" in that order, each only when present; the target
    // is not told.
    bool restoreAttributes(FAttributes* attributes) override;

    // ---- target and tag
    // Releases an owned present target; owns the new one only when owned is
    // set and it is not null.
    virtual void setTarget(CmObject* target, int32 tag, bool owned);
    virtual void setTag(int32 tag);
    int32 getTag() const override;

    // ---- the value
    virtual void setIntValue(int32 value);
    virtual int32 getIntValue() const;
    virtual int32 getMin() const;
    virtual void setMin(int32 value);
    virtual int32 getMax() const;
    virtual void setMax(int32 value);
    // value raised to getMin, then lowered to getMax.
    virtual int32 limitValue(int32 value) const;
    float getNormalized() const override;
    virtual void setNormalized(float value);
    void setEnabled(bool on) override;
    bool isEnabled() const override;
    virtual void setNotifyEnabled(bool on);
    virtual void setImmediateNotify(bool on);

    // ---- user changes (the target is told)
    virtual void decrement();
    virtual void increment();
    virtual void applyValueOf(UValue* other);
    // False when the value has no default.
    bool resetToDefault() override;
    virtual bool getDefaultValue(int32* value) const;
    virtual bool setDefaultValue(int32 value);
    void applyIntValue(int32 value) override;
    virtual void notifyTarget();
    virtual void beginEdit();
    virtual void endEdit();
    // User changes of such a value are made between beginEdit and endEdit.
    virtual bool wantsEditBrackets() const { return hasFlags(kGestureMode); }

    // ---- switches
    virtual void setGestureMode(bool on);
    virtual bool isGestureMode() const;
    virtual void setFlagBit15(bool on);
    virtual bool getFlagBit15() const;
    virtual void setFlagBit18(bool on);
    virtual bool getFlagBit18() const;
    virtual bool isEditing() const;
    virtual void setEditingFlag(bool on);

    // ---- text
    virtual void getString(Orvanta::String& out) const;
    // The text the value would show holding value; nobody hears of the
    // temporary change.
    virtual void getStringForValue(int32 value, Orvanta::String& out);
    virtual void getStringForNormalized(float value, Orvanta::String& out);
    virtual void getDisplayString(Orvanta::String& out, int32 maxLength) const;
    // The base class: on for its translated "On", off for anything else.
    void setFromString(const char* text) override;

    virtual void setKind(int32 kind);
    virtual int32 getKind() const;
    int32 getValue() const override;
    void getCString(char* buffer) const override;
    int32 getMinimum() const override;
    int32 getMaximum() const override;
    // The plug (an IValueTargetPlug) becomes the owned target through a
    // UPlugTarget; null removes the target.
    void setPlugTarget(Orvanta::FUnknown* plug, int32 tag) override;
    float getFloatValue() const override;
    void setFloatValue(float value, bool notifyTarget) override;
    float getFloatMin() const override;
    float getFloatMax() const override;
    void setFloatMin(float value) override;
    void setFloatMax(float value) override;
    int32 getValueType() const override;
    void enableNotify(bool on) override;
    void setEditing(bool on) override;
    bool isBeingEdited() const override;
    void copyString(char* buffer, int32* size) const override;
    // Nothing for null text; with notifyTarget false the target does not hear
    // of the parse.
    void setStringNotify(const char* text, bool notifyTarget) override;
    void setNormalizedNotify(float value, bool notifyTarget) override;
    void setIntValueNotify(int32 value, bool notifyTarget) override;
    void setMinimum(int32 value) override;
    void setMaximum(int32 value) override;
    CmObject* getTarget() const override;
    bool setDefaultFloat(float value) override;
    bool getDefaultFloat(float* value) const override;
    // 1 gesture mode, 2, 4 and 8 the owner-defined flags; false otherwise.
    bool queryFlag(int32 which) const override;
    // 1 gesture mode, 2 the owner-defined flag; other numbers are ignored.
    void setFlag(int32 which, bool on) override;

    uint32 getFlags() const { return flags; }

protected:
    void setFlagBits(uint32 mask, bool on) { flags = on ? (flags | mask) : (flags & ~mask); }
    bool hasFlags(uint32 mask) const { return (flags & mask) != 0; }

    uint32 flags = kEnabled | 1;
    int32 tag = 0;
    CmObject* target = nullptr;

private:
    // Runs change with reports off, restoring them afterwards.
    template <typename Change>
    void quietly(Change change);
    // Sends "BeginEdit" or "EndEdit" to a target that takes edits; true when
    // the target is a plug-in adapter, which then hears nothing further.
    bool sendEditMessage(const char* id);
};
