// Where events come from: the back-end's queue of events and its timers.
// Each back-end (headless now; a desktop one later) implements this, and the
// functions of ui.h reach the one chosen at start. Timers fire on the main
// thread while it waits for an event, as the system's event-loop timers do.
#pragma once

#include "platform/ui/event.h"

#include <functional>
#include <optional>

namespace plat::ui {

using TimerId = uint32_t;

class EventSource {
public:
    virtual ~EventSource() = default;

    // [main-thread] Fires the timers that are due and answers the first
    // waiting event (taking it off the queue); waits up to timeoutSec of UI
    // time for one, firing timers as they fall due. Nothing when the time
    // passed, or when wake was called, without an event. Over a manual clock
    // it never blocks: time moves only when the test moves it.
    virtual std::optional<Event> waitNext(double timeoutSec) = 0;
    // [main-thread] Whether an event is waiting.
    virtual bool hasPending() = 0;
    // [any-thread] Queues an event behind those waiting and wakes the wait.
    virtual void post(Event event) = 0;
    // [any-thread] Ends the current or next wait early.
    virtual void wake() = 0;
    // [main-thread] A timer firing first after firstSec, then every everySec
    // (0: once); answers its id, never 0. A timer that fell behind fires once
    // and keeps its period from then on.
    virtual TimerId addTimer(double firstSec, double everySec, std::function<void()> action) = 0;
    // [main-thread] An unknown id does nothing; a timer may remove itself.
    virtual void removeTimer(TimerId id) = 0;
};

}  // namespace plat::ui
