// Test kit: events injected into the user interface as if the system had
// queued them; they are dispatched by the program's own event loop.
#pragma once

#include "platform/ui/ui.h"

#include <any>
#include <utility>

// Queues an event of the class and kind, carrying params.
inline void injectEvent(plat::ui::EventClass cls, uint16_t kind, std::any params = {}) {
    plat::ui::Event event;
    event.cls = cls;
    event.kind = kind;
    event.params = std::move(params);
    plat::ui::post(std::move(event));
}

// Dispatches every waiting event (timers due on the UI clock fire on the
// way); answers how many were dispatched.
inline int dispatchWaitingEvents() {
    int count = 0;
    while (auto event = plat::ui::next(0)) {
        plat::ui::dispatch(*event);
        ++count;
    }
    return count;
}
