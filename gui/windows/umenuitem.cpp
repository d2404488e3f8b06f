// Menu items: titles, flags and the updates their platform entries get.
#include "windows/umenuitem.h"

#include "base/fidset.h"
#include "windows/umenu.h"
#include "windows/umenubar.h"
#include "windows/uplatformmenu.h"

namespace {

// Platform command identifiers, the lowest free one first.
FIDSet& commandIds() {
    static FIDSet* pool = new FIDSet(UMenuItem::kFirstCommandId, 256);
    return *pool;
}

// Byte length of the first count characters of UTF-8 text, and whether the
// text has more characters than that.
size_t prefixBytes(const char* text, int32 count, bool& longer) {
    size_t bytes = 0;
    int32 characters = 0;
    while (text[bytes]) {
        if ((uint8(text[bytes]) & 0xC0) != 0x80) {
            if (characters == count) {
                longer = true;
                return bytes;
            }
            ++characters;
        }
        ++bytes;
    }
    longer = false;
    return bytes;
}

}  // namespace

UMenuItem::UMenuItem(const char* title, uint32 flags, UBitmap* icon)
    : flags(flags | kEnabled), commandId(uint32(commandIds().allocate())), icon(icon) {
    setTitle(title);
}

UMenuItem::~UMenuItem() { commandIds().release(int32(commandId)); }

int32 UMenuItem::getKind() {
    if (getSubMenu()) return kSubmenuItem;
    return isSeparator() ? kSeparatorItem : kPlainItem;
}

void UMenuItem::setTitle(const char* text) {
    if (!text) text = "";
    bool tooLong = false;
    prefixBytes(text, kMaxTitleLength, tooLong);
    Orvanta::String next;
    if (tooLong) {
        bool longer = false;
        next.assign(text, int32(prefixBytes(text, kCutTitleLength, longer)));
        next.append("...");
    } else {
        next.assign(text);
    }
    if (title.compare(next, 0) == 0) return;
    title = next;
    updatePlatform(UPlatformMenu::kTitle);
}

void UMenuItem::setEnabled(bool enable) {
    if (!enable && hasFlag(kNotDisabled) && !hasFlag(kModalLocked)) return;
    if (hasFlag(kEnabled) == enable) return;
    setFlags(kEnabled, enable);
    updatePlatform(UPlatformMenu::kEnabled);
}

void UMenuItem::setMnemonic(uint16 character) {
    if (hasFlag(kMnemonicFixed) || mnemonic == character) return;
    mnemonic = character;
    updatePlatform(UPlatformMenu::kMnemonic);
}

void UMenuItem::setHidden(bool hide) {
    if (hasFlag(kHiddenFixed) || hasFlag(kHidden) == hide) return;
    setFlags(kHidden, hide);
    if (updatePlatform(UPlatformMenu::kHidden)) return;
    // The platform cannot hide the entry: take it out or put it in.
    if (hide != isAttached()) return;
    if (UMenu* menu = getOwnerMenu())
        menu->showItem(this, !hide);
    else if (parent && parent->isTypeOf("UMenuBar") && getSubMenu())
        static_cast<UMenuBar*>(parent)->showMenu(getSubMenu(), !hide);
}

void UMenuItem::setState(int32 state) {
    if ((state & 1) != (getState() & 1)) setEnabled(state & 1);
    if ((state & 2) != (getState() & 2)) setChecked(state & 2);
}

UMenu* UMenuItem::getOwnerMenu() const {
    return parent && parent->isTypeOf("UMenu") ? static_cast<UMenu*>(parent) : nullptr;
}

int32 UMenuItem::getIndexInMenu() const {
    const UMenu* menu = getOwnerMenu();
    return menu ? menu->indexOf(this) : -1;
}

void UMenuItem::checkExclusively() {
    UMenu* menu = getOwnerMenu();
    if (!menu) return;
    for (int32 index = 0; index < menu->countItems(); ++index) menu->getItem(index)->setChecked(false);
    setChecked(true);
}

bool UMenuItem::updatePlatform(int32 aspect) {
    if (!isAttached()) return false;
    UPlatformMenu* platform = nullptr;
    if (UMenu* menu = getOwnerMenu())
        platform = menu->getPlatformMenu();
    else if (parent && parent->isTypeOf("UMenuBar"))
        platform = static_cast<UMenuBar*>(parent)->getPlatformMenu();
    return platform && platform->updateItem(this, aspect);
}
