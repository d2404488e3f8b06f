// Handler chains of event targets.
#include "platform/ui/event.h"

#include <algorithm>

namespace plat::ui {

HandlerId EventTarget::install(std::span<const EventSpec> specs, Handler handler) {
    handlers.push_back(Entry{++lastId, std::vector<EventSpec>(specs.begin(), specs.end()), std::move(handler)});
    return lastId;
}

void EventTarget::remove(HandlerId id) {
    std::erase_if(handlers, [id](const Entry& entry) { return entry.id == id; });
}

bool EventTarget::matches(const Entry& entry, const Event& event) {
    if (entry.specs.empty()) return true;
    return std::any_of(entry.specs.begin(), entry.specs.end(), [&event](const EventSpec& spec) {
        return spec.cls == event.cls && spec.kind == event.kind;
    });
}

Result EventTarget::send(Event& event) {
    // Handlers may change the chain while they run: walk by id, newest first,
    // over the ids present when the event arrived.
    std::vector<HandlerId> ids;
    for (auto entry = handlers.rbegin(); entry != handlers.rend(); ++entry) ids.push_back(entry->id);
    for (HandlerId id : ids) {
        const auto entry = std::find_if(handlers.begin(), handlers.end(), [id](const Entry& e) { return e.id == id; });
        if (entry == handlers.end() || !matches(*entry, event)) continue;
        const Handler handler = entry->handler;  // the entry may go while it runs
        if (handler(event) == Result::Handled) return Result::Handled;
    }
    return Result::NotHandled;
}

EventTarget& application() {
    static EventTarget target;
    return target;
}

}  // namespace plat::ui
