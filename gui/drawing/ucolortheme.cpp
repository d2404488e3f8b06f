// UColorTheme: items by name and their colours.
#include "drawing/ucolortheme.h"

namespace {

uint16 channel(float component) {
    if (component < 0.0f) return 0;
    if (component > 1.0f) return 0xFF00;
    return uint16((int32(component * 255.0f) & 0xFF) << 8);
}

}  // namespace

UColor UColorThemeItem::getColor() const { return UColor(channel(red), channel(green), channel(blue)); }

UColorTheme::~UColorTheme() {
    for (UColorThemeItem* item : items) item->release();
}

UColorThemeItem* UColorTheme::getItem(const char* itemName, bool create) {
    const FString wanted(itemName);
    for (UColorThemeItem* item : items)
        if (item->getName() == wanted) return item;
    if (!create) return nullptr;
    items.push_back(new UColorThemeItem(itemName));
    return items.back();
}

UColorThemeItem* UColorTheme::itemAt(int32 index) const {
    return index >= 0 && index < countItems() ? items[size_t(index)] : nullptr;
}
