// Context menus.
#include "values/ucontextmenu.h"

#include "base/cmowned.h"
#include "base/fmessage.h"
#include "layout/uvaluecontainer.h"
#include "services/languagesettings.h"
#include "values/ucontroller.h"
#include "values/uview.h"
#include "windows/umenu.h"
#include "windows/uwindow.h"

namespace {

// The menu flag of double-byte interface languages.
constexpr int32 kDoubleByteMenu = 1024;

UWindow* windowOf(UView* view) {
    UView* root = view ? view->getWindow() : nullptr;
    return root && root->isTypeOf("UWindow") ? static_cast<UWindow*>(root) : nullptr;
}

}  // namespace

UContextMenu::UContextMenu(const char* title, UView* owner)
    : menu(new UMenu(title,
                     LanguageSettings::isDoubleByte(LanguageSettings::instance().language()) ? kDoubleByteMenu : 0,
                     0)),
      owner(owner) {}

UContextMenu::~UContextMenu() {
    menu->decRef();
    for (CmObject* action : actions) action->release();
}

int32 UContextMenu::getItemCount() const { return menu->countItems(); }

UMenuItem* UContextMenu::addCommand(const char* category, const char* name, const char* title) {
    CmObject* command = UValueContainer::findCommand(category, name);
    if (!command) return nullptr;
    return menu->appendItem(title ? title : name, 0, command, 0);
}

UMenuItem* UContextMenu::addAction(CmObject* action, const char* title, int32 flags) {
    if (!action) return nullptr;
    UMenuItem* item = menu->appendItem(title, int32(actions.size()), this, flags);
    action->incRef();
    actions.push_back(action);
    return item;
}

UMenuItem* UContextMenu::addItem(const char* title, int32 tag, CmObject* target, int32 flags) {
    return menu->appendItem(title, tag, target, flags);
}

UMenuItem* UContextMenu::addItem(UMenuItem* item) { return menu->addItem(item); }

UMenuItem* UContextMenu::insertItemAt(int32 index, const char* title, int32 tag, CmObject* target, int32 flags) {
    return menu->insertItemAt(index, title, tag, target, flags);
}

UMenuItem* UContextMenu::insertItem(UMenuItem* item, int32 index) { return menu->insertItem(item, index); }

void UContextMenu::addSubmenu(UContextMenu* other) {
    if (!other) return;
    menu->addItem(new UMenuItem(other->menu->getTitle(), 0, nullptr, 0, other->menu));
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
            if (menu->countItems() != recorded) {
                menu->appendItem(UMenuItem::kSeparatorTitle, 0, nullptr, 0);
                recorded = menu->countItems();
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
    menu->tidy();
    if (menu->countItems() == 0) return taken;
    menu->popup(where);
    return true;
}

int32 UContextMenu::receiveMessage(FMessage* message) {
    if (!message || !message->hasId("MenuSelect") || !owner) return 0;
    const int64 tag = message->intValue("Tag");
    if (tag < 0 || tag >= int64(actions.size())) return 0;
    const CmOwned<FMessage> interpret(new FMessage("Interpret"));
    interpret->putObject("Action", actions[size_t(tag)], FMessage::kReferTo);
    return owner->receiveMessage(interpret.get());
}
