// UContextMenu, the menu titled "Popup Menu" that a window builds on a right
// click: every view under the mouse is sent "ContextMenu" carrying the menu
// (attribute "ContextMenu") and adds its entries; then the menu pops up.
#pragma once

#include "windows/umenu.h"

class UView;

class UContextMenu : public UMenu {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UContextMenu, UMenu)

public:
    UContextMenu();

    // [main-thread] An entry that sends "MenuSelect" with the tag to the target.
    UCommandMenuItem* addItem(const char* title, int32 tag, CmObject* target);
    // [main-thread] Offers the menu to each view in order; answers whether one
    // took the message (an answer other than 0).
    bool collectFrom(const std::vector<UView*>& views);
    // [main-thread] Pops up at the point (global coordinates) and fires the
    // chosen entry; true when one was chosen.
    bool show(const UPoint& where);
};
