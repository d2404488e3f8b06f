// The event pump: takes the platform's events one at a time and sends them
// to their handlers, and keeps the one shared event-loop timer (every 40 ms)
// that runs the controller's idle pass between events.
#pragma once

// [main-thread] Installs the shared timer on first use, then waits up to
// 0.05 s for the next event and sends it to its handlers.
void dispatchNextEvent();

// [main-thread] Removes the pump's handlers and its timer; the next
// dispatchNextEvent installs the timer again.
void removeEventPumpHandlers();
