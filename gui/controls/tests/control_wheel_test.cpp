#include "controls/ucontrol.h"
#include "testsupport/controlfixture.h"
#include "testsupport/recordingtarget.h"
#include "values/uintvalue.h"

#include <limits>

namespace {

constexpr int32 kIntMin = std::numeric_limits<int32>::min();
constexpr int32 kIntMax = std::numeric_limits<int32>::max();

struct WheelCase {
    const char* name;
    int32 min, max, start;
    int64 distance;
    int64 axis;  // 0: no "Axis"
    int32 modifiers;
    int32 kind;
    bool enabled;
    int32 answer;
    int32 result;
    int32 tolerance = 0;  // single-precision positions on the widest range
};

int32 sendWheel(UControl& control, int64 distance, int64 axis) {
    auto* message = new FMessage("Wheel");
    message->putInt("Distance", distance);
    if (axis) message->putInt("Axis", axis);
    const int32 answer = control.receiveMessage(message);
    message->release();
    return answer;
}

// A value that sends its target the edit messages.
class EditTellingValue : public UIntValue {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(EditTellingValue, UIntValue)

public:
    EditTellingValue(int32 min, int32 max) : UIntValue(min, max) {
        setFlagBits(kTargetTakesEdits, true);
        setKind(2);
    }
};

}  // namespace

using ControlWheelTest = ControlTest;

TEST_F(ControlWheelTest, WheelStepsOrMovesTheValueByItsRange) {
    const WheelCase cases[] = {
        {"small range: one step whatever the distance", 0, 100, 50, 5, 0, 0, 2, true, 1, 51},
        {"small range downwards", 0, 100, 50, -3, 1, 0, 2, true, 1, 49},
        {"wide range: 1 % per step", 0, 1000, 500, 1, 0, 0, 2, true, 1, 510},
        {"wide range, distance 3", 0, 1000, 500, 3, 0, 0, 2, true, 1, 530},
        {"wide range with shift: 0.2 %", 0, 1000, 500, 1, 0, 1, 2, true, 1, 502},
        {"wide range clamped at the top", 0, 1000, 995, 4, 0, 0, 2, true, 1, 1000},
        {"wide range clamped at the bottom", 0, 1000, 5, -4, 0, 0, 2, true, 1, 0},
        {"reversed kind", 0, 100, 50, 1, 0, 0, 4, true, 1, 49},
        {"full int32 range does not overflow", kIntMin, kIntMax, 0, 1, 0, 0, 2, true, 1, 42949673, 512},
        {"plain state value is declined", 0, 1, 0, 1, 0, 0, 1, true, 0, 0},
        {"disabled value is declined", 0, 100, 50, 1, 0, 0, 2, false, 0, 50},
        {"horizontal wheel is swallowed", 0, 100, 50, 1, 2, 0, 2, true, 1, 50},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* value = new UIntValue(c.min, c.max);
        value->setIntValue(c.start);
        value->setKind(c.kind);
        value->setEnabled(c.enabled);
        auto* control = new UControl(URect(0, 0, 20, 100), "wheel", value);
        controller.setKeyModifiers(c.modifiers);
        EXPECT_EQ(sendWheel(*control, c.distance, c.axis), c.answer);
        EXPECT_NEAR(value->getIntValue(), c.result, c.tolerance);
        control->release();
        value->release();
    }
}

TEST_F(ControlWheelTest, EveryWheelEditIsOpenedAndClosed) {
    RecordingTarget target;
    auto* value = new EditTellingValue(0, 100);
    value->setTarget(&target, 9, false);
    value->setIntValue(100);
    auto* control = new UControl(URect(0, 0, 20, 100), "wheel", value);

    EXPECT_EQ(sendWheel(*control, 1, 0), 1);  // at the maximum: taken, nothing told
    EXPECT_EQ(target.log, (std::vector<std::string>{"BeginEdit", "EndEdit"}));
    target.log.clear();
    EXPECT_EQ(sendWheel(*control, -1, 0), 1);
    EXPECT_EQ(target.log, (std::vector<std::string>{"BeginEdit", "update 9 99", "EndEdit"}));
    EXPECT_FALSE(value->isEditing());

    auto* other = new FMessage("Scroll");
    EXPECT_EQ(control->receiveMessage(other), 0);
    other->release();
    control->release();
    value->release();
}
