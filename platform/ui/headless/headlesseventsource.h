// The headless event source: an in-memory queue that only the program and the
// test kit fill, and timers on UI time. Waits block on a condition variable
// for real time, or not at all over a manual clock.
#pragma once

#include "platform/ui/eventsource.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace plat::ui {

class HeadlessEventSource : public EventSource {
public:
    std::optional<Event> waitNext(double timeoutSec) override;
    bool hasPending() override;
    void post(Event event) override;
    void wake() override;
    TimerId addTimer(double firstSec, double everySec, std::function<void()> action) override;
    void removeTimer(TimerId id) override;

private:
    struct Timer {
        TimerId id;
        int64_t dueNs;
        int64_t periodNs;  // 0: once
        std::function<void()> action;
    };

    // Fires every timer due at now; answers when the next one is due
    // (INT64_MAX for none).
    int64_t fireDueTimers(int64_t now);
    std::optional<Event> takeEvent();

    std::mutex queueLock;  // guards events and woken
    std::condition_variable arrived;
    std::deque<Event> events;
    bool woken = false;

    std::vector<Timer> timers;  // main thread only
    TimerId lastTimer = 0;
};

}  // namespace plat::ui
