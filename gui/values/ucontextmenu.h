// UContextMenu builds and shows the menu of a context click: the code that
// opens it adds items, then the clicked view and each of its ancestors are
// asked ("ContextMenu") to add their own, one separator between the views
// that contributed. Items of actions come back to the owner view as
// "Interpret" messages carrying the action.
#pragma once

#include "base/cmobject.h"

#include <vector>

class UMenu;
class UMenuItem;
class UView;

class UContextMenu : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UContextMenu, CmObject)

public:
    // The owner view must outlive the menu (it is not retained).
    UContextMenu(const char* title, UView* owner);
    ~UContextMenu() override;

    int32 getItemCount() const;
    UMenu* getMenu() const { return menu; }
    // An item bound to the command of that category and name (the title
    // defaults to the name); null without such a command.
    UMenuItem* addCommand(const char* category, const char* name, const char* title);
    // An item whose choice sends the action to the owner; the action is retained.
    UMenuItem* addAction(CmObject* action, const char* title, int32 flags);
    UMenuItem* addItem(const char* title, int32 tag, CmObject* target, int32 flags);
    UMenuItem* addItem(UMenuItem* item);
    UMenuItem* insertItemAt(int32 index, const char* title, int32 tag, CmObject* target, int32 flags);
    UMenuItem* insertItem(UMenuItem* item, int32 index);
    void addSubmenu(UContextMenu* other);
    // Asks the views from the clicked one upwards, tidies and shows the
    // menu; false when it has no items or a view cancelled it.
    bool popup(UView* clicked, bool atMouse);
    // "MenuSelect" of an action's item: "Interpret" to the owner.
    int32 receiveMessage(FMessage* message) override;

private:
    UMenu* menu;
    UView* owner;
    std::vector<CmObject*> actions;  // each retained
};
