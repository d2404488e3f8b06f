// GApplication, the application object of the framework, over the toolkit's
// UApplication. It keeps the open documents (which join when they are made
// and leave when they go; the list does not own them), routes Undo, Redo and
// the Edit menu to the current action processor, answers the File and Edit
// commands, opens and saves documents through the document archive, and
// keeps the application settings of the defaults group "GApplication".
// There is one application object at a time; it belongs to the main thread,
// except recordUsage, which any thread may call.
#pragma once

#include "base/cmlinkedlist.h"
#include "base/cmowned.h"
#include "commands/gactionprocessorbase.h"
#include "values/uintvalue.h"
#include "windows/uapplication.h"

class CmContainer;
class FDefaults;
class FFileType;
class FMessage;
class FNPath;
class GAction;
class GDocument;
class UKeyCode;
class UMenu;
class UMenuBar;
class UMenuItem;
class UValue;

class GApplication : public UApplication, public IActionProcessorHolder {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(GApplication, UApplication)

public:
    static constexpr const char* kSettingsGroup = "GApplication";
    static constexpr int32 kDefaultAutoSaveInterval = 600000;

    // [main-thread] Becomes the application object; makes the default action
    // processor unless the start failed.
    explicit GApplication(int32 mode = 0);
    GApplication(const GApplication&) = delete;
    GApplication& operator=(const GApplication&) = delete;
    // [main-thread] There is no application object afterwards.
    ~GApplication() override;

    // [main-thread] The application object; null before it is made and after it went.
    static GApplication* getInstance();

    // ---- documents -----------------------------------------------------------------
    // [main-thread]
    void addDocument(GDocument* document);
    // [main-thread] Nothing when the document is not in the list.
    void removeDocument(GDocument* document);
    const CmLinkedList& getDocuments() const { return documents; }

    // Creates none here.
    virtual GDocument* newDocument(int32 flag);
    // Without a path the user chooses the file; an open document of that
    // file is answered unless reopen. Null when nothing usable was read (the
    // user is told why).
    virtual GDocument* openDocument(FNPath* path, bool reopen);
    // Writes a new file and swaps it in; on failure the old file and the
    // modified state stay and the answer is false.
    virtual bool saveDocument(GDocument* document, FNPath* path);
    virtual void documentOpened(GDocument* document);
    // The document the File commands act on; none here.
    virtual GDocument* getActiveDocument();
    // Appends the document file types (FFileType) to list.
    virtual void getDocumentFileTypes(bool forOpening, CmContainer& list);
    virtual FFileType& getDocumentFileType();
    // The "OpenFile" service: false when the file is not a document of ours.
    bool openFile(FNPath* path, FNPath* projectFolder);
    bool canOpen(FNPath* path);

    // ---- action processors -----------------------------------------------------------
    // The active document's processor, else the default one.
    GActionProcessorBase* getActionProcessor() const;
    // The processor Undo and Redo go to.
    GActionProcessorBase* getCurrentProcessor() const { return currentProcessor; }
    // Null falls back to the document's, then the default processor.
    void setActionProcessor(GActionProcessorBase* processor);
    void setDocumentActionProcessor(GActionProcessorBase* processor);
    // A processor that goes stops being the current or the document's one.
    void actionProcessorDestroyed(GActionProcessorBase* processor) override;

    // ---- commands and keys -------------------------------------------------------------
    // The File, Edit and Navigate commands with their default keys.
    static void registerDefaultKeyCommands();
    // The menu bar's shortcuts first, then the command manager; true when one took the key.
    virtual bool handleKey(const UKeyCode& key);
    // "UpdateEditMenus", "ServiceAction" and the File and Edit commands.
    int32 receiveMessage(FMessage* message) override;
    // Titles the Undo and Redo items after the current processor.
    virtual void updateEditMenus();
    // The Undo (tag 8) and Redo (tag 9) items of the bar: "Undo <title>"
    // enabled while the processor has an unlocked action to take back, the
    // plain title and disabled otherwise. Items retitled by others stay.
    void updateUndoRedoItems(UMenuBar* bar, GActionProcessorBase* processor);

    // ---- menus ---------------------------------------------------------------------------
    // The toolkit's File and Edit menus with their items bound to the File and
    // Edit commands, and "Preferences..." and "Key Commands..." below Revert.
    UMenuBar* createMenuBar() override;
    // A new item bound to the command, at index (below 0 appends); a null
    // title takes the command's.
    virtual UMenuItem* insertCommandItem(UMenu* menu, const char* category, const char* name, const char* title,
                                         int32 index);
    // Aims the item at the command (made when missing; the item holds a
    // reference), hides it while the command is off and shows its first key.
    virtual void assignCommand(UMenuItem* item, const char* category, const char* name);
    // The item with the tag, bound to the command; null when there is none.
    virtual UMenuItem* bindMenuItem(UMenu* menu, int32 tag, const char* category, const char* name);
    // A menu that goes: the command manager stops filling it. False when
    // nobody kept it.
    virtual bool forgetMenu(UMenu* menu);

    // The preference editor and the key-command editor register how they open.
    using EditorHook = void (*)();
    static void setPreferenceEditorHook(EditorHook hook);

    // ---- settings -----------------------------------------------------------------------
    // Reads the settings, runs the toolkit's post-start-up, then the start-up
    // action unless a document is open already.
    void postStartup() override;
    // The stored start-up action; nothing here until recent documents exist.
    virtual void runStartupAction();
    // The start-up routine "GApplication": seeds the settings group.
    static bool initialize();
    // The defaults save hook: writes the settings of the application.
    static void saveSettings();

    bool isAutoSaveOn() const { return autoSaveOn; }
    // Joins the controller's idle handlers exactly while on.
    void setAutoSaveOn(bool on);
    int32 getAutoSaveInterval() const { return autoSaveInterval; }
    void setAutoSaveInterval(int32 milliseconds) { autoSaveInterval = milliseconds; }
    int32 getAutoSaveFiles() const { return autoSaveFiles; }
    void setAutoSaveFiles(int32 count) { autoSaveFiles = count; }
    int32 getStartupAction() const { return startupAction; }
    void setStartupAction(int32 action) { startupAction = action; }

    // ---- application preferences ------------------------------------------------------
    // The identifiers the application's preferences pass as their value's tag.
    enum PreferenceId : int32 {
        kShowTips = 1000,
        kMaximumUndo = 1001,
        kAutoSave = 1002,
        kAutoSaveInterval = 1003,
        kBackupFiles = 1004,
        kOnStartup = 1005,
        kKnobMode = 1006,
        kDragDelay = 1007,
        kSliderMode = 1008,
        kUsageProfile = 1009,
        kLiveResize = 1010,
        kSendUsageProfile = 1011,
    };
    // With apply, carries the value (found by its tag) into the program;
    // otherwise reads the program's setting into the value. Other tags are ignored.
    void onPreferenceChanged(UValue* value, bool apply);
    // The process-wide settings the preferences drive.
    static int16 getKnobMode() { return knobMode; }
    static int16 getSliderMode() { return sliderMode; }
    static int32 getDragDelay() { return dragDelay; }
    static bool areTipsShown() { return tipsShown; }
    static bool isLiveResizeEnabled() { return liveResize; }
    // The usage-profile sender registers how it sends.
    using SendHook = void (*)();
    static void setUsageProfileSender(SendHook hook);

    // ---- hooks -----------------------------------------------------------------------------
    // [any-thread] Counts a use of a feature (a fired command: group
    // "GCommandFire-" and the category, the command's name); nothing here.
    virtual void recordUsage(const char* group, const char* name, int32 count);
    virtual void setUsageProfileEnabled(bool on) { usageProfileOn = on; }
    virtual bool isUsageProfileEnabled() const { return usageProfileOn; }
    virtual void knobModeChanged(int32 mode);
    // Retained; released with the application.
    void setAttachment(CmObject* object);
    CmObject* getAttachment() const { return attachment.get(); }

private:
    // The group "GApplication" of the defaults pool.
    static FDefaults* settings();
    // The answer of the File and Edit command table; 0 for other commands.
    int32 interpret(GAction& action, bool checkOnly);
    int32 interpretSave(GDocument* document, const char* name, bool checkOnly);
    bool saveAs(GDocument* document);
    int32 revert(GDocument* document);
    void changeCurrentProcessor(GActionProcessorBase* processor);
    void postEditMenuUpdate();
    GDocument* readDocument(FNPath& path);

    CmLinkedList documents;
    CmOwned<GActionProcessorBase> defaultProcessor;
    GActionProcessorBase* currentProcessor = nullptr;
    GActionProcessorBase* documentProcessor = nullptr;
    bool autoSaveOn = false;
    int32 autoSaveInterval = kDefaultAutoSaveInterval;
    int32 autoSaveFiles = 1;
    int32 startupAction = 0;
    bool usageProfileOn = false;
    CmOwned<CmObject> attachment;

    static inline int16 knobMode = 0;
    static inline int16 sliderMode = 0;
    static inline int32 dragDelay = 0;
    static inline bool tipsShown = true;
    static inline bool liveResize = true;
};

// The value of "Maximum Undo": its maximum stands for no limit, shown as the
// infinity sign, and a text that does not start with a digit selects it.
class GMaxUndoValue : public UIntValue {
    CM_DECLARE_CLASS_NO_RECORD(GMaxUndoValue, UIntValue)

public:
    static constexpr int32 kNoLimit = 100000;

    GMaxUndoValue() : UIntValue(1, kNoLimit) {}
    void getString(Orvanta::String& out) const override;
    void setFromString(const char* text) override;
};
