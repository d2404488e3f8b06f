// Command items: their target, tag, check mark and shortcut.
#include "windows/ucommandmenuitem.h"

#include "base/fmessage.h"
#include "windows/uplatformmenu.h"

#include <cstring>

namespace {

constexpr int32 kKeepsOwnState = 100;

}  // namespace

UCommandMenuItem::UCommandMenuItem(const char* title, int32 tag, CmObject* target, UBitmap* icon, uint32 flags)
    : UMenuItem(title, flags, icon), target(target), tag(tag) {}

UCommandMenuItem::~UCommandMenuItem() {
    if (hasFlag(kTargetOwned) && target) target->release();
}

bool UCommandMenuItem::isSeparator() const { return std::strcmp(getTitle(), kSeparatorTitle) == 0; }

void UCommandMenuItem::setChecked(bool check) {
    if (hasFlag(kChecked) == check) return;
    setFlags(kChecked, check);
    updatePlatform(UPlatformMenu::kChecked);
}

void UCommandMenuItem::setTarget(CmObject* newTarget, bool owned) {
    if (hasFlag(kTargetOwned) && target && target != newTarget) target->release();
    target = newTarget;
    setFlags(kTargetOwned, owned);
}

void UCommandMenuItem::setKey(const UKeyCode& newKey) {
    if (key.character == newKey.character && key.virtualKey == newKey.virtualKey && key.modifiers == newKey.modifiers)
        return;
    key = newKey;
    updatePlatform(UPlatformMenu::kShortcut);
}

bool UCommandMenuItem::getKey(UKeyCode& out) const {
    if (key.character == 0 && key.virtualKey == 0) return false;
    out = key;
    return true;
}

int32 UCommandMenuItem::ask(const char* id) {
    FMessage message(id);
    message.putObject("MenuItem", this, FMessage::kReferTo);
    message.putInt("Tag", tag);
    return target->receiveMessage(&message);
}

bool UCommandMenuItem::canSelect() {
    if (hasFlag(kFixedState)) return isEnabled();
    if (!target) return false;
    const int32 answer = ask("MenuCanSelect");
    if (answer == kKeepsOwnState) return isEnabled();
    return answer == 1;
}

void UCommandMenuItem::select() {
    if (target) ask("MenuSelect");
}
