// Menus and their items.
#include "windows/umenu.h"

#include "base/cmowned.h"
#include "base/fmessage.h"

#include <algorithm>
#include <cstring>

namespace {

UMenu::Presenter* gPresenter = nullptr;

}  // namespace

UMenuItem::UMenuItem(const char* title, int32 tag, CmObject* target, int32 flags, UMenu* submenu)
    : title(title), tag(tag), target(target), flags(flags), submenu(submenu) {
    if (submenu) submenu->incRef();
}

UMenuItem::~UMenuItem() {
    if (submenu) submenu->decRef();
}

bool UMenuItem::isSeparator() const { return std::strcmp(title.text(), kSeparatorTitle) == 0; }

int32 UMenuItem::select() {
    if (!target) return 0;
    const CmOwned<FMessage> message(new FMessage("MenuSelect"));
    message->putInt("Tag", tag);
    return target->receiveMessage(message.get());
}

UMenu::Presenter* UMenu::setPresenter(Presenter* presenter) {
    Presenter* previous = gPresenter;
    gPresenter = presenter;
    return previous;
}

UMenu::~UMenu() {
    for (UMenuItem* item : items) item->decRef();
}

UMenuItem* UMenu::appendItem(const char* text, int32 itemTag, CmObject* target, int32 itemFlags) {
    return addItem(new UMenuItem(text, itemTag, target, itemFlags));
}

UMenuItem* UMenu::addItem(UMenuItem* item) {
    if (!item) return nullptr;
    items.push_back(item);
    return item;
}

UMenuItem* UMenu::insertItemAt(int32 index, const char* text, int32 itemTag, CmObject* target, int32 itemFlags) {
    if (!text || index < 0 || index > countItems()) return nullptr;
    return insertItem(new UMenuItem(text, itemTag, target, itemFlags), index);
}

UMenuItem* UMenu::insertItem(UMenuItem* item, int32 index) {
    if (!item) return nullptr;
    if (index < 0 || index > countItems()) index = countItems();
    items.insert(items.begin() + index, item);
    return item;
}

UMenuItem* UMenu::itemAt(int32 index) const {
    return index >= 0 && index < countItems() ? items[size_t(index)] : nullptr;
}

void UMenu::tidy() {
    UMenuItem* lastShown = nullptr;
    for (UMenuItem* item : items) {
        if (item->getSubmenu()) item->getSubmenu()->tidy();
        if (!item->isSeparator()) {
            if (!item->isHidden()) lastShown = item;
            continue;
        }
        const bool redundant = !lastShown || lastShown->isSeparator();
        item->setHidden(redundant);
        if (!redundant) lastShown = item;
    }
    if (lastShown && lastShown->isSeparator()) lastShown->setHidden(true);
}

int32 UMenu::popup(const Orvanta::Point& where, int32 checkIndex, int32* tagOut, int32, UMenuItem** itemOut) {
    // Headless presenters have no place to put an item under the point.
    UMenuItem* marked = itemAt(checkIndex);
    const bool wasChecked = marked && marked->isChecked();
    if (marked) marked->setChecked(true);
    UMenuItem* chosen = gPresenter ? gPresenter->popup(*this, where) : nullptr;
    if (marked) marked->setChecked(wasChecked);
    if (itemOut) *itemOut = chosen;
    if (!chosen) return -1;
    if (tagOut) *tagOut = chosen->getTag();
    if (!itemOut) chosen->select();
    const auto found = std::find(items.begin(), items.end(), chosen);
    return found == items.end() ? -1 : int32(found - items.begin());
}

bool UMenu::popup(const Orvanta::Point& where) {
    UMenuItem* chosen = gPresenter ? gPresenter->popup(*this, where) : nullptr;
    if (!chosen) return false;
    chosen->select();
    return true;
}
