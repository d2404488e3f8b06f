// UContextMenu, the menu a right click gathers: views under the pointer add
// their items to it (the "ContextMenu" message carries it under
// "ContextMenu"), and the chosen item's target hears "MenuSelect" with its
// "Tag". Main thread only.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

#include <vector>

class UContextMenu : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UContextMenu, CmObject)

public:
    struct Item {
        FString title;
        int32 tag;
        CmObject* target;  // not owned
    };

    void addItem(const char* title, int32 tag, CmObject* target) { items.push_back({FString(title), tag, target}); }
    const std::vector<Item>& getItems() const { return items; }
    // Sends "MenuSelect" with the item's tag to its target; its answer.
    int32 select(int32 index);

private:
    std::vector<Item> items;
};
