// Scroll positions and edge pacing.
#include "controls/uscrollvalue.h"

#include "values/ucontroller.h"

#include <algorithm>

void UScrollValue::setVisibleAmount(int32 amount) {
    amount = std::max(amount, 1);
    if (amount == visibleAmount) return;
    visibleAmount = amount;
    changed(0);
}

void UScrollValue::setIntValue(int32 newValue) {
    UIntValue::setIntValue(autoScroll ? autoScroll->adjust(newValue, 0) : newValue);
}

bool UScrollValue::isStepDue(double ratio) {
    const int32 now = UController::getSystemTime();
    const int32 ahead = int32(uint32(nextStepTime) - uint32(now));
    if (ahead > 0 && ahead <= stepInterval) return false;
    stepInterval = int32((1.0 - std::clamp(ratio, 0.0, 1.0)) * 450.0 + 50.0);
    nextStepTime = now + stepInterval;
    return true;
}
