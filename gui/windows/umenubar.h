// UMenuBar, the application's or a window's menu bar: the ordered list of
// top-level menus, the application menu first (its About item fires tag 16 at
// the application). Installed, it attaches its menus to its platform menu;
// it maps menu commands and shortcut keys back to the items, locks its menus
// while a modal dialog runs, finds menus by path ("Edit/Transform"), and
// tidies its menus when the controller runs its queued update. There is no
// system application menu on Linux, so the preferences, quit and about items
// stay in the menus that hold them.
#pragma once

#include "base/cmobject.h"
#include "controls/ukeycode.h"

#include <memory>
#include <vector>

class UMenu;
class UMenuItem;
class UPlatformMenu;
class UWindow;

class UMenuBar : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UMenuBar, CmObject)

public:
    // Tag of the About item.
    static constexpr int32 kAboutTag = 16;

    // [main-thread] With the application menu ("About <name>...", a separator).
    UMenuBar();
    UMenuBar(const UMenuBar&) = delete;
    UMenuBar& operator=(const UMenuBar&) = delete;
    // Releases every menu and the platform menu.
    ~UMenuBar() override;

    // ---- menus ----------------------------------------------------------------------------------
    // [main-thread] Takes over the caller's reference; before null (or the
    // application menu, or one not here) appends.
    bool insertMenu(UMenu* menu, UMenu* before);
    bool addMenu(UMenu* menu) { return insertMenu(menu, nullptr); }
    // [main-thread] The bar's reference passes back to the caller.
    bool removeMenu(UMenu* menu);
    // [main-thread] The menu keeps its state whatever its targets say.
    void setHelpMenu(UMenu* menu);
    UMenu* getHelpMenu() const { return helpMenu; }
    UMenu* getApplicationMenu() const { return applicationMenu; }
    int32 countMenus() const { return int32(menus.size()); }
    UMenu* getMenu(int32 index) const;
    // Names compare ignoring case.
    UMenu* findMenuByName(const char* name) const;
    // Pieces split at "/" (trimmed, empty ones dropped): a menu of the bar,
    // then submenus by name; null when a piece finds no menu.
    UMenu* findMenuByPath(const char* path) const;
    // Depth first over every menu; never a separator.
    UMenuItem* findItem(int32 tag) const;

    // ---- the system ------------------------------------------------------------------------------
    // [main-thread] Makes the bar the one the system shows (for the owner
    // window, null for the application).
    virtual void install(UWindow* owner = nullptr);
    // [main-thread] Takes the bar out of the system.
    virtual void remove();
    bool isInstalled() const { return installed; }
    UPlatformMenu* getPlatformMenu() const { return platformMenu.get(); }
    // [main-thread] Puts a menu into (or takes it out of) the platform bar.
    void showMenu(UMenu* menu, bool show);
    // [main-thread] Locks the menus (their items keep their state) while a
    // modal dialog runs; leaving sends every attached item's state again.
    void setModal(bool modal);
    bool isModal() const { return modal; }
    // [main-thread] Fires the item with the platform command identifier;
    // Edit-menu tags (8-15) go first to the focus view. False when the bar is
    // not installed or no item has the identifier.
    bool onMenuCommand(uint32 commandId);
    // [main-thread] Fires the first item whose shortcut matches.
    bool handleKey(const UKeyCode& key);
    // [main-thread] Tidies every menu.
    bool tidyAll();

    using CmObject::update;
    // [main-thread] tidyAll, then clears the update-pending flag.
    virtual void update();
    bool isUpdatePending() const { return updatePending; }
    void setUpdatePending(bool pending) { updatePending = pending; }

private:
    int32 attachedIndex(const UMenu* menu) const;
    UMenu* attachedSuccessor(const UMenu* menu) const;

    std::vector<UMenu*> menus;  // each holds the bar's reference
    UMenu* applicationMenu = nullptr;
    UMenu* helpMenu = nullptr;
    UWindow* ownerWindow = nullptr;
    std::unique_ptr<UPlatformMenu> platformMenu;
    bool installed = false;
    bool updatePending = false;
    bool modal = false;
};
