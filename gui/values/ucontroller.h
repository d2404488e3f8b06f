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
#include "base/orvantastring.h"
#include "controls/ukeycode.h"
#include "drawing/upoint.h"
#include "services/fmutex.h"
#include "values/iidlehandler.h"
#include "values/iplatform.h"

#include <cstdint>
#include <thread>
#include <vector>

class CmLinkedList;
class FMessage;
class FNPath;
class UApplication;
class UCursor;
class UTimer;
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

    // queryInterface also answers the two platform interfaces.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;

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

    // ==== input routing, focus and cursor (main thread) =========================
    // The mouse event record: the position in global coordinates.
    struct MouseEvent {
        int32 x = 0;
        int32 y = 0;
    };
    // Each answers true when the event was consumed (also when swallowed).
    bool dispatchMouseDown(const MouseEvent& event);
    bool dispatchMouseUp(const MouseEvent& event);
    bool dispatchKeyDown(const UKeyCode& key);
    bool dispatchKeyUp(const UKeyCode& key);
    // Hover feedback, tool tips and the cursor for the view under the point.
    void trackHover(const UPoint& global);
    // The current global mouse position, also kept as the last one.
    UPoint& getMousePosition(UPoint& out);
    UPoint& getLastMousePosition(UPoint& out) const;
    void setMousePosition(const UPoint& global);
    // The buttons of the last mouse event: 1 left, 2 middle, 4 right.
    int32 getMouseButtons() const { return eventMouseButtons; }
    // The event pump writes the buttons of each mouse event and resets the
    // double-click state for each new click.
    void setEventMouseButtons(int16 buttons) { eventMouseButtons = buttons; }
    void resetClickState() { clickState = -1; }
    // The buttons held now.
    static int32 getSystemMouseButtons();
    static int32 getCurrentMouseButtons() { return getSystemMouseButtons(); }
    virtual bool stillDown();
    // Waits once per click for a second one; later calls answer from that.
    virtual bool isDoubleClick();
    bool waitKeyUp(const UKeyCode& key);
    bool isToolTipsEnabled() const { return toolTipsEnabled; }
    bool setToolTipsEnabled(bool enabled) { return toolTipsEnabled = enabled; }

    // Modifier bits: 1 shift, 2 option, 4 command, 8 control.
    void setKeyModifiers(int32 bits) { keyModifiers = bits; }
    void setKeyModifier(int32 bits, bool on) { keyModifiers = on ? (keyModifiers | bits) : (keyModifiers & ~bits); }
    virtual int32 getKeyModifiers() const { return keyModifiers; }
    // Reads the keys held now and keeps them.
    int32 updateKeyModifiers();
    // "Shift" 1, "Alt"/"Option" 2, "Ctrl"/"Command" 4, "Meta"/"Control" 8.
    static int32 parseModifierNames(const char* text);
    // "Shift+Command+Option+Control" for 15; valid until the next call.
    static const char* modifiersToText(int32 bits);

    // Focus. A view outside any window is ignored; null does nothing.
    void setFocusView(UView* view);
    // Forgets the focus view without telling it.
    void clearFocusView();
    UView* getFocusView() const { return focusView; }
    void updateFocusForWindow(UWindow* window);
    void suspendFocus();
    void restoreFocus();
    bool moveFocus(bool forward, bool controlsOnly);
    bool handleFocusKey(const UKeyCode& key);
    void setKeyTargetView(UView* view);
    UView* getKeyTargetView() const { return keyTargetView; }
    // The key target of the window (any window for null) ends.
    void endKeyTarget(UWindow* window);
    UView* getHoverView() const { return hoverView; }

    // Cursor: takes over a reference of the cursor; null is the arrow.
    bool setCursor(UCursor* cursor, CmObject* owner);
    // Shows the current cursor again (the watch while busy).
    bool reshowCursor();
    UCursor* getCursor() const { return currentCursor; }
    virtual void setBusy(bool state);
    virtual bool isBusy() const { return busy; }
    virtual void showCursor(bool visible);

    // ==== windows, modal loops and progress (main thread) =========================
    // Window constructors register here.
    bool registerDocumentWindow(UWindow* window);
    bool registerDialog(UWindow* window);
    bool registerFullScreenWindow(UWindow* window);
    bool registerPanel(UWindow* window);
    bool registerPopup(UWindow* window);
    // The window was chosen: brought forward in its plane, focused.
    void activateWindow(UWindow* window);
    // The window last handed to activateWindow (null after it went).
    UWindow* getActiveWindow() const { return activeWindow; }
    bool isActiveWindow(UWindow* window);
    void setActiveDocumentWindow(UWindow* window, bool active);
    UWindow* getActiveDocumentWindow() const { return activeDocumentWindow; }
    // The window closed: it leaves its plane; the next idle pass activates
    // the new front window of that plane.
    bool windowClosed(UWindow* window);
    void setApplicationActive(bool active);
    virtual bool isActive() const { return applicationActive; }
    // Runs an application-modal loop until endModal; true.
    bool runModal(UWindow* window);
    void endModal(UWindow* window);
    // One window takes every click and key while the main loop goes on.
    void beginModalWindow(UWindow* window);
    void endModalWindow(UWindow* window);
    UWindow* getModalWindow() const { return modalWindow; }
    virtual bool isModal() const { return appModal || modalWindow; }
    bool isAppModal() const { return appModal; }
    // 0 done, 2 invalid argument, 4 wrong state.
    virtual int32 startProgress(const char* text);
    virtual int32 startProgressWindow(Orvanta::FUnknown* window);
    virtual int32 endProgress();
    UWindow* getProgressWindow() const { return progressWindow; }

    // ==== the platform and system services ==========================================
    // [any-thread] Blocks the calling thread; a negative time blocks for good.
    static void sleep(int32 milliseconds);
    // [any-thread] Sleeps until the time; answers the time that was left.
    static int32 sleepUntil(int32 time);
    virtual bool userCancelled();
    // Keeps the machine awake while sleep is not allowed.
    void setSleepAllowed(bool allowed);
    bool isKeepAwake() const { return keepAwake; }
    static bool getUserName(Orvanta::String& out);
    static bool getMachineName(Orvanta::String& out);
    // A new path the caller owns, or null (see the kinds in the source).
    static FNPath* getSpecialFolder(int32 kind);
    static FNPath& getApplicationFolder();
    static FNPath& getTemporaryFolder();
    static FNPath& getPreferencesFolder();
    static FNPath& getSpareFolder();
    static const char* getBundleName();
    static const char* getApplicationName();
    static void setApplicationName(const char* name);
    static const char* getCompanyName();
    static void setCompanyName(const char* name);
    static int32 getReferenceTime();
    static int32 getSystemVersion();
    // A repeating timer that sends "Timer" to the receiver; reference count 1.
    UTimer* createTimer(CmObject* receiver, int32 userValue, int32 periodMs);
    void destroyTimer(UTimer* timer);

    // What the system asks of the application (the events of the platform).
    // Queues the documents and opens them now when the loop runs and no file
    // dialog is up; the paths are checked like any opened path. 0.
    int32 handleOpenDocuments(const std::vector<std::string>& paths);
    // -128 when the application refuses to quit; else sets the quit request.
    int32 handleQuitEvent();
    // Fires the command that shows the preferences (registered by the
    // command layer); answers whether one was registered.
    using PreferencesCommand = void (*)();
    static void setPreferencesCommand(PreferencesCommand command);
    bool handlePreferencesEvent();
    bool hasPendingDocuments() const { return pendingDocuments != nullptr; }

private:
    class PlatformInterface : public Orvanta::IPlatform2 {
    public:
        explicit PlatformInterface(UController& owner) : owner(owner) {}
        tresult queryInterface(const Orvanta::TUID id, void** obj) override;
        int32 addRef() override { return 1; }
        int32 release() override { return 1; }
        bool idle() override { return owner.idle(); }
        int32 addPeriodicTask(Orvanta::IIdleHandler* task) override { return owner.addPeriodicTask(task); }
        int32 removePeriodicTask(Orvanta::IIdleHandler* task) override { return owner.removePeriodicTask(task); }
        void setBusy(bool state) override { owner.setBusy(state); }
        bool isBusy() override { return owner.isBusy(); }
        void showCursor(bool visible) override { owner.showCursor(visible); }
        int32 startProgress(const char* text) override { return owner.startProgress(text); }
        int32 startProgressWindow(Orvanta::FUnknown* window) override { return owner.startProgressWindow(window); }
        int32 endProgress() override { return owner.endProgress(); }
        bool isModal() override { return owner.isModal(); }
        void sleep(int32 milliseconds) override { UController::sleep(milliseconds < 0 ? 0 : milliseconds); }
        int32 getSystemTime() override { return UController::getSystemTime(); }
        bool isQuitting() override { return owner.isQuitting(); }
        bool isActive() override { return owner.isActive(); }
        bool isMainThread() override { return owner.isMainThread(); }
        bool userCancelled() override { return owner.userCancelled(); }
        int32 getKeyModifiers() override { return owner.getKeyModifiers(); }
        bool isDoubleClick() override { return owner.isDoubleClick(); }
        bool stillDown() override { return owner.stillDown(); }

    private:
        UController& owner;
    };

public:
    Orvanta::IPlatform2* getPlatformInterface() { return &platformInterface; }

private:
    // Input routing helpers.
    bool sendKeyToModifierTargets(const UKeyCode& key, bool down);
    UView* findFocusTarget(UView* focus, bool forward, bool controlsOnly);
    void takeFocus(UView* view);
    void dropHover();
    bool keepHover(UWindow* target, const UPoint& global);
    void hoverInto(UWindow* target, const UPoint& global);
    void showCursorOf(const UCursor* cursor);
    // Window helpers.
    void deactivateFrontDocument();
    void reactivateFrontWindows();
    void serveMenuBarModal(bool modal);
    void servePendingActivation();
    void openPendingDocuments();
    void serveProgress();
    void clearWindowReferences(UWindow* window);
    void runModalLoop(UWindow* window);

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

    PlatformInterface platformInterface{*this};
    bool quitRequested = false;
    bool inputSuspended = false;
    // Input routing, focus and cursor.
    int32 keyModifiers = 0;
    int16 eventMouseButtons = 0;
    int16 clickState = -1;
    bool toolTipsEnabled = true;
    bool busy = false;
    bool cursorShown = true;
    UView* savedFocusView = nullptr;
    UView* keyTargetView = nullptr;
    UView* hoverView = nullptr;
    UPoint lastMousePosition;   // at the last hover check
    UPoint lastPointerPosition;  // the last known position
    UCursor* currentCursor = nullptr;  // owned
    CmObject* cursorOwner = nullptr;
    // Windows and modal states.
    UWindow* modalWindow = nullptr;
    UWindow* activeDocumentWindow = nullptr;
    UWindow* progressWindow = nullptr;  // owned
    bool appModal = false;
    bool applicationActive = false;
    bool pendingActivation = false;
    int32 pendingActivationPlane = -1;
    bool progressCancelled = false;
    bool keepAwake = false;
    CmLinkedList* pendingDocuments = nullptr;  // owns its paths
    struct ModalLoop {
        UWindow* window;
        bool ended;
    };
    std::vector<ModalLoop> modalLoops;  // innermost last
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
