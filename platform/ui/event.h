// Events of the user interface and the targets that handle them. A target
// keeps a chain of handlers, each installed for a set of (class, kind) pairs
// or for every event; send offers an event to the newest matching handler
// first and on down the chain until one answers Handled. Windows and views
// are targets too once they exist; the application target receives what no
// window takes.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace plat::ui {

enum class EventClass : uint8_t { Mouse, Key, Text, Window, View, Command, Menu, Application, Drag };

struct Event {
    EventClass cls = EventClass::Application;
    uint16_t kind = 0;
    // UI time (uitime.h) when the event was queued.
    int64_t timeNs = 0;
    // What the class and kind carry.
    std::any params;
};

enum class Result { Handled, NotHandled };

// One (class, kind) pair a handler wants.
struct EventSpec {
    EventClass cls;
    uint16_t kind;
};

using HandlerId = uint32_t;

class EventTarget {
public:
    using Handler = std::function<Result(Event&)>;

    // [main-thread] Installs a handler for the pairs given (none: every
    // event) in front of those installed before; answers its id, never 0.
    HandlerId install(std::span<const EventSpec> specs, Handler handler);
    // [main-thread] Removes the handler; an unknown id does nothing.
    void remove(HandlerId id);
    // [main-thread] Offers the event to the matching handlers, newest first,
    // until one handles it. A handler may install and remove handlers.
    Result send(Event& event);

private:
    struct Entry {
        HandlerId id;
        std::vector<EventSpec> specs;
        Handler handler;
    };
    static bool matches(const Entry& entry, const Event& event);

    std::vector<Entry> handlers;  // oldest first
    HandlerId lastId = 0;
};

// [main-thread] The application's target.
EventTarget& application();

}  // namespace plat::ui
