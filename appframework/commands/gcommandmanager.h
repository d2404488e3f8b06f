// GCommandManager, the one register of the program's commands: commands by
// category and name, the table of key assignments with its two stored forms
// ("Key Commands" as XML, the older "Key Commands.bin" read only), the
// macros, and the receivers the action chain asks after the front windows.
// It fires commands by name, turns key presses into commands and offers the
// same services to plug-ins as Orvanta::IActionManager.
//
// Every operation is [main-thread] except fireCommand, which other threads
// may call: the request is posted by name and looked up on the main thread.
#pragma once

#include "base/cmobject.h"
#include "commands/gcommand.h"
#include "commands/gkeycommand.h"
#include "commands/iactionmanager.h"

#include <string>
#include <thread>
#include <vector>

class FArchive;
class FAttributes;
class FStream;
class GMacroCommand;
class UMenu;
class UMenuItem;

// One entry of a unit's table of default keys.
struct GDefaultKeyCommand {
    const char* category;
    const char* name;
    UKeyCode key;
};

// Stands in the receiver chain for a plug-in's action handler.
class GPlugCommandHandler : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(GPlugCommandHandler, CmObject)

public:
    // Holds one reference to handler.
    explicit GPlugCommandHandler(Orvanta::IActionHandler* handler);
    GPlugCommandHandler(const GPlugCommandHandler& other);
    GPlugCommandHandler& operator=(const GPlugCommandHandler&) = delete;
    ~GPlugCommandHandler() override;

    int32 receiveMessage(FMessage* message) override;
    Orvanta::IActionHandler* getHandler() const { return handler; }

private:
    Orvanta::IActionHandler* handler;
};

class GCommandManager : public CmObject, public Orvanta::IActionManager {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(GCommandManager, CmObject)

public:
    static constexpr uint32 kMacrosEnabled = 0x4;
    static constexpr const char* kKeyCommandsFile = "Key Commands";
    static constexpr const char* kKeyCommandsDocument = "KeyCommands";
    static constexpr const char* kLegacyKeyCommandsFile = "Key Commands.bin";
    // Records of "Key Commands.bin" beyond this many are refused.
    static constexpr int32 kMaxStoredRecords = 100000;

    // The process-wide manager, made before main.
    static GCommandManager& instance();

    // A manager of its own (tests, tools); not the process-wide one.
    GCommandManager();
    GCommandManager(const GCommandManager&) = delete;
    GCommandManager& operator=(const GCommandManager&) = delete;
    ~GCommandManager() override;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    // ---- categories --------------------------------------------------------------
    GCommandCategory* findCategory(const char* name) const;
    GCommandCategory* getCategoryAt(int32 index) const;
    // -1 when unknown.
    int32 indexOfCategory(const char* name) override;
    // Appends a new category, also when one of that name exists.
    bool addCategory(const char* name);
    void removeCategory(const char* name);
    const std::vector<GCommandCategory*>& getCategories() const { return categories; }

    // ---- commands ----------------------------------------------------------------
    // Null when the category or the command is unknown.
    GCommand* findCommand(const char* category, const char* name) const;
    // Takes the caller's reference; the command joins its category (made when
    // missing) and gets the keys saved for it. Null (and the command
    // released) when it cannot be placed.
    GCommand* addCommand(GCommand* command);
    // With a key the key becomes its default key; a null title gives the
    // translated name.
    GCommand* createCommand(const char* category, const char* name, const UKeyCode* key, const char* title);
    // findCommand, else createCommand without key.
    GCommand* getCommand(const char* category, const char* name, const char* title = nullptr);
    // A unit's default key: appended to an existing command or making a new
    // one, then assigned. The command, null when it could not be made.
    GCommand* registerCommand(const char* category, const char* name, const UKeyCode& key);
    void addDefaultKeyCommands(const GDefaultKeyCommand* table, int32 count);
    // Also drops the command's keys; 0.
    tresult removeCommand(const char* category, const char* name) override;
    void removeAllCommands();

    // ---- the receiver chain ------------------------------------------------------
    // The receivers the action chain asks after the front windows, in
    // registration order; not owned. Appended unless an equal one is there.
    void addProcessor(CmObject* receiver);
    // By identity.
    void removeProcessor(CmObject* receiver);
    const std::vector<CmObject*>& getProcessors() const { return processors; }

    // ---- firing ------------------------------------------------------------------
    // 0 performed, 4 refused or disabled, 1 otherwise; 0 at once from other
    // threads, whose request is fired by name in the main loop. [thread-safe]
    tresult fireCommand(const char* category, const char* name) override;
    // 0 when the command (a temporary one for an unknown name) can fire now, else 1.
    tresult canExecute(const char* category, const char* name) override;
    // A key press: 1 when an assignment took it, 0 otherwise.
    int32 handleKey(const UKeyCode& key);
    // Offers the message's action to the receiver whose editor takes it.
    int32 dispatchToEditor(FMessage* message);
    // "Interpret"/"CanInterpret" of "Toggle Alternate Key Commands",
    // "PerformAction", and the requests other threads posted.
    int32 receiveMessage(FMessage* message) override;

    // ---- key assignments ---------------------------------------------------------
    GKeyCommand* findKeyCommand(const UKeyCode& key) const { return keyTable.findByKey(key); }
    // Removes the entry holding the key and answers whether there was one.
    bool removeKeyCommand(const UKeyCode& key);
    // A key of modifiers alone is accepted without adding anything; a key
    // held by an entry is refused.
    bool addKeyCommand(const char* category, const char* name, const UKeyCode& key);
    // The command's entries in table order; empty when none.
    std::vector<GKeyCommand*> getKeyCommands(const char* category, const char* name) const {
        return keyTable.entriesOf(category, name);
    }
    // "(Command+S, Shift+F1)" in the user's language; false when the command has no key.
    bool getKeyText(const char* category, const char* name, std::string& out) const;
    bool removeKeyCommands(const char* category, const char* name);
    void clearKeyCommands();
    // Back to the commands' default keys; a key claimed twice stays with the
    // command first in category and command order.
    void resetKeyCommands();
    const GKeyCommandTable& getKeyTable() const { return keyTable; }
    int32 getPendingCount() const { return pending.count(); }

    // ---- stored forms ------------------------------------------------------------
    // The attribute form: the categories with their commands and keys (and
    // the macros while they are on).
    bool storeAttributes(FAttributes* attributes) const override;
    // Checks the whole form first; a damaged one changes nothing and answers false.
    bool restoreAttributes(FAttributes* attributes) override;
    // The binary form of "Key Commands.bin".
    bool write(FArchive* archive) const override;
    // Reads every record before applying any; a damaged form changes nothing.
    bool read(FArchive* archive) override;

    // "Key Commands", else "Key Commands.bin"; a damaged file is left where
    // it is, not applied and not written over at quit.
    void loadKeyCommands();
    // Writes "Key Commands" now; false when it could not be saved.
    bool saveKeyCommands();
    // The quit-time save; skipped after a damaged file was found at load.
    bool saveKeyCommandsOnQuit();

    // ---- editors and alternative key sets ----------------------------------------
    // The key-command editor registers how it opens; without it nothing opens.
    using KeyCommandEditorHook = void (*)(GCommandManager& manager);
    // Switches the alternative key set; true when it switched.
    using AlternateKeysHook = bool (*)(GCommandManager& manager);
    static void setKeyCommandEditorHook(KeyCommandEditorHook hook);
    static void setAlternateKeysHook(AlternateKeysHook hook);
    // With a non-zero flag nothing happens; 0.
    int32 showKeyCommandEditor(int32 flag);

    // ---- macros ------------------------------------------------------------------
    void setMacrosEnabled(bool state);
    bool areMacrosEnabled() const { return flags & kMacrosEnabled; }
    // Null while macros are off, or when a command of that name is no macro.
    GMacroCommand* createMacro(const char* name, const char* title);
    GMacroCommand* createMacroWithKey(const char* name, const UKeyCode& key);
    bool storeMacros(FAttributes* attributes) const;
    void restoreMacros(FAttributes* attributes);

    // ---- menus -------------------------------------------------------------------
    // The command's first key as a menu shows it (a lower-case character
    // made upper-case); false when the command has no key.
    bool getMenuShortcut(const char* category, const char* name, UKeyCode& out) const;
    // Every item aimed at a command in the controller's menu bar (windows
    // have no bars of their own) shows the command's first key, or none.
    void refreshMenuShortcuts();
    // Every item aimed at command shows key.
    void updateMenuShortcut(const GCommand* command, const UKeyCode& key);
    // A new menu "Macros" listing the macros; the manager keeps it filled
    // until removeMacroMenu, which its holder calls before letting it go
    // (GApplication::forgetMenu). The caller holds the one reference.
    UMenu* createMacroMenu();
    // Empties the menu, then (while macros are on) lists every macro with its first key.
    void fillMacroMenu(UMenu* menu);
    void updateMacroMenus();
    // False when the manager did not keep the menu.
    bool removeMacroMenu(UMenu* menu);

    // ---- Orvanta::IActionManager ---------------------------------------------------
    tresult addCommand(const char* category, const char* name) override;
    tresult addActionHandler(Orvanta::IActionHandler* handler) override;
    tresult removeActionHandler(Orvanta::IActionHandler* handler) override;
    int32 getCategoryCount() override { return int32(categories.size()); }
    tresult getCategoryName(int32 index, const char** name) override;
    tresult getCategoryTitle(int32 index, const char** title) override;
    int32 getCommandCount(int32 categoryIndex) override;
    tresult getCommandName(int32 categoryIndex, int32 commandIndex, const char** name) override;
    tresult getCommandTitle(int32 categoryIndex, int32 commandIndex, const char** title) override;
    int32 indexOfCommand(int32 categoryIndex, const char* name) override;
    tresult getLastCommand(const char** category, const char** name) override;

private:
    struct Global {};
    explicit GCommandManager(Global);

    bool isMainThread() const;
    // Fires on the main thread; an unknown command through a temporary one.
    tresult fireOnMainThread(const char* category, const char* name);
    // Assigns key, taking it away from the entry that holds it.
    void assignTakingKey(const char* category, const char* name, const UKeyCode& key);
    void applyPendingKeys(const GCommand& command);
    // Macros refer to their steps without owning them: a command that goes
    // leaves every macro first.
    void dropFromMacros(GCommand* command);
    GCommand* commandAt(int32 categoryIndex, int32 commandIndex) const;
    void notifyChange() { deferChanged(1); }

    // Items of every menu bar, submenus after their menus.
    static std::vector<UMenuItem*> collectMenuItems();
    // After reading the binary form: each command's first entry becomes the
    // shortcut of its items.
    void showFirstKeysInMenus();

    std::vector<CmObject*> processors;            // not owned
    std::vector<UMenu*> macroMenus;               // not owned
    std::vector<GCommandCategory*> categories;    // owning
    GKeyCommandTable keyTable;
    GKeyCommandTable pending;                     // keys of commands not registered yet
    uint32 flags = 0;
    bool damagedFileFound = false;
    const std::thread::id constructingThread = std::this_thread::get_id();
};
