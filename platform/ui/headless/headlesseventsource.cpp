// The headless queue and its timers.
#include "platform/ui/headless/headlesseventsource.h"

#include "platform/ui/uitime.h"

#include <algorithm>
#include <chrono>
#include <climits>

namespace plat::ui {

namespace {

int64_t toNs(double seconds) { return seconds > 0 ? static_cast<int64_t>(seconds * 1e9) : 0; }

}  // namespace

std::optional<Event> HeadlessEventSource::waitNext(double timeoutSec) {
    const int64_t deadline = nowNs() + toNs(timeoutSec);
    for (;;) {
        const int64_t now = nowNs();
        const int64_t nextTimer = fireDueTimers(now);
        std::unique_lock lock(queueLock);
        if (!events.empty()) return takeEvent();
        if (woken || timeIsManual() || now >= deadline) {
            woken = false;
            return std::nullopt;
        }
        const int64_t until = std::min(deadline, nextTimer);
        arrived.wait_for(lock, std::chrono::nanoseconds(until - now),
                         [this] { return !events.empty() || woken; });
    }
}

std::optional<Event> HeadlessEventSource::takeEvent() {
    Event event = std::move(events.front());
    events.pop_front();
    return event;
}

bool HeadlessEventSource::hasPending() {
    std::lock_guard lock(queueLock);
    return !events.empty();
}

void HeadlessEventSource::post(Event event) {
    {
        std::lock_guard lock(queueLock);
        events.push_back(std::move(event));
    }
    arrived.notify_one();
}

void HeadlessEventSource::wake() {
    {
        std::lock_guard lock(queueLock);
        woken = true;
    }
    arrived.notify_one();
}

TimerId HeadlessEventSource::addTimer(double firstSec, double everySec, std::function<void()> action) {
    timers.push_back(Timer{++lastTimer, nowNs() + toNs(firstSec), toNs(everySec), std::move(action)});
    return lastTimer;
}

void HeadlessEventSource::removeTimer(TimerId id) {
    std::erase_if(timers, [id](const Timer& timer) { return timer.id == id; });
}

int64_t HeadlessEventSource::fireDueTimers(int64_t now) {
    // Actions may add and remove timers: look each due one up again by id.
    std::vector<TimerId> due;
    for (const Timer& timer : timers)
        if (timer.dueNs <= now) due.push_back(timer.id);
    for (TimerId id : due) {
        auto timer = std::find_if(timers.begin(), timers.end(), [id](const Timer& t) { return t.id == id; });
        if (timer == timers.end()) continue;
        const std::function<void()> action = timer->action;
        if (timer->periodNs > 0) {
            timer->dueNs += timer->periodNs;
            if (timer->dueNs <= now) timer->dueNs = now + timer->periodNs;
        } else
            timers.erase(timer);
        action();
    }
    int64_t next = INT64_MAX;
    for (const Timer& timer : timers) next = std::min(next, timer.dueNs);
    return next;
}

}  // namespace plat::ui
