// Context menus: entries gathered from the views under the mouse.
#include "windows/ucontextmenu.h"

#include "base/fmessage.h"
#include "values/uview.h"
#include "windows/ucommandmenuitem.h"

UContextMenu::UContextMenu() : UMenu("Popup Menu") {}

UCommandMenuItem* UContextMenu::addItem(const char* title, int32 tag, CmObject* target) {
    return appendItem(title, tag, target, nullptr, 0);
}

bool UContextMenu::collectFrom(const std::vector<UView*>& views) {
    bool taken = false;
    for (UView* view : views) {
        FMessage message("ContextMenu");
        message.putObject("ContextMenu", this, FMessage::kReferTo);
        taken |= view->receiveMessage(&message) != 0;
    }
    return taken;
}

bool UContextMenu::show(const UPoint& where) {
    tidy();
    return popup(where, -1, nullptr, kNoPositionTag, nullptr) >= 0;
}
