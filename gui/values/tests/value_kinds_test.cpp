// The integer, floating-point and text values: ranges hold on every set, and
// dependants hear of real changes only.
#include "services/fdependencies.h"
#include "values/ufloatvalue.h"
#include "values/uintvalue.h"
#include "values/ustringvalue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class ChangeCounter : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ChangeCounter, CmObject)

public:
    ~ChangeCounter() override { FDependencies::instance()->removeDependent(nullptr, this); }
    void update(CmObject*, int32) override { ++changes; }
    int changes = 0;
};

TEST(ValueKinds, IntegerValuesStayInTheirRange) {
    UIntValue value(10, 20);
    EXPECT_EQ(value.getIntValue(), 10);
    value.setIntValue(25);
    EXPECT_EQ(value.getIntValue(), 20);
    value.setMax(15);
    EXPECT_EQ(value.getIntValue(), 15);
    value.setMin(30);  // the maximum follows, the value is pulled up
    EXPECT_EQ(value.getMax(), 30);
    EXPECT_EQ(value.getIntValue(), 30);

    UIntDefValue withDefault(0, 10, 4);
    withDefault.setIntValue(9);
    EXPECT_TRUE(withDefault.resetToDefault());
    EXPECT_EQ(withDefault.getIntValue(), 4);
}

TEST(ValueKinds, OnlyRealChangesAreReported) {
    ChangeCounter counter;
    UIntValue number(0, 10);
    UStringValue text;
    UFloatValue ratio(0.0f, 2.0f);
    for (UValue* value : {static_cast<UValue*>(&number), static_cast<UValue*>(&text), static_cast<UValue*>(&ratio)}) {
        value->setImmediateNotify(true);
        value->addDependent(&counter);
    }
    number.setIntValue(3);
    number.setIntValue(3);
    text.setString("a");
    text.setString("a");
    ratio.setFloat(1.5f);
    ratio.setFloat(1.5f);
    ratio.setFloat(std::nanf(""));  // keeps 1.5
    EXPECT_EQ(counter.changes, 3);
    EXPECT_FLOAT_EQ(ratio.getFloatValue(), 1.5f);
    ratio.setFloat(9.0f);
    EXPECT_FLOAT_EQ(ratio.getFloatValue(), 2.0f);
    EXPECT_FLOAT_EQ(ratio.getNormalized(), 1.0f);
    for (UValue* value : {static_cast<UValue*>(&number), static_cast<UValue*>(&text), static_cast<UValue*>(&ratio)})
        value->removeDependent(&counter);
}

TEST(ValueKinds, AppliedTextsAndFloatsTellTheTarget) {
    ChangeCounter target;
    UStringValue text;
    text.setTarget(&target, 0, false);
    text.setString("quiet");
    text.applyString("told");
    text.setFromString("told too");
    UFloatDefValue ratio(0.0f, 1.0f, 0.25f);
    ratio.setTarget(&target, 0, false);
    ratio.applyFloat(0.5f);
    EXPECT_TRUE(ratio.resetToDefault());
    EXPECT_FLOAT_EQ(ratio.getFloatValue(), 0.25f);
    EXPECT_EQ(target.changes, 4);
}

}  // namespace
