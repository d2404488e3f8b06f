// UMenu, a menu: an item that holds items, and so can be a submenu. It owns
// one reference to every item it holds and, while it is attached, the
// platform menu that shows it (UPlatformMenu). Items are looked up by tag,
// name, title and command identifier, counted over the whole tree (the flat
// view lists leaves depth first), refreshed from their targets (canSelect),
// tidied (no leading, doubled or trailing separators, no empty submenus),
// given mnemonics, matched against shortcut keys, and popped up at a point.
#pragma once

#include "windows/umenuitem.h"

#include <memory>
#include <vector>

class UCommandMenuItem;
class UPoint;

// The attached entries before the item in the list (the platform's index of
// its entry), or -1 when it is not in the list.
template <class Item>
int32 attachedIndexIn(const std::vector<Item*>& list, const UMenuItem* item) {
    int32 index = 0;
    for (const Item* entry : list) {
        if (entry == item) return index;
        if (entry->isAttached()) ++index;
    }
    return -1;
}

class UMenu : public UMenuItem {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UMenu, UMenuItem)

public:
    // popup's positionTag that finds no item.
    static constexpr int32 kNoPositionTag = -99999999;

    UMenu(const char* title, uint32 flags = 0, UBitmap* icon = nullptr);
    // One plain item for each text of the null-terminated list.
    UMenu(const char* title, const char* const* texts, uint32 flags = 0, UBitmap* icon = nullptr);
    // Detaches, then releases every item.
    ~UMenu() override;

    UMenu* getSubMenu() override { return this; }
    // Refreshes every item from its target (submenus keep their state when
    // they answer false); see the class comment of UCommandMenuItem.
    bool canSelect() override;
    void attachPlatform() override;
    void detachPlatform() override;
    UPlatformMenu* getPlatformMenu() const { return platformMenu.get(); }

    // ---- the items ------------------------------------------------------------------------
    // [main-thread] Takes over the caller's reference; index below 0 appends.
    UMenuItem* insertItem(UMenuItem* item, int32 index);
    UMenuItem* addItem(UMenuItem* item) { return insertItem(item, -1); }
    // A new command item; null (and nothing made) for a null title.
    UCommandMenuItem* insertItemAt(int32 index, const char* title, int32 tag, CmObject* target, UBitmap* icon,
                                   uint32 flags);
    UCommandMenuItem* appendItem(const char* title, int32 tag, CmObject* target, UBitmap* icon, uint32 flags) {
        return insertItemAt(-1, title, tag, target, icon, flags);
    }
    // Releases the menu's reference; true.
    bool removeItem(UMenuItem* item);
    void removeAllItems();
    int32 countItems() const { return int32(items.size()); }
    UMenuItem* getItem(int32 index) const;
    int32 indexOf(const UMenuItem* item) const;

    // ---- look-ups ----------------------------------------------------------------------------
    // Own items first, then submenus in order; never a separator.
    UMenuItem* findItem(int32 tag) const;
    // Direct items; the name ignoring case.
    UMenuItem* findItemByName(const char* name) const;
    UMenuItem* findItemByTitle(const char* title) const;
    // Depth first.
    UMenuItem* findItemByCommandId(uint32 id) const;

    // ---- the flat view -------------------------------------------------------------------------
    int32 countAllItems() const;
    UMenuItem* getFlatItem(int32 index) const;
    // -1 for an item that is no leaf of the tree.
    int32 getFlatIndex(const UMenuItem* item) const;
    // Leaves that are not hidden, over all levels.
    int32 countVisibleLeaves() const;
    // Every item over all levels, submenus included.
    int32 countTree() const;

    // ---- behaviour ----------------------------------------------------------------------------
    // [main-thread] Fires the first item whose shortcut matches (characters
    // ignoring case, virtual keys and modifiers equal); true when one fired.
    bool handleKey(const UKeyCode& key);
    // [main-thread] Puts one item into (or takes it out of) the platform menu.
    void showItem(UMenuItem* item, bool show);
    // [main-thread] Sends every attached item's enabled state again; true.
    bool refreshEnabled();
    // [main-thread] Hides leading, doubled and trailing separators and
    // submenus without visible leaves; false for a menu with kNoTidy.
    bool tidy();
    // [main-thread] Shows the menu at the point; the chosen item's flat index,
    // or -1. itemOut given: the item is answered, not fired.
    int32 popup(const UPoint& where, int32 checkIndex, int32* tagOut, int32 positionTag, UMenuItem** itemOut);

private:
    int32 attachedIndex(const UMenuItem* item) const { return attachedIndexIn(items, item); }
    bool attachItem(UMenuItem* item);
    void collectFlat(std::vector<UMenuItem*>& out) const;

    std::unique_ptr<UPlatformMenu> platformMenu;
    std::vector<UMenuItem*> items;  // each holds the menu's reference
};

// Gives each item the first letter of its title not yet taken (letters
// compared as written); items with kMnemonicFixed keep theirs but take the
// letter all the same.
void assignMnemonics(const std::vector<UMenuItem*>& items);
