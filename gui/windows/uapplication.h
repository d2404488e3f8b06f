// UApplication, the program's application object. It makes the event
// controller while it is being built and then runs the program's start: the
// start-up hook (pre-initialisers), the initialisers, the menu bar, and the
// controller's main loop, which calls postStartup (post-initialisers) before
// its first event. A start that fails discards the start-up lists unrun, so
// that neither post-initialisers nor terminators run.
#pragma once

#include "base/cmobject.h"

#include <memory>

class CmLinkedList;
class UController;
struct UKeyCode;
class UMenuBar;

class UApplication : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UApplication, CmObject)

public:
    // [main-thread] Makes the controller with the mode (0 for the stand-alone
    // program), or takes the one already running (a test's) without owning
    // it, and, when its platform start succeeded, runs the host-class
    // registrations the units deferred.
    explicit UApplication(int32 controllerMode = 0);
    UApplication(const UApplication&) = delete;
    UApplication& operator=(const UApplication&) = delete;
    // Ends the controller (which runs the terminators), then discards the
    // start-up lists and deferred registrations that are left.
    ~UApplication() override;

    // [main-thread] The start and the main loop; returns when the program
    // quits or when the start failed (hasFailed).
    virtual void run();
    // [main-thread] Called by the controller before its first event.
    virtual void postStartup();
    // [main-thread] The start-up hook: runs the pre-initialisers and answers
    // their result, which the start does not look at.
    virtual bool startup();
    // [main-thread] Sets the default, dialog and system schemes (each holding
    // one reference); the base application stores one plain scheme three
    // times. False when there are none.
    virtual bool createSchemes();
    // [main-thread] Creates the schemes and gives each distinct one of the
    // default, dialog and system scheme its colours and fonts, once. False
    // when createSchemes was.
    bool initSchemes();
    // [main-thread] The menu bar the controller takes over; none by default.
    virtual UMenuBar* createMenuBar();
    // [main-thread] Asked before the program quits; true by default.
    virtual bool canQuit();
    // [main-thread] A key no window took (the menu bar's key equivalents);
    // false by default.
    virtual bool handleKey(const UKeyCode& key);
    // [main-thread] Opens each path of the list (FNPath elements); answers
    // whether any opened. None by default.
    virtual bool openDocuments(CmLinkedList* paths);

    virtual bool setActive(bool state) { return active = state; }
    virtual bool isActive() const { return active; }

    bool hasFailed() const { return failed; }
    UController* getController() const { return controller; }

protected:
    // A start-up hook that fails sets this.
    bool failed = false;

private:
    void abandonStart();

    bool active = false;
    std::unique_ptr<UController> ownController;
    UController* controller;
};
