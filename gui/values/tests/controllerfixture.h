// A controller on a manual clock with scripted alerts, and small idle
// clients that count their calls.
#pragma once

#include "base/fmessage.h"
#include "platform/testkit/manualclock.h"
#include "platform/testkit/scriptedalert.h"
#include "values/ucontroller.h"
#include "values/uview.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

class ControllerTest : public testing::Test {
protected:
    ManualClock clock{1000};
    ScriptedAlert alerts;
    UController controller{0};
};

// Receives the "Idle" message.
class IdleReceiver : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(IdleReceiver, CmObject)

public:
    int32 receiveMessage(FMessage* message) override {
        if (!message->hasId("Idle")) return 0;
        lastTicks = message->intValue("CurrentTicks");
        ++calls;
        if (action) action();
        return 1;
    }

    std::atomic<int> calls{0};
    int64 lastTicks = 0;
    std::function<void()> action;
};

// A periodic task.
class PeriodicTask : public Orvanta::IIdleHandler {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }
    void onIdle() override {
        ++calls;
        if (action) action();
    }

    std::atomic<int> calls{0};
    std::function<void()> action;
};

// A view that asked for idle calls.
class IdleView : public UView {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(IdleView, UView)

public:
    void onIdle(int32 now) override {
        lastNow = now;
        ++calls;
        if (action) action();
    }

    int calls = 0;
    int32 lastNow = 0;
    std::function<void()> action;
};
