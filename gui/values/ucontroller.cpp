// The event controller: construction, the main loop and its step, the idle
// pass, menu-bar updates, releasing later and exceptions escaping a step.
#include "values/ucontroller.h"

#include "base/cmlinkedlist.h"
#include "base/cmowned.h"
#include "base/cmstring.h"
#include "base/fmessage.h"
#include "base/fmessenger.h"
#include "controls/utooltipcollection.h"
#include "layout/ucursor.h"
#include "platform/ui/ui.h"
#include "platform/ui/uitime.h"
#include "services/fdependencies.h"
#include "services/fexception.h"
#include "services/fstartuplist.h"
#include "services/fterminator.h"
#include "services/translatedtext.h"
#include "services/ualert.h"
#include "values/uview.h"
#include "windows/eventpump.h"
#include "windows/uapplication.h"
#include "windows/udesktop.h"
#include "windows/umenubar.h"
#include "windows/uwindow.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <mutex>

namespace {

TranslatedText kUnknownException{"Unknown exception. You should save your work and relaunch the program."};

UController::DrawingHooks gDrawingHooks;
bool gStartupFailed = false;
int32 gUnknownExceptionAlerts = 0;

// Removes the first occurrence of item; when a pass over the list is at
// cursor or beyond, the cursor steps back so that no element is skipped.
// Puts a value back when the scope ends, also when an idle client throws,
// so that one failing client cannot stop every later pass.
template <class T>
class ResetOnExit {
public:
    ResetOnExit(T& target, T value) : target(target), value(value) {}
    ~ResetOnExit() { target = value; }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    T& target;
    T value;
};

template <class T>
bool removeServed(std::vector<T*>& list, T* item, int64_t& cursor) {
    const auto found = std::find(list.begin(), list.end(), item);
    if (found == list.end()) return false;
    if (found - list.begin() <= cursor) --cursor;
    list.erase(found);
    return true;
}

}  // namespace

UController* UController::instance = nullptr;

void UController::setDrawingHooks(const DrawingHooks& hooks) { gDrawingHooks = hooks; }

bool UController::startupFailed() { return gStartupFailed; }

UController::UController(int32 hostKind) : hostKind(hostKind), mainThread(std::this_thread::get_id()) {
    instance = this;
    desktop = new UDesktop;
    if (!initPlatform()) {
        quitRequested = true;
        gStartupFailed = true;
        discardStartupLists();
    }
    if (gDrawingHooks.createColorSpace) gDrawingHooks.createColorSpace();
    UAlert::setIdleSuspender(&suspendIdleOfInstance);
}

UController::~UController() {
    UAlert::setIdleSuspender(nullptr);
    if (FMessenger* messenger = FMessenger::instance()) messenger->cancelMessages(this);
    if (keepAwake) setSleepAllowed(true);
    FTerminator::runAll();
    if (menuBar) {
        menuBar->remove();
        menuBar->release();
        menuBar = nullptr;
    }
    removeEventHandlers();
    desktop->release();
    desktop = nullptr;
    if (gDrawingHooks.releaseColorSpace) gDrawingHooks.releaseColorSpace();
    if (gDrawingHooks.releaseSchemes) gDrawingHooks.releaseSchemes();
    for (UMenuBar* bar : menuBarUpdates) bar->release();
    if (currentCursor) currentCursor->release();
    if (pendingDocuments) pendingDocuments->release();
    releaseAllWaitingObjects();
    instance = nullptr;
}

bool UController::suspendIdleOfInstance(bool suspend) {
    return instance ? instance->suspendIdle(suspend) : false;
}

// ---- the main loop ------------------------------------------------------------

void UController::run(UApplication* app) {
    application = app;
    if (application) application->postStartup();
    if (menuBar) menuBar->install();
    openPendingDocuments();
    while (!quitRequested) {
        try {
            while (processEvents()) {
            }
        } catch (FException& exception) {
            showException(exception.getText());
            continue;
        }
        if (quitInProgress) break;
        quitRequested = confirmQuit();
    }
    UToolTipCollection::instance()->hideTip();
    releaseAllWaitingObjects();
    if (menuBar) menuBar->remove();
}

bool UController::confirmQuit() {
    if (application && !application->canQuit()) return false;
    quitInProgress = true;
    const bool closed = desktop->closeAllForQuit();
    quitInProgress = false;
    return closed;
}

bool UController::processEvents() {
    try {
        step();
    } catch (FException& exception) {
        showException(exception.getText());
        inputSuspended = false;
    } catch (std::exception& exception) {
        showUnknownException(exception.what());
        inputSuspended = false;
    } catch (...) {
        showUnknownException("not a standard exception");
        inputSuspended = false;
    }
    return !quitRequested;
}

void UController::step() {
    dispatchNextEvent();
    deliverChangesAndMessages();
    serveMenuBarUpdates();
}

void UController::deliverChangesAndMessages() {
    deliverDeferredChanges();
    deliverPostedMessages();
    deliverDeferredChanges();
}

void UController::deliverPostedMessages() {
    if (FMessenger* messenger = FMessenger::instance()) messenger->dispatchPostedMessages();
}

void UController::deliverDeferredChanges() {
    if (FDependencies* dependencies = FDependencies::instance()) dependencies->processDeferredChanges(nullptr);
}

void UController::serveMenuBarUpdates() {
    // The count is read again after each update: bars queued meanwhile are
    // served in this step too.
    while (!menuBarUpdates.empty()) {
        const CmOwned<UMenuBar> bar(menuBarUpdates.front());
        menuBarUpdates.erase(menuBarUpdates.begin());
        bar->update();
    }
}

bool UController::processEventsIfPending() {
    if (hasPendingEvents()) return processEvents();
    deliverPostedMessages();
    deliverDeferredChanges();
    return true;
}

void UController::flushEvents() {
    if (flushDisabled) return;
    while (hasPendingEvents()) processEvents();
    deliverPostedMessages();
    deliverDeferredChanges();
}

bool UController::hasPendingEvents() const { return plat::ui::hasPending(); }

bool UController::removeEventHandlers() {
    removeEventPumpHandlers();
    return true;
}

void UController::showException(const char* text) { UAlert::showInformation(text); }

void UController::showUnknownException(const char* what) {
    // Every one is written out, also those no alert shows any more.
    std::fprintf(stderr, "lumora: an exception ended an event-loop step: %s\n", what);
    if (gUnknownExceptionAlerts >= kUnknownExceptionAlertLimit) return;
    ++gUnknownExceptionAlerts;
    UAlert::showInformation(TranslatedText::get(kUnknownException));
}

// ---- the idle pass -------------------------------------------------------------

bool UController::onIdle() {
    if (!inputSuspended && !modalWindow && !busy) {
        UPoint global;
        getMousePosition(global);
        if (global.x != lastMousePosition.x || global.y != lastMousePosition.y) {
            trackHover(global);
            lastMousePosition = global;
        }
    }
    if (idleBusy) return true;
    servePendingActivation();
    const int32 now = getSystemTime();
    if (isIdleTooEarly(now)) return true;
    nextIdleTime = now + kIdlePeriodMs;
    {
        idleBusy = true;
        const ResetOnExit<bool> notBusy(idleBusy, false);
        serveIdleViews(now);
        serveIdleClients(now);
        releaseWaitingObjects();
    }
    deliverPostedMessages();
    deliverDeferredChanges();
    releaseWaitingObjects();
    serveProgress();
    return true;
}

bool UController::isIdleTooEarly(int32 now) {
    const int32 ahead = static_cast<int32>(static_cast<uint32_t>(nextIdleTime) - static_cast<uint32_t>(now));
    if (ahead <= kIdleEarlyMs) return false;
    // Further ahead than a period can be only when the clock went back or
    // wrapped: start over, so that the next call serves.
    if (ahead > kIdlePeriodMs) nextIdleTime = 0;
    return true;
}

void UController::serveIdleViews(int32 now) {
    const ResetOnExit<int64_t> done(idleViewCursor, -1);
    for (idleViewCursor = 0; idleViewCursor < static_cast<int64_t>(idleViews.size()); ++idleViewCursor)
        idleViews[idleViewCursor]->onIdle(now);
}

void UController::serveIdleClients(int32 now) {
    std::lock_guard lock(idleMutex);
    servingIdleClients = true;
    const ResetOnExit<bool> served(servingIdleClients, false);
    const ResetOnExit<int64_t> receiversDone(receiverCursor, -1);
    const ResetOnExit<int64_t> tasksDone(taskCursor, -1);
    if (!idleReceivers.empty()) {
        const CmOwned<FMessage> message(new FMessage("Idle"));
        message->putInt("CurrentTicks", now);
        for (receiverCursor = 0; receiverCursor < static_cast<int64_t>(idleReceivers.size()); ++receiverCursor)
            idleReceivers[receiverCursor]->receiveMessage(message.get());
    }
    for (taskCursor = 0; taskCursor < static_cast<int64_t>(periodicTasks.size()); ++taskCursor)
        periodicTasks[taskCursor]->onIdle();
}

bool UController::idle() {
    onIdle();
    return true;
}

bool UController::suspendIdle(bool suspend) {
    const bool previous = idleBusy;
    idleBusy = suspend;
    return previous;
}

// ---- idle clients --------------------------------------------------------------

void UController::addIdleHandler(CmObject* receiver) {
    if (!receiver) return;
    std::lock_guard lock(idleMutex);
    idleReceivers.push_back(receiver);
}

void UController::removeIdleHandler(CmObject* receiver) {
    std::lock_guard lock(idleMutex);
    removeServed(idleReceivers, receiver, receiverCursor);
}

int32 UController::addPeriodicTask(Orvanta::IIdleHandler* task) {
    if (!task) return 0;
    std::lock_guard lock(idleMutex);
    periodicTasks.push_back(task);
    return 0;
}

int32 UController::removePeriodicTask(Orvanta::IIdleHandler* task) {
    std::lock_guard lock(idleMutex);
    return removeServed(periodicTasks, task, taskCursor) ? 0 : 2;
}

void UController::setWantsIdle(UView* view, bool wants) {
    const bool listed = std::find(idleViews.begin(), idleViews.end(), view) != idleViews.end();
    if (wants && view && !listed) idleViews.push_back(view);
    if (!wants && listed) removeServed(idleViews, view, idleViewCursor);
}

void UController::forgetView(UView* view) {
    if (hoverView == view) hoverView = nullptr;
    if (focusView == view) focusView = nullptr;
    if (savedFocusView == view) savedFocusView = nullptr;
    if (keyTargetView == view) keyTargetView = nullptr;
    if (cursorOwner == view) {
        cursorOwner = nullptr;
        setCursor(nullptr, nullptr);
    }
    // A window remembers its focus view until it goes.
    if (desktop)
        for (UWindow* window : desktop->getWindows())
            if (window->getFocusView() == view) window->setFocusView(nullptr);
    setWantsIdle(view, false);
}

void UController::releaseLater(CmObject* object) {
    if (!object) return;
    std::lock_guard lock(releaseMutex);
    releaseList.push_back(object);
}

bool UController::releaseWaitingObjects() {
    // Released outside the lock: a destructor may take locks of its own or
    // hand more objects over.
    std::vector<CmObject*> waiting;
    {
        std::lock_guard lock(releaseMutex);
        waiting.swap(releaseList);
    }
    for (CmObject* object : waiting) object->release();
    return !waiting.empty();
}

void UController::releaseAllWaitingObjects() {
    while (releaseWaitingObjects()) {
    }
}

// ---- menu bars -------------------------------------------------------------------

bool UController::setMenuBar(UMenuBar* bar) {
    UMenuBar* previous = menuBar;
    if (previous) previous->remove();
    menuBar = bar;
    if (previous && menuBar) menuBar->install();
    if (previous && previous != bar) previous->release();
    return true;
}

void UController::scheduleMenuBarUpdate(UMenuBar* bar) {
    if (!bar) bar = menuBar;
    if (!bar || bar->isUpdatePending()) return;
    bar->setUpdatePending(true);
    bar->incRef();
    menuBarUpdates.push_back(bar);
}

// ---- messages ----------------------------------------------------------------------

int32 UController::receiveMessage(FMessage* message) {
    if (message && message->hasId("triggerMouseMove")) {
        UPoint global;
        trackHover(getMousePosition(global));
        return 1;
    }
    if (!message || !message->hasId("Notification")) return 0;
    const CmObject* text = message->getCmObject("Text");
    if (text && text->isTypeOf("CmString")) UAlert::showInformation(static_cast<const CmString*>(text)->text());
    return 1;
}

void UController::postNotification(const char* text) {
    auto* message = new FMessage("Notification");
    message->putObject("Text", new CmString(text), FMessage::kTakeOver);
    FMessenger::instance()->postMessage(this, message, false);
}

// ---- queries -----------------------------------------------------------------------

int32 UController::getSystemTime() { return static_cast<int32>(plat::ui::tickMs()); }

bool UController::isMainThread() const { return std::this_thread::get_id() == mainThread; }

bool UController::setInputSuspended(bool suspended) {
    const bool previous = inputSuspended;
    inputSuspended = suspended;
    if (previous && !suspended) {
        UPoint global;
        trackHover(getMousePosition(global));
    }
    return previous;
}


