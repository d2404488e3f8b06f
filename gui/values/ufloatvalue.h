// UFloatValue, a floating-point value within a range, shown with a number
// of decimals; UFloatDefValue, the same with a default; and
// UFloatTransformValue, whose range and normalised position come from a
// transform (a plug-in's curve). The integer face is the float cut toward
// zero. Plug-ins reach the precision through IFloatValue and the transform
// through IValueTransformTarget.
#pragma once

#include "services/uvalue.h"
#include "values/ifloatvalue.h"

class UFloatValue : public UValue, public Orvanta::IFloatValue {
    CM_DECLARE_CLASS(UFloatValue, UValue)

public:
    // Starts at minimum, precision 4, kind 2.
    UFloatValue(float minimum = 0.0f, float maximum = 1.0f);
    UFloatValue(const UFloatValue& other) = default;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    float getFloat() const { return value; }
    // Stores the value held within the range; the dependants hear of a change.
    virtual void setFloat(float value);
    // f raised to the minimum, then lowered to the maximum.
    virtual float limitFloat(float value) const;
    // Sets, then tells the target.
    virtual void applyFloat(float value);
    virtual bool getFloatDefault(float* value) const;
    virtual bool setFloatDefault(float value);
    void setPrecision(int32 newPrecision) override { precision = newPrecision; }
    int32 getPrecision() const override { return precision; }

    float getFloatValue() const override { return value; }
    void setFloatValue(float value, bool notifyTarget) override;
    float getFloatMin() const override { return minimum; }
    float getFloatMax() const override { return maximum; }
    void setFloatMin(float value) override;
    void setFloatMax(float value) override;
    void setIntValue(int32 value) override { setFloat(float(value)); }
    int32 getIntValue() const override;
    int32 getMin() const override;
    int32 getMax() const override;
    void setMin(int32 value) override { setFloatMin(float(value)); }
    void setMax(int32 value) override { setFloatMax(float(value)); }
    float getNormalized() const override;
    void setNormalized(float value) override;
    int32 getValueType() const override { return kFloatValueType; }
    // By 1.0, or 0.1 and 0.01 at one and two (or trimmed) decimals.
    void increment() override;
    void decrement() override;
    void applyValueOf(UValue* other) override;
    bool getDefaultValue(int32* value) const override;
    bool setDefaultValue(int32 value) override;
    bool getDefaultFloat(float* value) const override { return getFloatDefault(value); }
    bool setDefaultFloat(float value) override { return setFloatDefault(value); }
    bool resetToDefault() override;
    bool getDefaultNormalized(float* out) const;
    void getString(Orvanta::String& out) const override;
    void setFromString(const char* text) override;
    // The binary form: the value as a float; reading applies it.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // "Value" as a float; restoring applies it.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

protected:
    float linearNormalized() const;

private:
    float minimum;
    float maximum;
    float value;
    int32 precision = 4;
};

class UFloatDefValue : public UFloatValue {
    CM_DECLARE_CLASS(UFloatDefValue, UFloatValue)

public:
    UFloatDefValue(float minimum = 0.0f, float maximum = 1.0f, float defaultValue = 0.0f)
        : UFloatValue(minimum, maximum), defaultValue(defaultValue) {}
    UFloatDefValue(const UFloatDefValue& other) = default;

    bool getFloatDefault(float* value) const override;
    bool setFloatDefault(float value) override;

private:
    float defaultValue;
};

class UFloatTransformValue : public UFloatDefValue, public Orvanta::IValueTransformTarget {
    CM_DECLARE_CLASS_NO_RECORD(UFloatTransformValue, UFloatDefValue)

public:
    // Range 0..1 until a transform sets it.
    explicit UFloatTransformValue(Orvanta::IValueTransformer* transform = nullptr);
    // Refers to the same transform, with a reference of its own.
    UFloatTransformValue(const UFloatTransformValue& other);
    ~UFloatTransformValue() override;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    Orvanta::IValueTransformer* getTransform() const override { return transform; }
    // The range becomes the transform's images of 0 and 1.
    void setTransform(Orvanta::IValueTransformer* transform) override;
    float getNormalized() const override;
    void setNormalized(float value) override;

private:
    Orvanta::IValueTransformer* transform = nullptr;
};
