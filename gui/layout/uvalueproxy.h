// UValueProxy, a value that stands for another one, its target value, which
// can be exchanged at any time: controls bind to the proxy for their whole
// life while the proxy follows whichever channel or parameter is selected.
// Every state operation acts on the target value, the target value's change
// reports reach the proxy's dependants, and the proxy detaches itself when
// the target value goes. UAliasValue forwards the same way but keeps its own
// tag and target object; UValueSelector picks its target value from a list
// by the integer of a selector value.
//
// A proxy may be attached on any thread; everything else belongs to the
// main thread.
#pragma once

#include "services/uvalue.h"

#include <vector>

class UValueProxy : public UValue {
    CM_DECLARE_CLASS(UValueProxy, UValue)

public:
    // [any-thread] Attaches to targetValue when it is not null.
    explicit UValueProxy(UValue* targetValue = nullptr);
    UValueProxy(const UValueProxy& other);
    // Detaches.
    ~UValueProxy() override;

    // The value's own interfaces; others as CmObject, then the target value's.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(UValue)

    // Passes the target value's reports on; its destruction detaches.
    void update(CmObject* changedObject, int32 code) override;

    // [any-thread] Retains the new target value and takes over its tag and
    // target object; the dependants hear of the exchange.
    virtual void setTargetValue(UValue* value);
    // Links the proxy and the target value to target under tag.
    virtual void linkTarget(CmObject* target, int32 tag);
    UValue* getTargetValue() const { return targetValue; }
    // The innermost value that is not a proxy, following chains of proxies.
    UValue* resolveTarget() const;

    // Own tag and the target value's.
    void setTag(int32 tag) override;

    int32 getIntValue() const override;
    int32 getMin() const override;
    int32 getMax() const override;
    void setIntValue(int32 value) override;
    void setMin(int32 value) override;
    void setMax(int32 value) override;
    int32 limitValue(int32 value) const override;
    float getNormalized() const override;
    void setNormalized(float value) override;
    void setEnabled(bool on) override;
    bool isEnabled() const override;
    // Own flag, and the target value's when there is one.
    void setNotifyEnabled(bool on) override;
    void setImmediateNotify(bool on) override;

    void decrement() override;
    void increment() override;
    void applyValueOf(UValue* other) override;
    bool resetToDefault() override;
    bool getDefaultValue(int32* value) const override;
    // The target value applies it; when it has no target object of its own,
    // the proxy's target object hears of it.
    void applyIntValue(int32 value) override;
    void notifyTarget() override;
    void beginEdit() override;
    void endEdit() override;

    void setGestureMode(bool on) override;
    bool isGestureMode() const override;
    void setFlagBit15(bool on) override;
    // True without a target value.
    bool getFlagBit15() const override;
    bool isEditing() const override;
    void setEditingFlag(bool on) override;

    // Without a target value out is left as it is.
    void getString(Orvanta::String& out) const override;
    void getStringForValue(int32 value, Orvanta::String& out) override;
    void getStringForNormalized(float value, Orvanta::String& out) override;
    void getDisplayString(Orvanta::String& out, int32 maxLength) const override;
    void setFromString(const char* text) override;
    void setStringNotify(const char* text, bool notifyTarget) override;
    void setKind(int32 kind) override;
    int32 getKind() const override;
    float getFloatValue() const override;
    void setFloatValue(float value, bool notifyTarget) override;
    float getFloatMin() const override;
    float getFloatMax() const override;
    void setFloatMin(float value) override;
    void setFloatMax(float value) override;
    // The target value takes it; with notify the proxy's target object hears.
    void setNormalizedNotify(float value, bool notifyTarget) override;

protected:
    // Exchanges the held target value: leaves and releases the old one,
    // retains and depends on the new one.
    void exchangeTargetValue(UValue* value);
    // Drops the pointer to a target value that announced its destruction.
    void forgetDestroyedTargetValue();
    // Copies the target value's target object and tag; false when they were
    // already the same.
    bool copyLinkFromTargetValue();
    // Reports an exchange: at once on the main thread, elsewhere through the
    // value's own change report.
    void reportExchange();

    UValue* targetValue = nullptr;
};

class UAliasValue : public UValueProxy {
    CM_DECLARE_CLASS(UAliasValue, UValueProxy)

public:
    explicit UAliasValue(UValue* targetValue = nullptr);
    UAliasValue(const UAliasValue& other);

    void update(CmObject* changedObject, int32 code) override;
    // Its own tag only.
    void setTag(int32 tag) override { UValue::setTag(tag); }
    // Never touches its own tag or target object.
    void setTargetValue(UValue* value) override;
    // Links the target value only.
    void linkTarget(CmObject* target, int32 tag) override;
};

class UValueSelector : public UValueProxy {
    CM_DECLARE_CLASS_NO_RECORD(UValueSelector, UValueProxy)

public:
    UValueSelector();
    // Shares the target value and the selector value; copies the list.
    UValueSelector(const UValueSelector& other);
    ~UValueSelector() override;

    // Retains value; the selector's range grows to the list.
    void addValue(UValue* value);
    UValue* getSelectorValue() const { return selector; }
    int32 countValues() const { return int32(values.size()); }

    // The selector value's integer picks the target value.
    void update(CmObject* changedObject, int32 code) override;

private:
    UValue* selector;
    std::vector<UValue*> values;
};
