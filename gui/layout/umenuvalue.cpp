// The menu value.
#include "layout/umenuvalue.h"

#include "base/orvantastring.h"
#include "windows/umenu.h"

#include <algorithm>

UMenuValue::UMenuValue(UMenu* menu, bool tagMode)
    : menu(menu ? menu : new UMenu(nullptr, kValueDrivenMenu)), tagMode(tagMode) {
    if (menu) menu->incRef();
    updateRange();
}

UMenuValue::UMenuValue(const UMenuValue& other) : UIntValue(other), menu(other.menu), tagMode(other.tagMode) {
    menu->incRef();
}

UMenuValue::~UMenuValue() { menu->decRef(); }

void UMenuValue::updateRange() {
    const int32 count = menu->countItems();
    if (!tagMode) {
        setMin(0);
        setMax(count > 0 ? count - 1 : 0);
        return;
    }
    bool any = false;
    int32 low = 0, high = 0;
    for (int32 i = 0; i < count; ++i) {
        const UMenuItem* item = menu->getItem(i);
        if (item->isSeparator()) continue;
        low = any ? std::min(low, item->getTag()) : item->getTag();
        high = any ? std::max(high, item->getTag()) : item->getTag();
        any = true;
    }
    // A minimum above the old maximum raises it first.
    setMin(low);
    setMax(high);
}

int32 UMenuValue::getCurrentIndex() const {
    if (!tagMode) return getIntValue() < menu->countItems() ? getIntValue() : -1;
    for (int32 i = 0; i < menu->countItems(); ++i) {
        const UMenuItem* item = menu->getItem(i);
        if (!item->isSeparator() && item->getTag() == getIntValue()) return i;
    }
    return -1;
}

void UMenuValue::getString(Orvanta::String& out) const {
    const UMenuItem* item = menu->getItem(getCurrentIndex());
    out.assign(item ? item->getTitle() : "");
}
