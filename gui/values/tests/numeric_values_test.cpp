// Integer and float values: bounds, normalised positions, number text and
// typed text with operators, defaults, stored forms and transforms.
#include "base/fattributes.h"
#include "values/tests/valueprobes.h"
#include "values/ufloatvalue.h"
#include "values/uintvalue.h"
#include "values/urationalvalue.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

std::string text(const UValue& value) {
    Orvanta::String out;
    value.getString(out);
    return out.text();
}

TEST(IntValues, BoundsHoldAndOnlyChangesAreReported) {
    struct Case {
        const char* name;
        void (*change)(UIntValue&);
        int32 value, minimum, maximum;
        int reports;
    };
    const Case cases[] = {
        {"set above the maximum", [](UIntValue& v) { v.setIntValue(15); }, 10, 0, 10, 1},
        {"set the same twice", [](UIntValue& v) { v.setIntValue(5), v.setIntValue(5); }, 5, 0, 10, 1},
        {"a minimum above the maximum", [](UIntValue& v) { v.setMin(20); }, 20, 20, 20, 1},
        {"a maximum below the value", [](UIntValue& v) { v.setIntValue(5), v.setMax(3); }, 3, 0, 3, 2},
        {"a maximum below the minimum", [](UIntValue& v) { v.setMax(-5); }, -5, 0, -5, 1},
        {"the same maximum", [](UIntValue& v) { v.setMax(10); }, 0, 0, 10, 0},
        {"a minimum below the value reports", [](UIntValue& v) { v.setIntValue(5), v.setMin(2); }, 5, 2, 10, 2},
    };
    for (const Case& c : cases) {
        UIntValue value(0, 10);
        ReportCounter counter(&value);
        c.change(value);
        EXPECT_EQ(value.getIntValue(), c.value) << c.name;
        EXPECT_EQ(value.getMin(), c.minimum) << c.name;
        EXPECT_EQ(value.getMax(), c.maximum) << c.name;
        EXPECT_EQ(counter.reports, c.reports) << c.name;
    }
}

TEST(IntValues, NormalisedPositionsRoundHalfUpAndSpanAllOfInt32) {
    UIntValue small(0, 3);
    small.setNormalized(0.5f);
    EXPECT_EQ(small.getIntValue(), 2);
    UIntValue empty(4, 4);
    EXPECT_EQ(empty.getNormalized(), 0.0f);
    UIntValue wide(INT32_MIN, INT32_MAX);
    wide.setIntValue(INT32_MAX);
    EXPECT_FLOAT_EQ(wide.getNormalized(), 1.0f);
    wide.setNormalized(0.0f);
    EXPECT_EQ(wide.getIntValue(), INT32_MIN);
}

TEST(IntValues, TypedTextWithOperatorsTellsTheTarget) {
    struct Case {
        const char* typed;
        int32 before, after;
    };
    const Case cases[] = {
        {"12", 5, 12}, {"3+", 5, 8},     {"2-", 5, 3},       {"2*", 5, 10},   {"4/", 9, 2},
        {"0/", 9, 9},  {"2,7+", 5, 7},   {"abc", 5, 0},      {"1e20", 5, 100}, {"3e9*", 5, 100},
        {"-1e20", 5, -100},
    };
    for (const Case& c : cases) {
        UIntValue value(-100, 100);
        TargetCounter target;
        value.setTarget(&target, 0, false);
        value.setIntValue(c.before);
        const std::string typed = c.typed;
        value.setFromString(typed.c_str());
        EXPECT_EQ(value.getIntValue(), c.after) << c.typed;
        EXPECT_EQ(target.told, 1) << c.typed;
        EXPECT_EQ(typed, c.typed) << "the typed text stays as it was";
    }
    UIntValue value(-100, 100);
    value.setIntValue(-42);
    EXPECT_EQ(text(value), "-42");
}

TEST(FloatValues, TextAndStepsFollowThePrecision) {
    struct Case {
        int32 precision;
        float value;
        const char* shown;
        float afterIncrement;
    };
    const Case cases[] = {
        {-1, 2.5f, "2.5", 2.51f}, {-1, 3.0f, "3", 3.01f},     {-1, 2.05f, "2.05", 2.06f},
        {2, -0.001f, "0.00", 0.009f}, {1, 1.25f, "1.2", 1.35f}, {4, 1.0f, "1.0000", 2.0f},
        {0, 7.4f, "7", 8.4f},
    };
    for (const Case& c : cases) {
        UFloatValue value(-10.0f, 10.0f);
        value.setPrecision(c.precision);
        value.setFloat(c.value);
        EXPECT_EQ(text(value), c.shown) << c.precision << " " << c.value;
        value.increment();
        EXPECT_NEAR(value.getFloat(), c.afterIncrement, 1e-5) << c.precision << " " << c.value;
    }
}

TEST(FloatValues, TypedTextAcceptsACommaAndOperators) {
    struct Case {
        const char* typed;
        float before, after;
    };
    const Case cases[] = {{"1,5", 0, 1.5f}, {"2/", 3, 1.5f}, {"0/", 3, 3}, {"abc", 3, 0},
                          {"3+", 1, 4},     {"2*", 3, 6},    {"1e20", 0, 100}, {"nan", 3, 3}};
    for (const Case& c : cases) {
        UFloatValue value(-100.0f, 100.0f);
        value.setFloat(c.before);
        value.setFromString(c.typed);
        EXPECT_FLOAT_EQ(value.getFloat(), c.after) << c.typed;
    }
}

TEST(FloatValues, DefaultsOtherValuesAndStoredForms) {
    UFloatDefValue value(0.0f, 10.0f, 2.5f);
    TargetCounter target;
    value.setTarget(&target, 0, false);
    value.setFloat(7.0f);
    EXPECT_TRUE(value.resetToDefault());
    EXPECT_FLOAT_EQ(value.getFloat(), 2.5f);
    float normal = 0;
    EXPECT_TRUE(value.getDefaultNormalized(&normal));
    EXPECT_FLOAT_EQ(normal, 0.25f);
    int32 whole = 0;
    EXPECT_TRUE(value.getDefaultValue(&whole));
    EXPECT_EQ(whole, 2);

    URationalValue seven;
    seven.setRational(7, 2);
    value.applyValueOf(&seven);
    EXPECT_FLOAT_EQ(value.getFloat(), 3.0f);

    FAttributes stored;
    value.setFloat(4.5f);
    value.storeAttributes(&stored);
    value.setFloat(1.0f);
    const int toldBefore = target.told;
    value.restoreAttributes(&stored);
    EXPECT_FLOAT_EQ(value.getFloat(), 4.5f);
    EXPECT_EQ(target.told, toldBefore + 1);

    UFloatValue plain;
    EXPECT_FALSE(plain.resetToDefault());
    EXPECT_EQ(plain.getValueType(), Orvanta::IValue2::kFloatValueType);
}

// 0..1 onto 20..20000, logarithmically.
class LogTransform : public Orvanta::IValueTransformer {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++references; }
    int32 release() override { return --references; }
    float toNormalized(float plain) override { return std::log(plain / 20.0f) / std::log(1000.0f); }
    float fromNormalized(float normalized) override { return 20.0f * std::pow(1000.0f, normalized); }
    int references = 0;
};

TEST(FloatValues, ATransformGivesTheRangeAndThePositions) {
    LogTransform transform;
    {
        UFloatTransformValue value(&transform);
        EXPECT_FLOAT_EQ(value.getFloatMin(), 20.0f);
        EXPECT_NEAR(value.getFloatMax(), 20000.0f, 0.1f);
        value.setNormalized(0.5f);
        EXPECT_NEAR(value.getFloat(), 632.46f, 0.1f);
        EXPECT_NEAR(value.getNormalized(), 0.5f, 1e-5f);
        CmObject* copy = value.clone();
        EXPECT_EQ(transform.references, 2);
        copy->release();
        void* target = nullptr;
        ASSERT_EQ(value.queryInterface(Orvanta::IValueTransformTarget::iid.toTUID(), &target), kResultOk);
        EXPECT_EQ(static_cast<Orvanta::IValueTransformTarget*>(target)->getTransform(), &transform);
        value.release();  // the interface's reference
    }
    EXPECT_EQ(transform.references, 0);
}

}  // namespace
