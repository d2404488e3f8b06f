// The user-interface module: choosing the back-end at start, and the event
// queue and timers of the one chosen. Main thread only, except post and wake.
//
// LUMORA_UI selects the back-end: "headless" (events only from the program
// and the test kit, no display) is the one built so far and the default;
// asking for "desktop" makes start fail until that back-end exists.
#pragma once

#include "platform/ui/event.h"
#include "platform/ui/eventsource.h"

namespace plat::ui {

// [main-thread] Picks the back-end; false when the one asked for is missing.
// Starting again keeps the back-end already running.
bool start();

// [main-thread] The back-end's event source (the headless one when start was
// never called).
EventSource& events();

// [main-thread] The next event, waiting up to timeoutSec (EventSource::waitNext).
std::optional<Event> next(double timeoutSec);
// [main-thread] Sends the event to the application target.
void dispatch(Event& event);
// [main-thread]
bool hasPending();
// [any-thread] Stamps the event with the UI time and queues it.
void post(Event event);
// [any-thread]
void wake();
// [main-thread]
TimerId addTimer(double firstSec, double everySec, std::function<void()> action);
// [main-thread]
void removeTimer(TimerId id);

}  // namespace plat::ui
