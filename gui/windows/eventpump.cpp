// The event pump over the platform's event queue.
#include "windows/eventpump.h"

#include "drawing/uscreen.h"
#include "platform/ui/ui.h"
#include "values/ucontroller.h"

#include <mutex>

namespace {

constexpr double kTimerPeriodSec = 0.04;

std::mutex gTimerLock;
plat::ui::TimerId gTimer = 0;
bool gTimerRunning = false;

// A step run from inside an idle pass (a progress dialog) may wait for events
// and so fire the timer again: the mark keeps that from nesting.
void eventLoopTimerCallback() {
    if (gTimerRunning || !UController::instance) return;
    gTimerRunning = true;
    UScreen::setIdlePassRunning(true);
    // Screen devices begun during the pass end with it.
    struct Unmark {
        ~Unmark() {
            gTimerRunning = false;
            UScreen::setIdlePassRunning(false);
            UScreen::releaseDeferred();
        }
    } unmark;  // also when an idle client throws
    UController::instance->onIdle();
}

void installTimer() {
    std::lock_guard lock(gTimerLock);
    if (!gTimer) gTimer = plat::ui::addTimer(kTimerPeriodSec, kTimerPeriodSec, &eventLoopTimerCallback);
}

}  // namespace

void dispatchNextEvent() {
    installTimer();
    if (auto event = plat::ui::next(UController::kEventWaitSec)) plat::ui::dispatch(*event);
}

void removeEventPumpHandlers() {
    std::lock_guard lock(gTimerLock);
    if (gTimer) plat::ui::removeTimer(gTimer);
    gTimer = 0;
}
