// UApplication, the program's application object. It makes the event
// controller while it is being built and then runs the program's start: the
// translation table, the splash (held until a mouse button or modifier key is
// down, or for at least gMinimumSplashTime), the start-up hook
// (pre-initialisers), the initialisers, the menu bar, and the controller's
// main loop, which calls postStartup (post-initialisers) before its first
// event. A start that fails discards the start-up lists unrun, so that
// neither post-initialisers nor terminators run.
//
// It answers the application-wide menu commands ("MenuSelect"/"MenuCanSelect"
// with tag 7 Quit and 16 About) and the second launch ("AppStartedTwice"),
// keeps the program's name and version texts, and shows the start-up status
// of the component registry in the splash.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"
#include "services/iregistryapplication.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Orvanta {
class FThread;
}
class CmLinkedList;
class FNPath;
class UController;
class UMenu;
class UMenuBar;
class UMenuItem;
class UKeyCode;
class UWindow;

class UApplication : public CmObject, public IRegistryApplication {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UApplication, CmObject)

public:
    // Standard command tags of the default menus.
    enum StandardTag : int32 {
        kNewTag = 1, kOpenTag, kCloseTag, kSaveTag, kSaveAsTag, kRevertTag, kQuitTag,
        kUndoTag, kRedoTag, kCutTag, kCopyTag, kPasteTag, kDeleteTag, kSelectAllTag, kSelectNoneTag, kAboutTag,
    };
    // States of the background skin load.
    static constexpr int32 kSkinLoadNotStarted = -2;
    static constexpr int32 kSkinLoadFailed = -1;
    static constexpr int32 kSkinLoadDone = 0;
    static constexpr int32 kSkinLoadRunning = 1;

    // [main-thread] Makes the controller with the mode (0 for the stand-alone
    // program), or takes the one already running (a test's) without owning
    // it, and, when its platform start succeeded, runs the host-class
    // registrations the units deferred. name null: the translated
    // "Application".
    explicit UApplication(int32 controllerMode = 0, const char* name = nullptr, bool optionFlag = false);
    UApplication(const UApplication&) = delete;
    UApplication& operator=(const UApplication&) = delete;
    // Ends the controller (which runs the terminators), then discards the
    // start-up lists and deferred registrations that are left.
    ~UApplication() override;

    // [main-thread] The one application object; null before and after.
    static UApplication* getInstance();

    // [main-thread] The start and the main loop; returns when the program
    // quits or when the start failed (hasFailed).
    virtual void run();
    // [main-thread] Called by the controller before its first event.
    virtual void postStartup();
    // [main-thread] The start-up hook: runs the pre-initialisers and answers
    // their result, which the start does not look at.
    virtual bool startup();
    virtual bool setActive(bool state) { return active = state; }
    virtual bool isActive() const { return active; }
    // [main-thread] Sets the default, dialog and system schemes (each holding
    // one reference); the base application stores one plain scheme three
    // times. False when there are none.
    virtual bool createSchemes();
    // [main-thread] Creates the schemes and gives each distinct one of the
    // default, dialog and system scheme its colours and fonts, once. False
    // when createSchemes was.
    bool initSchemes();
    // [main-thread] The menu bar the controller takes over: the File and Edit
    // menus with the standard tags, each item aimed at the application.
    virtual UMenuBar* createMenuBar();
    // [main-thread] Tags 1-7 in the File menu, 8-15 in the Edit menu, 16 (About)
    // anywhere in the controller's menu bar; null for other tags or a missing menu.
    virtual UMenuItem* findStandardMenuItem(int32 tag);
    UMenu* getFileMenu() const { return fileMenu; }
    UMenu* getEditMenu() const { return editMenu; }
    // [main-thread] A key no window took: the menu bar's shortcuts. False
    // for a key without character and virtual key, or without a menu bar.
    virtual bool handleKey(const UKeyCode& key);
    // [main-thread] Asked before the program quits; true by default.
    virtual bool canQuit();
    virtual void documentClosed() {}

    // ---- names and versions ------------------------------------------------------
    virtual const char* getName() const;
    virtual void setName(const char* text);
    virtual const char* getVersionText() const;
    virtual const char* getBuildText() const;
    virtual void setVersion(const char* version, const char* build);
    virtual int32 getMajorVersion() const { return 1; }
    virtual void setApplicationCode(int32 code);
    virtual int32 getApplicationCode() const;
    // The settings folder's name: the one set at start, else the application's.
    static void setSettingsName(const char* text);
    void getSettingsName(FString& out) const;

    // ---- splash --------------------------------------------------------------------
    // [main-thread] asSplash false: the name in an information alert; true:
    // a subclass opens its splash here (setSplash).
    virtual void showAbout(bool asSplash);
    // [main-thread] Closes the splash when one is open.
    virtual void closeSplash();
    // [main-thread] Shows a progress text in the splash and runs one idle pass;
    // nothing without a splash.
    virtual void setSplashText(const char* text);
    void setSplash(UWindow* window) { splash = window; }
    UWindow* getSplash() const { return splash; }
    const FString& getSplashText() const { return splashText; }
    // The least time the splash stays, in milliseconds.
    static void setMinimumSplashTime(int32 ms);

    // ---- documents -----------------------------------------------------------------
    virtual bool openFile(const FNPath& path, int32 flags);
    // [main-thread] Each path of the list (FNPath elements) through
    // openFile(path, 0); true when one opened.
    virtual bool openDocuments(CmLinkedList* paths);
    virtual bool canOpenFile(const FNPath&) { return false; }
    virtual bool openFileByName(const char* text);

    // ---- the registry's calls --------------------------------------------------------
    // [main-thread] setSplashText.
    void showStartupStatus(const char* text) override;
    // [main-thread] componentAdded.
    void componentRegistered(FComponentDescription* description) override;
    virtual void componentAdded(FComponentDescription*) {}

    // "MenuSelect" and "MenuCanSelect" for tags 7 and 16, "AppStartedTwice".
    int32 receiveMessage(FMessage* message) override;

    // [any-thread] Milliseconds of the wall clock, strictly increasing within
    // the run; 64 bits, so that stamps neither wrap nor repeat across runs.
    static uint64 getUniqueTimeStamp();

    // ---- the skin ------------------------------------------------------------------------
    // [main-thread] Loads the skin file and stores it as "UApplication" /
    // "LastSkinfile"; with showErrors, failures are shown in an alert.
    bool loadSkin(const FNPath& file, bool showErrors);
    // [main-thread] The last skin file; never tries one file twice.
    bool loadDefaultSkin(bool showErrors);
    // [main-thread] Reads the default skin on a thread of its own, without
    // alerts; postStartup waits for it, applies it on the main thread, and
    // quits when it failed.
    void startSkinLoadThread();
    // Whether the skin is taken; true by default.
    virtual bool acceptSkin() { return true; }
    int32 getSkinLoadState() const { return skinLoadState.load(std::memory_order_acquire); }
    bool hasFailed() const { return failed; }
    UController* getController() const { return controller; }

protected:
    // [any-thread] Reads the description of a skin file; answers false with
    // the reader's error and context texts. No description reader exists yet,
    // so the base reports that.
    virtual bool readSkinDescription(const FNPath& file, FString& error, FString& context);
    // [main-thread] One pause of the splash wait (20 ms by default).
    virtual void pauseSplashWait(int32 ms);

    // A start-up hook that fails sets this.
    bool failed = false;
    std::atomic<int32> skinLoadState{kSkinLoadNotStarted};

private:
    void abandonStart();
    void waitForSkinLoad();
    std::vector<FNPath> defaultSkinCandidates() const;
    void storeSkin(const FNPath& file);
    void showSplash();
    void waitForSplash(int32 startTime);

    bool active = false;
    bool optionFlag;
    UMenu* fileMenu = nullptr;
    UMenu* editMenu = nullptr;
    UWindow* splash = nullptr;
    FString splashText;
    IRegistryApplication* previousRegistryApplication = nullptr;
    std::unique_ptr<Orvanta::FThread> skinLoadThread;
    std::unique_ptr<UController> ownController;
    UController* controller;
};
