// Menus: their items, look-ups, the flat view, refreshing, tidying and pop-ups.
#include "windows/umenu.h"

#include "base/cmowned.h"
#include "drawing/upoint.h"
#include "values/ucontroller.h"
#include "windows/ucommandmenuitem.h"
#include "windows/umenubar.h"
#include "windows/uplatformmenu.h"

#include <algorithm>
#include <bitset>
#include <cctype>
#include <cstring>
#include <strings.h>
#include <utility>

namespace {

UPlatformMenu::Factory& platformFactory() {
    static UPlatformMenu::Factory factory;
    return factory;
}

bool sameKey(const UKeyCode& a, const UKeyCode& b) {
    return std::toupper(a.character) == std::toupper(b.character) && a.virtualKey == b.virtualKey &&
           a.modifiers == b.modifiers;
}

}  // namespace

UPlatformMenu::Factory UPlatformMenu::setFactory(Factory factory) {
    return std::exchange(platformFactory(), std::move(factory));
}

UPlatformMenu* UPlatformMenu::create(UMenu* menu) {
    return platformFactory() ? platformFactory()(menu) : nullptr;
}

UMenu::UMenu(const char* title, uint32 flags, UBitmap* icon) : UMenuItem(title, flags, icon) {}

UMenu::UMenu(const char* title, const char* const* texts, uint32 flags, UBitmap* icon) : UMenu(title, flags, icon) {
    for (; texts && *texts; ++texts) appendItem(*texts, 0, nullptr, nullptr, 0);
}

UMenu::~UMenu() {
    detachPlatform();
    for (UMenuItem* item : items) {
        item->setParent(nullptr);
        item->release();
    }
}

// ---- the items -----------------------------------------------------------------------------

UMenuItem* UMenu::insertItem(UMenuItem* item, int32 index) {
    if (!item) return nullptr;
    if (UMenu* submenu = item->getSubMenu()) submenu->setFlags(kMnemonicFixed, hasFlag(kMnemonicFixed));
    if (index < 0 || index > countItems())
        items.push_back(item);
    else
        items.insert(items.begin() + index, item);
    item->setParent(this);
    if (platformMenu) showItem(item, true);
    return item;
}

UCommandMenuItem* UMenu::insertItemAt(int32 index, const char* title, int32 tag, CmObject* target, UBitmap* icon,
                                      uint32 flags) {
    if (!title) return nullptr;
    auto* item = new UCommandMenuItem(title, tag, target, icon, flags);
    insertItem(item, index);
    return item;
}

bool UMenu::removeItem(UMenuItem* item) {
    if (platformMenu) showItem(item, false);
    const auto found = std::find(items.begin(), items.end(), item);
    if (found != items.end()) {
        items.erase(found);
        item->setParent(nullptr);
        item->release();
    }
    return true;
}

void UMenu::removeAllItems() {
    while (!items.empty()) removeItem(items.front());
}

UMenuItem* UMenu::getItem(int32 index) const { return index >= 0 && index < countItems() ? items[index] : nullptr; }

int32 UMenu::indexOf(const UMenuItem* item) const {
    const auto found = std::find(items.begin(), items.end(), item);
    return found == items.end() ? -1 : int32(found - items.begin());
}

// ---- look-ups --------------------------------------------------------------------------------

UMenuItem* UMenu::findItem(int32 tag) const {
    for (UMenuItem* item : items)
        if (item->getTag() == tag && !item->isSeparator() && !item->getSubMenu()) return item;
    for (UMenuItem* item : items)
        if (UMenu* submenu = item->getSubMenu())
            if (UMenuItem* found = submenu->findItem(tag)) return found;
    return nullptr;
}

UMenuItem* UMenu::findItemByName(const char* name) const {
    for (UMenuItem* item : items)
        if (name && strcasecmp(item->getName(), name) == 0) return item;
    return nullptr;
}

UMenuItem* UMenu::findItemByTitle(const char* title) const {
    for (UMenuItem* item : items)
        if (title && std::strcmp(item->getTitle(), title) == 0) return item;
    return nullptr;
}

UMenuItem* UMenu::findItemByCommandId(uint32 id) const {
    for (UMenuItem* item : items) {
        if (item->getCommandId() == id) return item;
        if (UMenu* submenu = item->getSubMenu())
            if (UMenuItem* found = submenu->findItemByCommandId(id)) return found;
    }
    return nullptr;
}

// ---- the flat view ---------------------------------------------------------------------------

void UMenu::collectFlat(std::vector<UMenuItem*>& out) const {
    for (UMenuItem* item : items) {
        if (UMenu* submenu = item->getSubMenu())
            submenu->collectFlat(out);
        else
            out.push_back(item);
    }
}

int32 UMenu::countAllItems() const {
    std::vector<UMenuItem*> flat;
    collectFlat(flat);
    return int32(flat.size());
}

UMenuItem* UMenu::getFlatItem(int32 index) const {
    std::vector<UMenuItem*> flat;
    collectFlat(flat);
    return index >= 0 && index < int32(flat.size()) ? flat[index] : nullptr;
}

int32 UMenu::getFlatIndex(const UMenuItem* item) const {
    std::vector<UMenuItem*> flat;
    collectFlat(flat);
    const auto found = std::find(flat.begin(), flat.end(), item);
    return found == flat.end() ? -1 : int32(found - flat.begin());
}

int32 UMenu::countVisibleLeaves() const {
    int32 count = 0;
    for (UMenuItem* item : items) {
        if (UMenu* submenu = item->getSubMenu())
            count += submenu->countVisibleLeaves();
        else if (!item->isHidden())
            ++count;
    }
    return count;
}

int32 UMenu::countTree() const {
    int32 count = 0;
    for (UMenuItem* item : items) {
        ++count;
        if (UMenu* submenu = item->getSubMenu()) count += submenu->countTree();
    }
    return count;
}

// ---- refreshing and keys ----------------------------------------------------------------------

bool UMenu::canSelect() {
    if (hasFlag(kModalLocked)) return false;
    if (hasFlag(kFixedState)) return isEnabled();
    for (UMenuItem* item : items) {
        if (item->canSelect())
            item->setEnabled(true);
        else if (!item->getSubMenu())
            item->setEnabled(false);
    }
    CmObject* container = getParent();
    if (!(container && container->isTypeOf("UMenuBar"))) setEnabled(!items.empty());
    return isEnabled();
}

bool UMenu::handleKey(const UKeyCode& key) {
    for (UMenuItem* item : items) {
        UKeyCode shortcut;
        if (item->getKey(shortcut)) {
            if (sameKey(shortcut, key)) {
                item->select();
                return true;
            }
        } else if (UMenu* submenu = item->getSubMenu()) {
            if (submenu->handleKey(key)) return true;
        }
    }
    return false;
}

bool UMenu::refreshEnabled() {
    if (platformMenu)
        for (UMenuItem* item : items)
            if (item->isAttached()) platformMenu->updateItem(item, UPlatformMenu::kEnabled);
    return true;
}

// ---- tidying and mnemonics ---------------------------------------------------------------------

bool UMenu::tidy() {
    if (hasFlag(kNoTidy)) return false;
    for (UMenuItem* item : items) {
        UMenu* submenu = item->getSubMenu();
        if (!submenu || submenu->hasFlag(kNoTidy)) continue;
        submenu->tidy();
        if (submenu->countVisibleLeaves() == 0) submenu->setHidden(true);
    }
    UMenuItem* previous = nullptr;
    for (UMenuItem* item : items) {
        if (item->isSeparator()) {
            const bool needed = previous && !previous->isSeparator();
            item->setHidden(!needed);
        }
        if (!item->isHidden()) previous = item;
    }
    if (previous && previous->isSeparator()) previous->setHidden(true);
    return true;
}

void assignMnemonics(const std::vector<UMenuItem*>& items) {
    std::bitset<256> used;
    for (UMenuItem* item : items) {
        uint16 found = 0;
        for (const char* c = item->getTitle(); *c; ++c) {
            const uint8 character = uint8(*c);
            if (character < 0x80 && std::isalpha(character) && !used[character]) {
                found = character;
                break;
            }
        }
        if (found) used.set(found);
        if (!item->hasFlag(UMenuItem::kMnemonicFixed)) item->setMnemonic(found);
    }
}

// ---- the platform menu -------------------------------------------------------------------------

bool UMenu::attachItem(UMenuItem* item) {
    item->attachPlatform();
    if (!platformMenu->addPlatformItem(item, attachedIndex(item), nullptr)) return false;
    item->setFlags(kAttached, true);
    return true;
}

void UMenu::showItem(UMenuItem* item, bool show) {
    if (!platformMenu) return;
    if (show) {
        assignMnemonics(items);
        attachItem(item);
        return;
    }
    if (item->isAttached() && platformMenu->removePlatformItem(item, attachedIndex(item)))
        item->setFlags(kAttached, false);
    item->detachPlatform();
}

void UMenu::attachPlatform() {
    if (platformMenu) return;
    assignMnemonics(items);
    platformMenu.reset(UPlatformMenu::create(this));
    if (!platformMenu) return;
    for (UMenuItem* item : items)
        if (!item->isHidden()) attachItem(item);
}

void UMenu::detachPlatform() {
    if (!platformMenu) return;
    for (UMenuItem* item : items) {
        item->detachPlatform();
        item->setFlags(kAttached, false);
    }
    platformMenu.reset();
}

int32 UMenu::popup(const UPoint& where, int32 checkIndex, int32* tagOut, int32 positionTag, UMenuItem** itemOut) {
    (void)positionTag;  // the platform places pop-ups itself
    if (items.empty()) return -1;
    if (UMenuItem* checked = getItem(checkIndex)) checked->setChecked(true);
    const CmOwned<UMenu> keep = cmRetained(this);
    const bool attachedHere = !platformMenu;
    if (attachedHere) attachPlatform();
    struct CleanUp {
        UMenu* menu;
        bool detach;
        ~CleanUp() {
            if (detach) menu->detachPlatform();
        }
    } cleanUp{this, attachedHere};
    if (!platformMenu) return -1;
    UMenuItem* chosen = platformMenu->popupMenu(this, where);
    if (!chosen) return -1;
    if (tagOut) *tagOut = chosen->getTag();
    if (itemOut)
        *itemOut = chosen;
    else
        chosen->select();
    return getFlatIndex(chosen);
}
