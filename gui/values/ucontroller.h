// UController, the one event controller of the process. The application
// makes it while it is being built and hands control to it with run; from
// then on every event, every deferred change, every posted message and every
// idle service of the user interface is driven from here on the main thread.
//
// A step of the loop (processEvents) dispatches at most one event, flushes
// the deferred changes, delivers the posted messages, flushes again and
// updates the menu bars queued for it. The idle pass (onIdle), run by the
// event pump's timer and by long work that keeps the interface alive, serves
// at most every 10 ms: views that asked for idle calls, the receivers of the
// "Idle" message and the periodic tasks; then it releases the objects handed
// to releaseLater. Any thread may add and remove idle receivers and periodic
// tasks, and hand objects to releaseLater; everything else is main-thread.
//
// Exceptions that escape a step are shown in an alert and the loop goes on:
// an FException with its own text, anything else with a fixed text, at most
// five times in a process; each of the latter is also written to the error
// output, shown or not.
#pragma once

#include "base/cmobject.h"
#include "services/fmutex.h"
#include "values/iidlehandler.h"

#include <cstdint>
#include <thread>
#include <vector>

class FMessage;
class UApplication;
class UDesktop;
class UMenuBar;
class UView;
class UWindow;

class UController : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UController, CmObject)

public:
    // Idle passes are this far apart at least, and may start this much early.
    static constexpr int32 kIdlePeriodMs = 10;
    static constexpr int32 kIdleEarlyMs = 5;
    // Alerts shown for exceptions other than FException, per process.
    static constexpr int32 kUnknownExceptionAlertLimit = 5;
    // How long one step waits for an event.
    static constexpr double kEventWaitSec = 0.05;

    // The drawing layer's process-wide objects, made and dropped by the
    // controller through the hooks that layer registers.
    struct DrawingHooks {
        void (*createColorSpace)() = nullptr;
        void (*releaseColorSpace)() = nullptr;
        void (*releaseSchemes)() = nullptr;
    };
    // [main-thread] Registers the hooks (before the controller is made).
    static void setDrawingHooks(const DrawingHooks& hooks);

    // [main-thread] hostKind 0: the stand-alone application; 3: the GUI runs
    // inside another host process. Makes the desktop and starts the platform;
    // when that fails, the controller is quitting from the start and the
    // start-up lists are discarded unrun.
    explicit UController(int32 hostKind);
    UController(const UController&) = delete;
    UController& operator=(const UController&) = delete;
    // Runs the terminators, removes and releases the menu bar, removes the
    // event pump's handlers and releases the desktop and the drawing objects.
    ~UController() override;

    // The one controller; null before it is made and after it went.
    static UController* instance;
    // Whether the platform start of a controller failed in this process.
    static bool startupFailed();

    // The controller lives as long as the application keeps it.
    int32 incRef() override { return 1; }
    int32 decRef() override { return 1; }

    // ---- the main loop (main thread) ----------------------------------------
    // Steps until quitting is confirmed: the application and every window
    // agree. Afterwards hides the tool tip, releases what waits for release
    // and removes the menu bar from the system.
    void run(UApplication* application);
    // One step; answers whether the loop should go on (no quit requested).
    bool processEvents();
    // A step when an event waits; otherwise only delivers the posted
    // messages and the deferred changes. Answers true.
    bool processEventsIfPending();
    // Unless disabled, steps while events wait, then delivers once more.
    void flushEvents();
    void setFlushDisabled(bool disabled) { flushDisabled = disabled; }
    bool hasPendingEvents() const;
    // One idle pass (gated to every 10 ms); answers true.
    bool onIdle();
    // What long work calls to keep the interface alive; answers true.
    virtual bool idle();
    void quit() { quitRequested = true; }
    virtual bool isQuitting() const { return quitRequested; }
    // Lets the event pump remove its handlers and timer; answers true.
    bool removeEventHandlers();

    // ---- idle clients --------------------------------------------------------
    // [any-thread] Receivers of the "Idle" message, not owned: remove one
    // before it goes.
    void addIdleHandler(CmObject* receiver);
    void removeIdleHandler(CmObject* receiver);
    // [any-thread] Answers 0.
    virtual int32 addPeriodicTask(Orvanta::IIdleHandler* task);
    // [any-thread] Removes the first registration; 0, or 2 when the task was
    // not registered.
    virtual int32 removePeriodicTask(Orvanta::IIdleHandler* task);
    // [main-thread] Views that want idle calls, not owned.
    void setWantsIdle(UView* view, bool wants);
    // [main-thread] Every view calls this when it goes: it stops being the
    // focus view and gets no more idle calls.
    void forgetView(UView* view);
    // [main-thread] The view that takes the keys; null when none does.
    void setFocusView(UView* view) { focusView = view; }
    UView* getFocusView() const { return focusView; }
    // [any-thread] Takes over the caller's reference and releases the object
    // on the main thread at the end of the next idle pass (or of run).
    void releaseLater(CmObject* object);
    // [main-thread] Sets or clears the pause of idle work (an alert is up);
    // answers the previous state.
    bool suspendIdle(bool suspend);

    // ---- menu bars (main thread) ---------------------------------------------
    // Removes the previous menu bar from the system and keeps the new one,
    // owned; installs it at once only when there was a previous one (run
    // installs the first). Answers true.
    bool setMenuBar(UMenuBar* bar);
    UMenuBar* getMenuBar() const { return menuBar; }
    // Queues the menu bar (null: the controller's own) for an update in the
    // next step, unless an update is already pending for it.
    void scheduleMenuBarUpdate(UMenuBar* bar);

    // ---- messages -------------------------------------------------------------
    // "Notification": shows its "Text" in an information alert; 1. Others: 0.
    int32 receiveMessage(FMessage* message) override;
    // [any-thread] Shows the text in an information alert from the main loop.
    void postNotification(const char* text);

    // ---- queries --------------------------------------------------------------
    // [any-thread] Milliseconds from the 60 Hz tick count; wraps.
    static int32 getSystemTime();
    // [any-thread]
    virtual bool isMainThread() const;
    // [main-thread] True while the idle pass serves its "Idle" receivers.
    bool isServingIdleClients() const { return servingIdleClients; }
    int32 getHostKind() const { return hostKind; }
    UApplication* getApplication() const { return application; }
    UDesktop* getDesktop() const { return desktop; }
    // Mouse, key and hover handling are suspended; answers the previous value.
    bool setInputSuspended(bool suspended);
    bool isInputSuspended() const { return inputSuspended; }

    // ---- windows ----------------------------------------------------------------
    // [main-thread] Puts the window at the head of the desktop's panel plane; true.
    bool addPanel(UWindow* window);
    // [main-thread] The window takes the keyboard focus.
    void activateWindow(UWindow* window) { activeWindow = window; }
    UWindow* getActiveWindow() const { return activeWindow; }

private:
    static bool suspendIdleOfInstance(bool suspend);
    bool initPlatform();
    void step();
    void deliverChangesAndMessages();
    void deliverPostedMessages();
    void deliverDeferredChanges();
    void serveMenuBarUpdates();
    void showException(const char* text);
    void showUnknownException(const char* what);
    bool confirmQuit();
    bool isIdleTooEarly(int32 now);
    void serveIdleViews(int32 now);
    void serveIdleClients(int32 now);
    // Releases what waits for release; answers whether anything did.
    bool releaseWaitingObjects();
    void releaseAllWaitingObjects();

    bool quitRequested = false;
    bool inputSuspended = false;
    bool idleBusy = false;
    bool servingIdleClients = false;
    bool quitInProgress = false;
    bool flushDisabled = false;
    const int32 hostKind;
    int32 nextIdleTime = 0;
    UMenuBar* menuBar = nullptr;
    UApplication* application = nullptr;
    UDesktop* desktop = nullptr;
    UWindow* activeWindow = nullptr;
    const std::thread::id mainThread;

    // Main thread only. While a list is being served, its cursor is the
    // index in hand, so that removals during the pass skip no element.
    std::vector<UView*> idleViews;
    int64_t idleViewCursor = -1;
    std::vector<UMenuBar*> menuBarUpdates;  // each holds a reference

    UView* focusView = nullptr;
    FMutex idleMutex;  // guards the receivers, the tasks and their cursors
    std::vector<CmObject*> idleReceivers;
    std::vector<Orvanta::IIdleHandler*> periodicTasks;
    int64_t receiverCursor = -1;
    int64_t taskCursor = -1;

    FMutex releaseMutex;  // guards releaseList
    std::vector<CmObject*> releaseList;  // each holds the reference handed over
};
