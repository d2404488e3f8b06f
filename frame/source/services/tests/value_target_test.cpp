// A value's target: ownership across replacement, destruction and cloning,
// and what the target hears around edits.
#include "services/tests/valuelistener.h"
#include "services/uvalue.h"

#include <gtest/gtest.h>

namespace {

using Log = std::vector<std::string>;

TEST(ValueTarget, AnOwnedTargetIsReleasedOnceWhenReplaced) {
    int32 destroyedT = 0;
    int32 destroyedU = 0;
    auto* t = new CountedTarget(&destroyedT);
    auto* u = new CountedTarget(&destroyedU);
    auto* value = new UValue;
    value->setTarget(t, 3, true);
    EXPECT_TRUE(value->getFlags() & UValue::kOwnsTarget);
    value->setTarget(u, 4, false);
    EXPECT_EQ(destroyedT, 1);
    EXPECT_FALSE(value->getFlags() & UValue::kOwnsTarget);
    EXPECT_EQ(value->getTarget(), u);
    EXPECT_EQ(value->getTag(), 4);
    value->release();
    EXPECT_EQ(destroyedU, 0);
    EXPECT_EQ(destroyedT, 1);
    u->release();
}

TEST(ValueTarget, ANullTargetIsNeverOwned) {
    UValue value;
    value.setTarget(nullptr, 7, true);
    EXPECT_FALSE(value.getFlags() & UValue::kOwnsTarget);
    EXPECT_EQ(value.getTag(), 7);
    value.applyIntValue(1);  // no target: nothing to tell
    EXPECT_EQ(value.getIntValue(), 1);
}

TEST(ValueTarget, ACloneSharesButNeverOwnsTheTarget) {
    int32 destroyed = 0;
    auto* value = new UValue;
    value->setTarget(new CountedTarget(&destroyed), 9, true);
    value->setIntValue(1);
    value->setGestureMode(true);
    UValue* copy = value->clone();
    EXPECT_EQ(copy->getTarget(), value->getTarget());
    EXPECT_EQ(copy->getTag(), 9);
    EXPECT_EQ(copy->getIntValue(), 1);
    EXPECT_TRUE(copy->isGestureMode());
    EXPECT_FALSE(copy->getFlags() & UValue::kOwnsTarget);
    EXPECT_EQ(copy->getRefCount(), 1);
    copy->release();
    EXPECT_EQ(destroyed, 0);
    value->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(ValueTarget, SetStringNotifyCanKeepTheTargetOut) {
    ValueListener target;
    UValue value;
    value.setTarget(&target, 0, false);
    value.setStringNotify("On", false);
    EXPECT_EQ(value.getIntValue(), 1);
    EXPECT_TRUE(target.log.empty());
    EXPECT_EQ(value.getTarget(), &target);
    value.setStringNotify(nullptr, true);
    EXPECT_EQ(value.getIntValue(), 1);
    value.setStringNotify("on", true);  // only the exact text means on
    EXPECT_EQ(value.getIntValue(), 0);
    EXPECT_EQ(target.log, Log{"update 1"});
}

TEST(ValueTarget, IncrementAndDecrementStopAtTheRange) {
    ValueListener target;
    UValue value;
    value.setTarget(&target, 0, false);
    value.decrement();
    value.increment();
    value.increment();
    EXPECT_EQ(value.getIntValue(), 1);
    EXPECT_EQ(target.log.size(), 1u);
    UValue other;
    value.applyValueOf(&other);
    EXPECT_EQ(value.getIntValue(), 0);
    EXPECT_EQ(target.log.size(), 2u);
}

// Gesture mode, the edit-message bit and the always-tell bit decide what the
// target hears from the edit brackets.
struct EditCase {
    const char* name;
    uint32 extraFlags;
    int32 kind;
    Log expected;
};

class ValueEdits : public testing::TestWithParam<EditCase> {};

TEST_P(ValueEdits, TheTargetHears) {
    struct FlaggedValue : UValue {
        explicit FlaggedValue(uint32 extra) { flags |= extra; }
    };
    ValueListener target;
    FlaggedValue value(GetParam().extraFlags);
    value.setKind(GetParam().kind);
    value.setTarget(&target, 0, false);
    value.setEditing(true);
    EXPECT_TRUE(value.isBeingEdited());
    target.log.push_back("--");
    value.setEditing(false);
    EXPECT_FALSE(value.isEditing());
    EXPECT_EQ(target.log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ValueEdits,
    testing::Values(EditCase{"Plain", 0, 1, {"--"}},
                    EditCase{"GestureOnAPlainKind", UValue::kGestureMode, 1, {"update 1", "--"}},
                    EditCase{"GestureOnANumber", UValue::kGestureMode, 2, {"update 1", "--", "update 1"}},
                    EditCase{"GestureOnKind4", UValue::kGestureMode, 4, {"update 1", "--", "update 1"}},
                    EditCase{"AlwaysTellTheEnd", UValue::kAlwaysTellEditEnd, 1, {"--", "update 1"}},
                    EditCase{"EditMessages", UValue::kTargetTakesEdits, 2,
                             {"message BeginEdit with value", "--", "message EndEdit with value"}},
                    EditCase{"EditMessagesInGestures", UValue::kTargetTakesEdits | UValue::kGestureMode, 2,
                             {"message BeginEdit with value", "update 1", "--", "message EndEdit with value",
                              "update 1"}}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(ValueEdits, ABaseValueHasNoDefault) {
    ValueListener target;
    UValue value;
    value.setTarget(&target, 0, false);
    value.setGestureMode(true);
    float defaultValue = 5.0f;
    EXPECT_FALSE(value.resetToDefault());
    EXPECT_FALSE(value.getDefaultFloat(&defaultValue));
    EXPECT_FALSE(value.setDefaultFloat(1.0f));
    EXPECT_EQ(defaultValue, 5.0f);
    EXPECT_TRUE(target.log.empty());
}

TEST(ValueEdits, ResetToDefaultBracketsTheChangeInGestureMode) {
    struct DefaultOn : UValue {
        bool getDefaultValue(int32* value) const override {
            *value = 1;
            return true;
        }
    };
    ValueListener target;
    DefaultOn value;
    value.setKind(2);
    value.setTarget(&target, 0, false);
    value.setGestureMode(true);
    EXPECT_TRUE(value.resetToDefault());
    EXPECT_EQ(value.getIntValue(), 1);
    EXPECT_EQ(target.log, (Log{"update 1", "update 1", "update 1"}));
    EXPECT_TRUE(value.resetToDefault());  // already there: nobody told
    EXPECT_EQ(target.log.size(), 3u);
    float defaultValue = 0;
    EXPECT_TRUE(value.getDefaultFloat(&defaultValue));
    EXPECT_EQ(defaultValue, 1.0f);
}

}  // namespace
