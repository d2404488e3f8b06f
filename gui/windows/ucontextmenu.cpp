// Context menus: entries gathered from the views under the mouse, or from the
// clicked view and its ancestors.
#include "windows/ucontextmenu.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "layout/uvaluecontainer.h"
#include "services/languagesettings.h"
#include "values/ucontroller.h"
#include "values/uview.h"
#include "windows/ucommandmenuitem.h"
#include "windows/uwindow.h"

namespace {

// The menu flag of double-byte interface languages.
constexpr uint32 kDoubleByteMenu = 1024;

uint32 menuFlags() {
    return LanguageSettings::isDoubleByte(LanguageSettings::instance().language()) ? kDoubleByteMenu : 0;
}

UWindow* windowOf(UView* view) {
    UView* root = view ? view->getWindow() : nullptr;
    return root && root->isTypeOf("UWindow") ? static_cast<UWindow*>(root) : nullptr;
}

}  // namespace

UContextMenu::UContextMenu(const char* title, UView* owner)
    : UMenu(title ? title : kDefaultTitle, menuFlags()), owner(owner) {}

UContextMenu::~UContextMenu() {
    for (CmObject* action : actions) action->release();
}

UCommandMenuItem* UContextMenu::addItem(const char* title, int32 tag, CmObject* target, uint32 flags) {
    return appendItem(title, tag, target, nullptr, flags);
}

UCommandMenuItem* UContextMenu::addCommand(const char* category, const char* name, const char* title) {
    CmObject* command = UValueContainer::findCommand(category, name);
    if (!command) return nullptr;
    return addItem(title ? title : name, 0, command);
}

UCommandMenuItem* UContextMenu::addAction(CmObject* action, const char* title, uint32 flags) {
    if (!action) return nullptr;
    UCommandMenuItem* item = addItem(title, int32(actions.size()), this, flags);
    if (!item) return nullptr;
    action->incRef();
    actions.push_back(action);
    return item;
}

void UContextMenu::addSubmenu(UContextMenu* other) {
    if (!other || other == this) return;
    other->incRef();
    addItem(other);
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

bool UContextMenu::popup(UView* clicked, bool atMouse) {
    UWindow* window = windowOf(owner);
    UPoint where;
    if (atMouse) {
        if (UController::instance) UController::instance->getMousePosition(where);
        if (window && !window->isActive()) window->activate();
    } else if (clicked) {
        clicked->clientToScreen(where);
    }
    bool taken = false;
    if (clicked) {
        const CmOwned<FMessage> message(new FMessage("ContextMenu"));
        message->putObject("ContextMenu", this, FMessage::kReferTo);
        message->putObject("BaseView", clicked, FMessage::kReferTo);
        message->putObject("Window", window, FMessage::kReferTo);
        int32 recorded = 0;
        for (UView* view = clicked; view; view = view->getParent()) {
            if (countItems() != recorded) {
                addItem(UCommandMenuItem::kSeparatorTitle, 0, nullptr);
                recorded = countItems();
            }
            UPoint local(where);
            view->screenToClient(local);
            message->putObject("Where", new UPoint(local), FMessage::kTakeOver);
            const int32 answer = view->receiveMessage(message.get());
            if (answer == -1) return false;
            if (answer == 1) {
                taken = true;
                break;
            }
        }
    }
    tidy();
    if (countItems() == 0) return taken;
    popup(where, -1, nullptr, kNoPositionTag, nullptr);
    return true;
}

int32 UContextMenu::receiveMessage(FMessage* message) {
    if (!message || !message->hasId("MenuSelect") || !owner) return UMenu::receiveMessage(message);
    const int64 tag = message->intValue("Tag");
    if (tag < 0 || tag >= int64(actions.size())) return 0;
    const CmOwned<FMessage> interpret(new FMessage("Interpret"));
    interpret->putObject("Action", actions[size_t(tag)], FMessage::kReferTo);
    return owner->receiveMessage(interpret.get());
}
