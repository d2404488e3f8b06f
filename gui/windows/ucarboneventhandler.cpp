// The event glue: the pump, the shared idle timer and the translation of the
// platform's events into the program's operations.
#include "windows/ucarboneventhandler.h"

#include "base/fmessage.h"
#include "drawing/uscreen.h"
#include "platform/ui/ui.h"
#include "values/ucontroller.h"
#include "values/uview.h"
#include "windows/eventpump.h"
#include "windows/uapplication.h"
#include "windows/udesktop.h"
#include "windows/uwindow.h"

#include <array>
#include <mutex>
#include <utility>

namespace {

using plat::ui::Key;

// The named keys: they carry a virtual key and no character.
constexpr std::array<std::pair<Key, uint8>, 47> kNamedKeys{{
    {Key::Backspace, 1},   {Key::Tab, 2},         {Key::Return, 4},         {Key::Pause, 5},
    {Key::Escape, 6},      {Key::Space, 7},       {Key::End, 9},            {Key::Home, 10},
    {Key::Left, 11},       {Key::Up, 12},         {Key::Right, 13},         {Key::Down, 14},
    {Key::PageUp, 15},     {Key::PageDown, 16},   {Key::Print, 18},         {Key::KeypadEnter, 19},
    {Key::Help, 23},       {Key::Delete, 22},     {Key::Keypad0, 24},       {Key::Keypad1, 25},
    {Key::Keypad2, 26},    {Key::Keypad3, 27},    {Key::Keypad4, 28},       {Key::Keypad5, 29},
    {Key::Keypad6, 30},    {Key::Keypad7, 31},    {Key::Keypad8, 32},       {Key::Keypad9, 33},
    {Key::KeypadMultiply, 34}, {Key::KeypadPlus, 35}, {Key::KeypadMinus, 37}, {Key::KeypadDecimal, 38},
    {Key::KeypadDivide, 39}, {Key::F1, 40},       {Key::F2, 41},            {Key::F3, 42},
    {Key::F4, 43},         {Key::F5, 44},         {Key::F6, 45},            {Key::F7, 46},
    {Key::F8, 47},         {Key::F9, 48},         {Key::F10, 49},           {Key::F11, 50},
    {Key::F12, 51},        {Key::NumLock, 52},    {Key::KeypadEquals, 57},
}};

bool gInIdleTimer = false;

char32_t upper(char32_t c) { return (c >= U'a' && c <= U'z') ? c - U'a' + U'A' : c; }

bool isLetterOrDigit(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9'); }

}  // namespace

int32 UCarbonEventHandler::clickState = 0;

UCarbonEventHandler* UCarbonEventHandler::instance() {
    // Never destroyed: timers and handlers may still name it while the
    // process ends.
    static UCarbonEventHandler* theHandler = new UCarbonEventHandler;
    return theHandler;
}

UCarbonEventHandler::UCarbonEventHandler() : keyReceiver(&UCarbonEventHandler::sendKeyToController) {}

void UCarbonEventHandler::setKeyReceiver(KeyReceiver receiver) {
    keyReceiver = receiver ? std::move(receiver) : KeyReceiver(&UCarbonEventHandler::sendKeyToController);
}

UCarbonEventHandler::~UCarbonEventHandler() { removeHandlers(); }

// ---- the shared idle timer --------------------------------------------------------------

void UCarbonEventHandler::addTimerUser() {
    std::lock_guard lock(timerMutex);
    if (++timerUseCount == 1)
        idleTimer = plat::ui::addTimer(kIdlePeriodSec, kIdlePeriodSec, &UCarbonEventHandler::eventLoopTimerCallback);
}

void UCarbonEventHandler::removeTimerUser() {
    std::lock_guard lock(timerMutex);
    if (timerUseCount == 0) return;  // unpaired: removeHandlers already took the timer
    if (--timerUseCount == 0) {
        plat::ui::removeTimer(idleTimer);
        idleTimer = 0;
    }
}

int32 UCarbonEventHandler::getTimerUseCount() const {
    std::lock_guard lock(timerMutex);
    return timerUseCount;
}

bool UCarbonEventHandler::hasIdleTimer() const {
    std::lock_guard lock(timerMutex);
    return idleTimer != 0;
}

bool UCarbonEventHandler::isInIdleTimer() { return gInIdleTimer; }

// A step run from inside an idle pass (a progress dialog) may wait for events
// and so fire the timer again: the mark keeps that from nesting.
void UCarbonEventHandler::eventLoopTimerCallback() {
    if (gInIdleTimer || !UController::instance) return;
    gInIdleTimer = true;
    UScreen::setIdlePassRunning(true);
    // Screen devices begun during the pass end with it.
    struct Unmark {
        ~Unmark() {
            gInIdleTimer = false;
            UScreen::setIdlePassRunning(false);
            UScreen::releaseDeferred();
        }
    } unmark;  // also when an idle client throws
    UController::instance->onIdle();
}

// ---- the pump ------------------------------------------------------------------------------

void UCarbonEventHandler::dispatchNextEvent() {
    if (idleTimerOwed) {
        idleTimerOwed = false;
        addTimerUser();
    }
    installApplicationHandlers();
    if (auto event = plat::ui::next(UController::kEventWaitSec)) plat::ui::dispatch(*event);
}

bool UCarbonEventHandler::hasPendingEvents() const { return plat::ui::hasPending(); }

void UCarbonEventHandler::installApplicationHandlers() {
    if (applicationHandler) return;
    using plat::ui::EventClass;
    static constexpr plat::ui::EventSpec kSpecs[] = {
        {EventClass::Application, plat::ui::kActivated},     {EventClass::Application, plat::ui::kDeactivated},
        {EventClass::Application, plat::ui::kQuitRequested}, {EventClass::Menu, plat::ui::kMenuTrackingBegan},
        {EventClass::Menu, plat::ui::kMenuTrackingEnded},    {EventClass::Key, plat::ui::kKeyDown},
        {EventClass::Key, plat::ui::kKeyRepeat},             {EventClass::Key, plat::ui::kKeyUp},
        {EventClass::Key, plat::ui::kModifiersChanged},      {EventClass::Mouse, plat::ui::kMouseWheel},
    };
    applicationHandler =
        plat::ui::application().install(kSpecs, [this](plat::ui::Event& event) { return onApplicationEvent(event); });
}

void UCarbonEventHandler::removeHandlers() {
    if (applicationHandler) plat::ui::application().remove(applicationHandler);
    applicationHandler = 0;
    std::lock_guard lock(timerMutex);
    if (idleTimer) plat::ui::removeTimer(idleTimer);
    idleTimer = 0;
    timerUseCount = 0;
    idleTimerOwed = true;
}

plat::ui::Result UCarbonEventHandler::onApplicationEvent(plat::ui::Event& event) {
    using plat::ui::EventClass;
    using plat::ui::Result;
    UController* controller = UController::instance;
    switch (event.cls) {
        case EventClass::Key: {
            const auto* key = std::any_cast<plat::ui::KeyEvent>(&event.params);
            return key && dispatchKey(event.kind, *key) ? Result::Handled : Result::NotHandled;
        }
        case EventClass::Mouse: {
            const auto* mouse = std::any_cast<plat::ui::MouseEvent>(&event.params);
            return mouse && routeWheel(*mouse) ? Result::Handled : Result::NotHandled;
        }
        case EventClass::Menu:
            if (event.kind == plat::ui::kMenuTrackingBegan)
                addTimerUser();
            else
                removeTimerUser();
            return Result::NotHandled;
        case EventClass::Application: {
            UApplication* application = controller ? controller->getApplication() : nullptr;
            if (event.kind == plat::ui::kQuitRequested) {
                if (controller && (!application || application->canQuit())) controller->quit();
            } else if (application) {
                application->setActive(event.kind == plat::ui::kActivated);
            }
            return Result::NotHandled;
        }
        default: return Result::NotHandled;
    }
}

// ---- keys --------------------------------------------------------------------------------

uint8 UCarbonEventHandler::mapModifiers(const plat::ui::Modifiers& mods) {
    return uint8((mods.shift ? UKeyCode::kShift : 0) | (mods.alt ? UKeyCode::kOption : 0) |
                 (mods.primary ? UKeyCode::kCommand : 0) | (mods.super ? UKeyCode::kControl : 0));
}

bool UCarbonEventHandler::translateKey(plat::ui::Key key, char32_t typed, uint8& character, uint8& virtualKey) {
    character = 0;
    virtualKey = 0;
    for (const auto& [named, virtualCode] : kNamedKeys) {
        if (named == key) {
            virtualKey = virtualCode;
            return true;
        }
    }
    // A Ctrl letter types its control character: the letter is meant.
    if (typed >= 1 && typed <= 26) typed = U'a' + typed - 1;
    if (typed <= 0xFF) character = uint8(typed);
    const char32_t onKey = upper(plat::ui::layoutChar(key));
    if (isLetterOrDigit(onKey)) virtualKey = uint8(onKey + UKeyCode::kCharacterCodeOffset);
    return character != 0 || virtualKey != 0;
}

bool UCarbonEventHandler::deliver(const UKeyCode& key, bool down) { return keyReceiver && keyReceiver(key, down); }

bool UCarbonEventHandler::sendKeyToController(const UKeyCode& key, bool down) {
    UController* controller = UController::instance;
    if (!controller) return false;
    return down ? controller->dispatchKeyDown(key) : controller->dispatchKeyUp(key);
}

bool UCarbonEventHandler::dispatchKey(uint16 kind, const plat::ui::KeyEvent& event) {
    const uint8 newModifiers = mapModifiers(event.mods);
    if (kind == plat::ui::kModifiersChanged) return dispatchModifierChange(newModifiers);
    keyModifiers = newModifiers;
    UKeyCode key;
    if (!translateKey(event.key, event.typed, key.character, key.virtualKey)) return false;
    key.modifiers = keyModifiers;
    return deliver(key, kind != plat::ui::kKeyUp);
}

bool UCarbonEventHandler::dispatchModifierChange(uint8 newModifiers) {
    const uint8 old = std::exchange(keyModifiers, newModifiers);
    static constexpr std::pair<uint8, uint8> kModifierKeys[] = {
        {UKeyCode::kShift, UKeyCode::kShiftKey},
        {UKeyCode::kOption, UKeyCode::kOptionKey},
        {UKeyCode::kCommand, UKeyCode::kCommandKey}};
    bool handled = false;
    for (const auto& [bit, virtualKey] : kModifierKeys) {
        if ((old ^ newModifiers) & bit)
            handled |= deliver(UKeyCode{0, virtualKey, newModifiers}, (newModifiers & bit) != 0);
    }
    return handled;  // the control key alone makes no key
}

// ---- mouse -------------------------------------------------------------------------------

uint8 UCarbonEventHandler::mapButtons(uint8 platformButtons, const plat::ui::Modifiers& mods) {
    if (platformButtons == plat::ui::kLeftButton && mods.super) return kRightButton;
    return uint8(((platformButtons & plat::ui::kLeftButton) ? kLeftButton : 0) |
                 ((platformButtons & plat::ui::kRightButton) ? kRightButton : 0) |
                 ((platformButtons & plat::ui::kMiddleButton) ? kMiddleButton : 0));
}

namespace {

// The view and, recursively, every shown child holding the point (client
// coordinates of view), outermost first.
void collectViewsAt(UView* view, UPoint where, std::vector<UView*>& out) {
    out.push_back(view);
    for (auto child = view->getChildren().rbegin(); child != view->getChildren().rend(); ++child) {
        if (!(*child)->isShown() || !(*child)->getSize().pointInside(where)) continue;
        UPoint inChild(where);
        collectViewsAt(*child, (*child)->parentToClient(inChild), out);
        return;  // the front-most child only
    }
}

UWindow* windowAt(const UPoint& global) {
    UDesktop* desktop = UController::instance ? UController::instance->getDesktop() : nullptr;
    return desktop ? desktop->findWindowAt(global) : nullptr;
}

}  // namespace

bool UCarbonEventHandler::routeWheel(const plat::ui::MouseEvent& event) {
    FMessage message("Wheel");
    message.putInt("Distance", event.horizontal ? -event.wheelDelta : event.wheelDelta);
    message.putInt("Axis", event.horizontal ? 2 : 1);
    if (UController::instance)
        if (UView* focus = UController::instance->getFocusView())
            if (focus->receiveMessage(&message) != 0) return true;
    UWindow* window = windowAt(UPoint(event.global.x, event.global.y));
    if (!window || (modalPopup && window != modalPopup)) return false;
    return offerWheel(window, event, message);
}

bool UCarbonEventHandler::offerWheel(UWindow* window, const plat::ui::MouseEvent& event, FMessage& message) {
    UPoint where(event.global.x - window->getSize().left, event.global.y - window->getSize().top);
    std::vector<UView*> views;
    collectViewsAt(window, where, views);
    if (event.horizontal) {
        for (auto view = views.rbegin(); view != views.rend(); ++view)
            if ((*view)->isTypeOf("UScrollView") && (*view)->receiveMessage(&message) != 0) return true;
    }
    for (auto view = views.rbegin(); view != views.rend(); ++view)
        if ((*view)->receiveMessage(&message) != 0) return true;
    return false;
}

UPoint& UCarbonEventHandler::getMousePosition(UPoint& out, UView* view) {
    const plat::ui::Point global = plat::ui::mousePosition();
    out = UPoint(global.x, global.y);
    if (view) view->screenToClient(out);
    return out;
}

// ---- the controller's pump (eventpump.h) --------------------------------------------------

void dispatchNextEvent() { UCarbonEventHandler::instance()->dispatchNextEvent(); }

void removeEventPumpHandlers() { UCarbonEventHandler::instance()->removeHandlers(); }
