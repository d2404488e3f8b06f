// UCarbonEventHandler, the program's one event glue object. It pumps the
// platform's events one at a time (dispatchNextEvent, eventpump.h), keeps the
// one shared idle timer (every 40 ms) alive by a use count so that idle work
// goes on inside nested loops (alerts, menu tracking, drags, live resize), and
// turns the platform's key, mouse-wheel, application and menu-tracking events
// into the program's own operations.
//
// Keys become the program's three-byte key records {character, virtual key,
// modifiers}: the named keys of the key table carry a virtual key and no
// character; letters and digits carry their upper-case character + 80 as
// virtual key; changes of shift, command and option alone produce virtual
// keys 54, 55 and 56. Modifier bits: 1 shift, 2 option, 4 command, 8 control
// (Linux: Ctrl is command, Alt option, Super control).
#pragma once

#include "base/cmobject.h"
#include "controls/ukeycode.h"
#include "platform/ui/event.h"
#include "platform/ui/eventsource.h"
#include "platform/ui/input.h"
#include "services/fmutex.h"

#include <functional>

class UPoint;
class UView;
class UWindow;

class UCarbonEventHandler : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UCarbonEventHandler, CmObject)

public:
    // Mouse-button bits of the program.
    static constexpr uint8 kLeftButton = 1;
    static constexpr uint8 kMiddleButton = 2;
    static constexpr uint8 kRightButton = 4;
    static constexpr double kIdlePeriodSec = 0.04;

    // Takes a key down (true) or up; answers whether it was taken.
    using KeyReceiver = std::function<bool(const UKeyCode& key, bool down)>;

    // [main-thread] The one glue object, made on first use.
    static UCarbonEventHandler* instance();

    // ---- the shared idle timer ------------------------------------------------
    // [main-thread] Pair each with removeTimerUser around a nested loop. The
    // timer exists while the count is above 0.
    void addTimerUser();
    void removeTimerUser();
    int32 getTimerUseCount() const;
    bool hasIdleTimer() const;
    // [main-thread] Whether the idle pass of the timer is running.
    static bool isInIdleTimer();

    // ---- the pump -------------------------------------------------------------
    // [main-thread] Takes the main loop's timer use once, installs the
    // application handlers once, then sends the next event (waiting at most
    // 0.05 s) to its handlers.
    void dispatchNextEvent();
    // [main-thread]
    bool hasPendingEvents() const;
    // [main-thread] Installs the handlers on the application target; a second
    // call does nothing.
    void installApplicationHandlers();
    // [main-thread] Removes the handlers and the idle timer whatever its use
    // count, which becomes 0; the next pump takes its use again.
    void removeHandlers();

    // ---- keys -----------------------------------------------------------------
    static uint8 mapModifiers(const plat::ui::Modifiers& mods);
    // Answers false when the key yields neither a character nor a virtual
    // key; characters outside one byte give none.
    static bool translateKey(plat::ui::Key key, char32_t typed, uint8& character, uint8& virtualKey);
    // [main-thread] kind: plat::ui::KeyEventKind. Answers whether the key
    // receiver took the key (or, for a modifier change, any of its keys).
    bool dispatchKey(uint16 kind, const plat::ui::KeyEvent& event);
    // [main-thread] Who receives the keys; the controller's key dispatch
    // until another is set, and again after null is set.
    void setKeyReceiver(KeyReceiver receiver);
    // The modifier state of the current event.
    uint8 getKeyModifiers() const { return keyModifiers; }

    // ---- mouse ----------------------------------------------------------------
    // Platform buttons to the program's: a left click with Super held is a
    // right click.
    static uint8 mapButtons(uint8 platformButtons, const plat::ui::Modifiers& mods);
    // The click count of the last click (2: a double click).
    static int32 getClickState() { return clickState; }
    static void setClickState(int32 count) { clickState = count; }
    // [main-thread] Routes a "Wheel" message: the focus view, then the views
    // under the point (scroll views first on the horizontal axis); answers
    // whether one took it.
    bool routeWheel(const plat::ui::MouseEvent& event);
    // [main-thread] While a pop-up window runs its own loop, wheel turns
    // over other windows are left alone.
    void setModalPopup(UWindow* popup) { modalPopup = popup; }
    // [main-thread] The pointer now, in global coordinates, or in the view's
    // client coordinates when one is given.
    static UPoint& getMousePosition(UPoint& out, UView* view = nullptr);

private:
    UCarbonEventHandler();
    ~UCarbonEventHandler() override;

    plat::ui::Result onApplicationEvent(plat::ui::Event& event);
    bool deliver(const UKeyCode& key, bool down);
    static bool sendKeyToController(const UKeyCode& key, bool down);
    bool dispatchModifierChange(uint8 newModifiers);
    bool offerWheel(UWindow* window, const plat::ui::MouseEvent& event, FMessage& message);
    static void eventLoopTimerCallback();

    mutable FMutex timerMutex;
    plat::ui::TimerId idleTimer = 0;
    int32 timerUseCount = 0;
    bool idleTimerOwed = true;
    plat::ui::HandlerId applicationHandler = 0;
    uint8 keyModifiers = 0;
    KeyReceiver keyReceiver;
    UWindow* modalPopup = nullptr;

    static int32 clickState;
};
