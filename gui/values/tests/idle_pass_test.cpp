// The idle pass: its 10 ms gate on the controller's clock, the three kinds
// of idle clients, clients that come and go during a pass, alerts shown from
// a client, objects released later, and the event pump's timer.
#include "controllerfixture.h"

#include "services/fexception.h"
#include "services/ualert.h"

#include <cstdint>
#include <vector>

namespace {

class IdlePass : public ControllerTest {
protected:
    void SetUp() override { controller.addIdleHandler(&receiver); }
    void TearDown() override { controller.removeIdleHandler(&receiver); }

    IdleReceiver receiver;
};

TEST_F(IdlePass, ServesAtMostEveryTenMillisecondsAndFiveEarly) {
    struct Case {
        int64_t clockMs;
        bool serves;
        const char* why;
    };
    constexpr int64_t kWrap = int64_t{1} << 32;
    const Case cases[] = {
        {1000, true, "the first pass"},
        {1004, false, "6 ms before the next time"},
        {1005, true, "5 ms early is soon enough"},
        {1015, true, "on time"},
        {1016, false, "within the period"},
        {900, false, "the clock went back: start over, but not now"},
        {900, true, "started over"},
        {kWrap - 3, false, "the count wrapped: start over"},
        {kWrap - 3, true, "started over"},
        {kWrap + 4, true, "across the wrap, 7 ms later: 3 ms early"},
        {kWrap + 5, false, "within the period"},
    };
    int served = 0;
    for (const Case& c : cases) {
        clock.setMs(c.clockMs);
        EXPECT_TRUE(controller.onIdle());
        served += c.serves;
        EXPECT_EQ(receiver.calls, served) << "at " << c.clockMs << " ms: " << c.why;
    }
}

TEST_F(IdlePass, ServesViewsReceiversAndTasksWithTheTime) {
    IdleView view;
    view.setWantsIdle(true);
    view.setWantsIdle(true);  // asking twice keeps one entry
    PeriodicTask task;
    EXPECT_EQ(controller.addPeriodicTask(&task), 0);

    clock.setMs(4321);
    controller.onIdle();
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(view.lastNow, 4321);
    EXPECT_EQ(receiver.calls, 1);
    EXPECT_EQ(receiver.lastTicks, 4321);
    EXPECT_EQ(task.calls, 1);

    view.setWantsIdle(false);
    EXPECT_EQ(controller.removePeriodicTask(&task), 0);
    EXPECT_EQ(controller.removePeriodicTask(&task), 2) << "no longer registered";
    clock.advanceMs(10);
    controller.onIdle();
    EXPECT_EQ(view.calls, 1);
    EXPECT_EQ(task.calls, 1);
    EXPECT_EQ(receiver.calls, 2);
}

TEST_F(IdlePass, RemovingAPeriodicTaskFromAnEmptyListAnswersTwo) {
    PeriodicTask task;
    EXPECT_EQ(controller.removePeriodicTask(&task), 2);
}

TEST_F(IdlePass, ClientsRemovedDuringAPassSkipNoOther) {
    PeriodicTask first, second, third;
    first.action = [&] { controller.removePeriodicTask(&first); };
    for (PeriodicTask* task : {&first, &second, &third}) controller.addPeriodicTask(task);
    IdleReceiver late;
    receiver.action = [&] {
        controller.removeIdleHandler(&receiver);
        controller.addIdleHandler(&late);
    };
    IdleView goes, stays;
    goes.action = [&] { goes.setWantsIdle(false); };
    goes.setWantsIdle(true);
    stays.setWantsIdle(true);

    controller.onIdle();
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1) << "moved into the removed task's place";
    EXPECT_EQ(third.calls, 1);
    EXPECT_EQ(late.calls, 1) << "added during the pass, served in it";
    EXPECT_EQ(stays.calls, 1);

    controller.removePeriodicTask(&second);
    controller.removePeriodicTask(&third);
    controller.removeIdleHandler(&late);
}

TEST_F(IdlePass, AViewThatGoesLeavesTheIdleList) {
    auto* view = new IdleView;
    view->setWantsIdle(true);
    view->release();
    controller.onIdle();  // would reach the freed view otherwise
    EXPECT_EQ(receiver.calls, 1);
}

TEST_F(IdlePass, AnAlertFromAClientStartsNoNestedPass) {
    alerts.whileShown([&] {
        clock.advanceMs(50);
        controller.onIdle();  // what the alert's own loop does while it is up
    });
    receiver.action = [&] {
        if (receiver.calls == 1) UAlert::showInformation("Disk almost full");
    };
    controller.onIdle();
    EXPECT_EQ(receiver.calls, 1);
    ASSERT_EQ(alerts.messages(), std::vector<std::string>{"Disk almost full"});

    clock.advanceMs(10);
    controller.onIdle();
    EXPECT_EQ(receiver.calls, 2) << "idle work goes on once the alert is closed";
}

class Released : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(Released, CmObject)

public:
    explicit Released(int& count) : count(count) {}
    ~Released() override { ++count; }

private:
    int& count;
};

TEST_F(IdlePass, ObjectsHandedOverAreReleasedAtTheEndOfThePass) {
    int released = 0;
    controller.releaseLater(new Released(released));
    controller.releaseLater(new Released(released));
    EXPECT_EQ(released, 0);
    controller.onIdle();
    EXPECT_EQ(released, 2);
}

TEST_F(IdlePass, ThePumpsTimerRunsThePassEveryFortyMilliseconds) {
    struct Case {
        int64_t advanceMs;
        int calls;
    };
    const Case cases[] = {{0, 0}, {39, 0}, {1, 1}, {20, 1}, {20, 2}};
    for (const Case& c : cases) {
        clock.advanceMs(c.advanceMs);
        EXPECT_TRUE(controller.processEvents());
        EXPECT_EQ(receiver.calls, c.calls) << "at " << clock.nowMs() << " ms";
    }
}

TEST_F(IdlePass, AClientThatThrowsStopsNoLaterPass) {
    PeriodicTask failing;
    failing.action = [&] {
        if (failing.calls == 1) throw FException("The meter could not be read.");
    };
    controller.addPeriodicTask(&failing);
    controller.processEvents();  // the first step installs the pump's timer
    clock.advanceMs(40);
    EXPECT_TRUE(controller.processEvents());
    EXPECT_EQ(alerts.messages(), std::vector<std::string>{"The meter could not be read."});

    clock.advanceMs(40);
    controller.processEvents();
    EXPECT_EQ(failing.calls, 2);
    EXPECT_EQ(receiver.calls, 2);
    controller.removePeriodicTask(&failing);
}

}  // namespace
