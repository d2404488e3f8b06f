// UContextMenu, the menu of a context click (titled "Popup Menu" unless told
// otherwise). The code that opens it adds items, then views add their own:
// either the views under the mouse in order (collectFrom), or the clicked view
// and each of its ancestors with one separator between the views that
// contributed (popup). Every view is sent "ContextMenu" carrying the menu
// (attribute "ContextMenu"). Items of actions come back to the owner view as
// "Interpret" messages carrying the action. Main thread only.
#pragma once

#include "windows/umenu.h"

#include <vector>

class UView;

class UContextMenu : public UMenu {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UContextMenu, UMenu)

public:
    static constexpr const char* kDefaultTitle = "Popup Menu";

    // The owner, when given, must outlive the menu (it is not retained).
    explicit UContextMenu(const char* title = kDefaultTitle, UView* owner = nullptr);
    // Releases the actions.
    ~UContextMenu() override;

    using UMenu::addItem;
    // An entry that sends "MenuSelect" with the tag to the target.
    UCommandMenuItem* addItem(const char* title, int32 tag, CmObject* target, uint32 flags = 0);
    // An item bound to the command of that category and name (the title
    // defaults to the name); null without such a command.
    UCommandMenuItem* addCommand(const char* category, const char* name, const char* title);
    // An item whose choice sends the action to the owner; the action is retained.
    UCommandMenuItem* addAction(CmObject* action, const char* title, uint32 flags);
    // The other menu becomes a submenu of this one (it gains a reference).
    void addSubmenu(UContextMenu* other);

    // Offers the menu to each view in order; answers whether one took the
    // message (an answer other than 0).
    bool collectFrom(const std::vector<UView*>& views);
    // Pops up at the point (global coordinates) and fires the chosen entry;
    // true when one was chosen.
    bool show(const UPoint& where);
    using UMenu::popup;
    // Asks the views from the clicked one upwards (an answer of 1 stops the
    // asking, -1 cancels the menu), tidies and shows the menu at the mouse or
    // at the clicked view; false when it has no items or a view cancelled it.
    bool popup(UView* clicked, bool atMouse);
    // "MenuSelect" of an action's item: "Interpret" to the owner.
    int32 receiveMessage(FMessage* message) override;

private:
    UView* owner;
    std::vector<CmObject*> actions;  // each retained
};
