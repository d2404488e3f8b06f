// UMenu and UMenuItem, the least a pop-up menu needs: items with a title, a
// tag and a target (told "MenuSelect" with the tag when chosen), separators
// ("~-~") and submenus; tidying hides separators that would stand first,
// twice in a row or last. The window layer shows a menu through the
// presenter it registers; without one nothing is chosen.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"
#include "values/urect.h"

#include <vector>

class UMenu;

class UMenuItem : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UMenuItem, CmObject)

public:
    static constexpr const char* kSeparatorTitle = "~-~";

    // target is not owned; a submenu gains a reference.
    UMenuItem(const char* title, int32 tag, CmObject* target, int32 flags, UMenu* submenu = nullptr);
    ~UMenuItem() override;

    const FString& getTitle() const { return title; }
    int32 getTag() const { return tag; }
    CmObject* getTarget() const { return target; }
    int32 getFlags() const { return flags; }
    UMenu* getSubmenu() const { return submenu; }
    bool isSeparator() const;
    bool isHidden() const { return hidden; }
    void setHidden(bool state) { hidden = state; }
    bool isChecked() const { return checked; }
    void setChecked(bool state) { checked = state; }
    // Sends "MenuSelect" with the tag to the target.
    int32 select();

private:
    FString title;
    int32 tag;
    CmObject* target;
    int32 flags;
    UMenu* submenu;
    bool hidden = false;
    bool checked = false;
};

class UMenu : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UMenu, CmObject)

public:
    // What shows a menu and lets the user choose (the window layer, or a
    // test's script).
    class Presenter {
    public:
        virtual ~Presenter() = default;
        // The chosen item, or null.
        virtual UMenuItem* popup(UMenu& menu, const Orvanta::Point& where) = 0;
    };
    // [main-thread] Answers the presenter before.
    static Presenter* setPresenter(Presenter* presenter);

    UMenu(const char* title, int32 flags, int32 tag) : title(title), flags(flags), tag(tag) {}
    ~UMenu() override;

    UMenuItem* appendItem(const char* title, int32 tag, CmObject* target, int32 flags);
    // Takes over the caller's reference.
    UMenuItem* addItem(UMenuItem* item);
    // Null for an invalid index or a null title.
    UMenuItem* insertItemAt(int32 index, const char* title, int32 tag, CmObject* target, int32 flags);
    UMenuItem* insertItem(UMenuItem* item, int32 index);
    int32 countItems() const { return int32(items.size()); }
    UMenuItem* itemAt(int32 index) const;
    const char* getTitle() const { return title.text(); }
    int32 getFlags() const { return flags; }
    // Hides leading, doubled and trailing separators, also in submenus.
    void tidy();
    // Shows the menu; the chosen item is selected. True when one was.
    bool popup(const Orvanta::Point& where);
    // popup's positionTag that finds no item.
    static constexpr int32 kNoPositionTag = -99999999;
    // Shows the menu with the item at checkIndex (-1: none) checked while it
    // is open; the item tagged positionTag is the one to place under the
    // point. Answers the chosen item's index and tag, or -1. itemOut given:
    // the item is answered, not selected.
    int32 popup(const Orvanta::Point& where, int32 checkIndex, int32* tagOut, int32 positionTag, UMenuItem** itemOut);

private:
    FString title;
    int32 flags;
    int32 tag;
    std::vector<UMenuItem*> items;  // each holds a reference
};
