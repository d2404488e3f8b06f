// The headless event queue: handler chains, timers on a manual clock, and
// events posted from other threads.
#include "platform/testkit/eventinjection.h"
#include "platform/testkit/manualclock.h"
#include "platform/ui/ui.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <vector>

namespace {

using plat::ui::EventClass;
using plat::ui::Result;

constexpr uint16_t kProbe = 7;

TEST(UiEventQueue, HandlersRunNewestFirstUntilOneHandles) {
    std::vector<int> calls;
    const plat::ui::EventSpec probe[] = {{EventClass::Command, kProbe}};
    auto& app = plat::ui::application();
    const auto oldest = app.install(probe, [&](plat::ui::Event&) { calls.push_back(1); return Result::Handled; });
    const auto passing = app.install({}, [&](plat::ui::Event&) { calls.push_back(2); return Result::NotHandled; });
    const auto other = app.install(std::span<const plat::ui::EventSpec>({{EventClass::Key, kProbe}}),
                                   [&](plat::ui::Event&) { calls.push_back(3); return Result::Handled; });

    ManualClock clock;
    injectEvent(EventClass::Command, kProbe);
    EXPECT_EQ(dispatchWaitingEvents(), 1);
    EXPECT_EQ(calls, (std::vector<int>{2, 1}));
    for (auto id : {oldest, passing, other}) app.remove(id);
}

TEST(UiEventQueue, TimersFollowTheManualClock) {
    ManualClock clock(0);
    std::vector<int64_t> fired;
    const auto every40 = plat::ui::addTimer(0.04, 0.04, [&] { fired.push_back(clock.nowMs()); });
    int once = 0;
    plat::ui::addTimer(0.01, 0, [&] { ++once; });

    struct Step {
        int64_t advanceMs;
        size_t firedAfter;
    };
    // 39 ms: too early; 40: due; 120: two periods behind, fires once and
    // keeps its period from then on; 159: not yet; 160: due.
    const Step steps[] = {{39, 0}, {1, 1}, {80, 2}, {39, 2}, {1, 3}};
    for (const Step& step : steps) {
        clock.advanceMs(step.advanceMs);
        EXPECT_FALSE(plat::ui::next(0.05)) << "a manual clock never blocks nor invents events";
        EXPECT_EQ(fired.size(), step.firedAfter) << "at " << clock.nowMs() << " ms";
    }
    EXPECT_EQ(fired, (std::vector<int64_t>{40, 120, 160}));
    EXPECT_EQ(once, 1);

    plat::ui::removeTimer(every40);
    clock.advanceMs(1000);
    plat::ui::next(0);
    EXPECT_EQ(fired.size(), 3u);
}

TEST(UiEventQueue, ATimerMayRemoveItself) {
    ManualClock clock(0);
    int count = 0;
    plat::ui::TimerId id = 0;
    id = plat::ui::addTimer(0.01, 0.01, [&] {
        ++count;
        plat::ui::removeTimer(id);
    });
    for (int i = 0; i < 3; ++i) {
        clock.advanceMs(10);
        plat::ui::next(0);
    }
    EXPECT_EQ(count, 1);
}

TEST(UiEventQueue, EventsPostedFromThreadsArriveInEachThreadsOrder) {
    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::array<std::thread, kThreads> posters;
    for (int t = 0; t < kThreads; ++t)
        posters[t] = std::thread([t] {
            for (int i = 0; i < kEach; ++i) injectEvent(EventClass::Application, kProbe, std::pair(t, i));
        });

    std::array<int, kThreads> nextOf{};
    int received = 0;
    while (received < kThreads * kEach) {
        auto event = plat::ui::next(10);  // real time: returns as soon as one arrives
        ASSERT_TRUE(event);
        const auto [t, i] = std::any_cast<std::pair<int, int>>(event->params);
        EXPECT_EQ(i, nextOf[t]++);
        ++received;
    }
    for (auto& poster : posters) poster.join();
    EXPECT_FALSE(plat::ui::hasPending());
}

TEST(UiEventQueue, WakeEndsAWaitWithoutAnEvent) {
    std::thread waker([] { plat::ui::wake(); });
    waker.join();
    EXPECT_FALSE(plat::ui::next(10));
}

class FixedTime : public plat::ui::TimeSource {
public:
    explicit FixedTime(int64_t ns) : ns(ns) {}
    int64_t nowNs() const override { return ns; }

private:
    int64_t ns;
};

TEST(UiTime, MillisecondsComeFromSixtiethsOfASecondAndWrap) {
    struct Case {
        int64_t ns;
        uint32_t ms;
    };
    constexpr int64_t kTick = 1'000'000'000 / 60 + 1;  // just past one tick
    const Case cases[] = {
        {0, 0},
        {kTick, 16},                          // one tick: 1000 / 60
        {3 * kTick, 50},                      // three ticks
        {1'000'000'000, 1000},                // 60 ticks
        {71'582'783'333'334, 71'582'783},     // tick 4294967: the last before the product wraps
        {71'582'800'000'000, 11},             // tick 4294968: 4294968000 wraps to 704, / 60
    };
    for (const Case& c : cases) EXPECT_EQ(FixedTime(c.ns).tickMs(), c.ms) << c.ns << " ns";
}

}  // namespace
