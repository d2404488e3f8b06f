#include "controls/ucontrol.h"
#include "recordingcontrol.h"
#include "testsupport/controlfixture.h"
#include "values/uintvalue.h"
#include "windows/uwindow.h"

namespace {

UIntValue* immediateValue(int32 min, int32 max) {
    auto* value = new UIntValue(min, max);
    value->setImmediateNotify(true);
    return value;
}

}  // namespace

TEST(ControlBinding, EachConstructorBindsTheValueItsFormAsksFor) {
    struct Case {
        const char* name;
        RecordingControl* control;
        int32 current, min, max;
        bool hasDefault;
    };
    const URect frame(0, 0, 40, 20);
    Case cases[] = {
        {"null value", new RecordingControl(frame, "a", nullptr), 0, 0, 100, false},
        {"range", new RecordingControl(frame, "b", 7, 5, 9), 7, 5, 9, false},
        {"range with default", new RecordingControl(frame, "c", 30, 0, 50, 25), 30, 0, 50, true},
        {"default constructed", new RecordingControl(), 0, 0, 100, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.control->getIntValue(), c.current);
        EXPECT_EQ(c.control->getMin(), c.min);
        EXPECT_EQ(c.control->getMax(), c.max);
        int32 defaultValue = 0;
        EXPECT_EQ(c.control->getValue()->getDefaultValue(&defaultValue), c.hasDefault);
        EXPECT_TRUE(c.control->redraws.empty());  // construction never updates
        c.control->release();
    }
}

TEST(ControlBinding, ControlsOnOneValueFollowItsChanges) {
    UIntValue* value = immediateValue(0, 10);
    auto* first = new RecordingControl(URect(0, 0, 30, 10), "first", value);
    auto* second = new RecordingControl(URect(0, 0, 30, 10), "second", value);
    EXPECT_EQ(value->getRefCount(), 3);
    first->setIntValue(4);
    EXPECT_EQ(second->getIntValue(), 4);
    ASSERT_EQ(second->redraws.size(), 1u);
    EXPECT_EQ(second->redraws[0], URect(0, 0, 30, 10));
    first->release();
    second->release();
    EXPECT_EQ(value->getRefCount(), 1);
    value->release();
}

TEST(ControlBinding, ADefaultConstructedControlFollowsOnlyWhatSetValueBinds) {
    auto* control = new RecordingControl();
    control->setIntValue(50);
    EXPECT_TRUE(control->redraws.empty());

    UIntValue* value = immediateValue(0, 10);
    control->setValue(value);
    EXPECT_EQ(value->getRefCount(), 2);
    EXPECT_TRUE(control->redraws.empty());  // no window on screen: no change told
    value->setIntValue(3);
    EXPECT_EQ(control->redraws.size(), 1u);

    control->setValue(value);  // binding the same value again keeps it alive
    EXPECT_EQ(value->getRefCount(), 2);
    control->setValue(nullptr);
    EXPECT_EQ(value->getRefCount(), 1);
    EXPECT_EQ(control->getMax(), 100);
    value->setIntValue(5);
    EXPECT_EQ(control->redraws.size(), 1u);
    value->release();
    control->release();
}

TEST(ControlBinding, ADestroyedValueLeavesTheControlAWorkingPrivateValue) {
    UIntValue* value = immediateValue(0, 10);
    auto* control = new RecordingControl(URect(0, 0, 30, 10), "c", value);
    // The owner destroys the value although the control still holds it.
    delete value;
    EXPECT_NE(control->getValue(), nullptr);
    EXPECT_EQ(control->getMax(), 100);
    EXPECT_TRUE(control->redraws.empty());
    control->getValue()->setImmediateNotify(true);
    control->setIntValue(42);
    EXPECT_EQ(control->getIntValue(), 42);
    EXPECT_EQ(control->redraws.size(), 1u);
    control->release();
}

TEST(ControlBinding, EnablingReachesValueAndView) {
    UIntValue* value = immediateValue(0, 10);
    auto* control = new RecordingControl(URect(0, 0, 30, 10), "c", value);
    control->setEnabled(false);
    EXPECT_FALSE(value->isEnabled());
    EXPECT_TRUE(control->looksDisabled());
    value->setEnabled(true);
    EXPECT_FALSE(control->looksDisabled());
    control->release();
    value->release();
}

using ControlFocusTest = ControlTest;

TEST_F(ControlFocusTest, DisablingTheFocusedControlsValueTakesTheFocusAway) {
    auto* window = new UDocWindow(URect(0, 40, 300, 300), 0, "w");
    UIntValue* value = immediateValue(0, 10);
    auto* control = new RecordingControl(URect(10, 10, 50, 30), "c", value);
    auto* other = new RecordingControl(URect(60, 10, 90, 30), "other");
    window->addView(control);
    window->addView(other);

    window->setFocusView(control);
    EXPECT_TRUE(window->isFocusView(control));
    value->setEnabled(false);
    EXPECT_FALSE(window->isFocusView(control));
    EXPECT_EQ(window->getFocusView(), nullptr);
    EXPECT_TRUE(control->looksDisabled());
    ASSERT_EQ(control->redraws.size(), 1u);
    EXPECT_EQ(control->redraws[0], URect(0, 0, 40, 20));

    // Disabling a value whose control has no focus leaves the focus alone.
    window->setFocusView(other);
    value->setEnabled(true);
    value->setEnabled(false);
    EXPECT_TRUE(window->isFocusView(other));
    window->close();
    value->release();
}

TEST_F(ControlFocusTest, BindingAValueInAWindowOnScreenTellsItsDependants) {
    auto* window = new UDocWindow(URect(0, 40, 300, 300), 0, "w");
    auto* control = new RecordingControl(URect(10, 10, 50, 30), "c");
    auto* mirror = new RecordingControl(URect(10, 40, 50, 60), "mirror");
    window->addView(control);
    window->addView(mirror);
    UIntValue* value = immediateValue(0, 10);
    mirror->setValue(value);
    EXPECT_TRUE(mirror->redraws.empty());  // no native window yet

    window->show();
    value->setEnabled(false);
    mirror->redraws.clear();
    control->setValue(value);
    EXPECT_EQ(control->redraws.size(), 1u);
    EXPECT_EQ(mirror->redraws.size(), 1u);
    EXPECT_TRUE(control->looksDisabled());
    window->close();
    value->release();
}
