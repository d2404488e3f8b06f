// UPlatformMenu, what a UMenu shows itself through: one platform menu per
// attached menu, holding an entry for every attached item, kept up to date one
// aspect of one item at a time. The menu model decides everything; a platform
// menu only shows it and answers the item a pop-up chose. The window system's
// menus register the factory that makes them; without one, menus stay
// unattached (and pop-ups answer nothing).
#pragma once

#include "base/ftypes.h"

#include <functional>

class UMenu;
class UMenuItem;
class UPoint;

class UPlatformMenu {
public:
    // Aspects of updateItem.
    enum Aspect : int32 { kTitle = 0, kEnabled = 1, kChecked = 2, kMnemonic = 3, kShortcut = 4, kHidden = 5 };

    virtual ~UPlatformMenu() = default;

    // [main-thread] Entries go at attached indexes (the attached items before
    // them); each answers whether the platform took the change.
    virtual bool addPlatformItem(UMenuItem* item, int32 attachedIndex, UMenu* successor) = 0;
    virtual bool removePlatformItem(UMenuItem* item, int32 attachedIndex) = 0;
    virtual bool updateItem(UMenuItem* item, int32 aspect) = 0;
    // [main-thread] The platform's id of the menu.
    virtual int16 getId() const = 0;
    // [main-thread] Shows the menu at the point (global coordinates); the
    // item chosen, or null.
    virtual UMenuItem* popupMenu(UMenu* menu, const UPoint& where) = 0;

    using Factory = std::function<UPlatformMenu*(UMenu* menu)>;
    // [main-thread] Registers the maker (null: none); answers the previous one.
    static Factory setFactory(Factory factory);
    // [main-thread] A new platform menu for the menu, or null without a factory.
    static UPlatformMenu* create(UMenu* menu);
};
