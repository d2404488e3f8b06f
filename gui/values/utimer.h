// UTimer, a repeating timer of the event loop that sends the FMessage
// "Timer" (object attribute "Timer": the timer) to its receiver, not owned,
// each period. Made by UController::createTimer; releasing it stops it.
#pragma once

#include "base/cmobject.h"

#include <cstdint>

class UTimer : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UTimer, CmObject)

public:
    // [main-thread] Starts firing after periodMs, then every periodMs.
    UTimer(CmObject* receiver, int32 userValue, int32 periodMs);
    UTimer(const UTimer&) = delete;
    UTimer& operator=(const UTimer&) = delete;
    ~UTimer() override;

    CmObject* getReceiver() const { return receiver; }
    // The receiver goes: the timer fires without sending anything.
    void setReceiver(CmObject* newReceiver) { receiver = newReceiver; }
    int32 getUserValue() const { return userValue; }
    int32 getPeriod() const { return periodMs; }

private:
    void fire();

    CmObject* receiver;
    int32 userValue;
    int32 periodMs;
    uint32_t timerId = 0;
};
