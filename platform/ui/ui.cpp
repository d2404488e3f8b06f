// Choosing the back-end, and the module functions over its event source.
#include "platform/ui/ui.h"

#include "platform/ui/headless/headlesseventsource.h"
#include "platform/ui/uitime.h"

#include <cstdlib>
#include <cstring>

namespace plat::ui {

namespace {

HeadlessEventSource& headless() {
    static HeadlessEventSource source;
    return source;
}

bool desktopAskedFor() {
    const char* choice = std::getenv("LUMORA_UI");
    return choice && std::strcmp(choice, "desktop") == 0;
}

}  // namespace

bool start() { return !desktopAskedFor(); }

EventSource& events() { return headless(); }

std::optional<Event> next(double timeoutSec) { return events().waitNext(timeoutSec); }

void dispatch(Event& event) { application().send(event); }

bool hasPending() { return events().hasPending(); }

void post(Event event) {
    event.timeNs = nowNs();
    events().post(std::move(event));
}

void wake() { events().wake(); }

TimerId addTimer(double firstSec, double everySec, std::function<void()> action) {
    return events().addTimer(firstSec, everySec, std::move(action));
}

void removeTimer(TimerId id) { events().removeTimer(id); }

}  // namespace plat::ui
