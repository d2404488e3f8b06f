// Test support for controls: an event controller on a manual clock with
// scripted alerts, whose current mouse buttons and modifier keys a test sets
// as an event would.
#pragma once

#include "platform/testkit/manualclock.h"
#include "platform/testkit/scriptedalert.h"
#include "values/ucontroller.h"

#include <gtest/gtest.h>

class ControlTest : public testing::Test {
protected:
    // The state of the current mouse event.
    void pressWith(int32 buttons, int32 modifiers) {
        controller.setEventMouseButtons(int16(buttons));
        controller.setKeyModifiers(modifiers);
    }

    ManualClock clock{1000};
    ScriptedAlert alerts;
    UController controller{0};
};
