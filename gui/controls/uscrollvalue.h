// UScrollValue, the position of a scroll bar: an integer value with a line
// step, a page step and the visible amount (each at least 1), an optional
// auto-scroll object that shapes the positions, and the pacing that keeps
// edge scrolling at a speed that grows with how far the mouse reaches.
#pragma once

#include "values/uintvalue.h"

class UScrollValue : public UIntValue {
    CM_DECLARE_CLASS_NO_RECORD(UScrollValue, UIntValue)

public:
    // Maps positions of an auto-scrolling value.
    class AutoScroll {
    public:
        virtual ~AutoScroll() = default;
        // direction 0: the position itself; 1 backwards, 2 forwards: the
        // next position in that direction.
        virtual int32 adjust(int32 position, int32 direction) = 0;
    };

    // Range 0..0, visible amount -1, steps 0.
    UScrollValue() : UIntValue(0, 0) {}
    UScrollValue(const UScrollValue& other) = default;

    void setLineStep(int32 step) { lineStep = step < 1 ? 1 : step; }
    int32 getLineStep() const { return lineStep; }
    void setPageStep(int32 step) { pageStep = step < 1 ? 1 : step; }
    int32 getPageStep() const { return pageStep; }
    // Reports a change when the amount changes.
    void setVisibleAmount(int32 amount);
    int32 getVisibleAmount() const { return visibleAmount; }
    // Not owned.
    void setAutoScroll(AutoScroll* object) { autoScroll = object; }
    AutoScroll* getAutoScroll() const { return autoScroll; }

    // Through the auto-scroll object when there is one.
    void setIntValue(int32 value) override;
    // Whether an edge step is due now; ratio is how far the mouse reaches
    // (0..1). The next one is due (1 - ratio) x 450 + 50 ms later.
    bool isStepDue(double ratio);

private:
    int32 lineStep = 0;
    int32 pageStep = 0;
    int32 visibleAmount = -1;
    AutoScroll* autoScroll = nullptr;
    int32 nextStepTime = 0;
    int32 stepInterval = 0;
};
