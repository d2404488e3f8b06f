// UOptionMenu, the pop-up menu control: a text display showing the text of
// its value's current choice beside a small drop-down arrow, that opens a
// menu of every choice when pressed and applies the chosen one to the value
// (so the value's target hears it). The choices come from the menu of a
// bound menu value, or else from a menu built over the value's range. Keys
// and the wheel step through the choices. Looks: a plain field, a borderless
// "rollover" label whose arrow shows only under the mouse, an invisible hot
// area, and a command menu that always shows its title. Other controls use
// popupForValue to pop up a menu for any value. Main thread only.
#pragma once

#include "controls/utextdisplay.h"

class UDrawPort;
class UMenu;
class UMenuValue;

class UOptionMenu : public UTextDisplay {
    CM_DECLARE_CLASS_NO_RECORD(UOptionMenu, UTextDisplay)

public:
    // Style bits beyond the text display's, named by the keyword in the comment.
    static constexpr int32 kNoDropDown = 0x8000;     // "nodropdown"
    static constexpr int32 kPopDown = 0x10000;       // "popdown"
    static constexpr int32 kCommandMenu = 0x20000;   // "commandmenu"
    static constexpr int32 kUpdateStates = 0x40000;  // entries refresh their states before opening
    static constexpr int32 kMenuBreak = 0x80000;     // "menubreak"
    static constexpr int32 kPopupSelect = 0x100000;  // "popupselect"
    static constexpr int32 kRollover = 0x200000;     // "rollover"
    static constexpr int32 kInvisible = 0x400000;    // "invisible"
    static constexpr int32 kHideFirst = 0x800000;    // "hidefirst"
    // lookFlags: the menu is open.
    static constexpr uint8 kMenuOpen = 0x10;
    // Menu flags: value-driven, menu break.
    static constexpr int32 kValueMenuFlag = 0x400;
    static constexpr int32 kMenuBreakFlag = 0x4;
    // No range larger than this is turned into menu entries.
    static constexpr int64 kMaxBuiltEntries = 1000;
    // Arrow directions of drawArrow.
    enum Direction : int32 { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };

    UOptionMenu();
    UOptionMenu(const URect& size, int32 style, UValue* value, const char* title, int32 fieldWidth);
    // A new menu value over menu (null: an empty one) that only the control holds.
    UOptionMenu(const URect& size, int32 style, UMenu* menu, const char* title, int32 fieldWidth, bool tagMode);
    UOptionMenu(const UOptionMenu& other) = default;

    virtual UMenu* getMenu();
    // A new index-mode menu value over menu, taking over the old value's
    // target and tag.
    virtual void setMenu(UMenu* menu);
    UMenuValue* getMenuValue();
    void setPopupRect(const URect& rect) { popupRect = rect; }

    // A new menu (the caller's reference) with one entry per integer of the
    // value's range, tagged with the integer and titled with its text; null
    // for a range of more than kMaxBuiltEntries.
    static UMenu* buildMenu(UValue* value, CmObject* target, bool menuBreak, bool commandStyle);
    // Pops up the value's menu at a screen point and applies the choice
    // inside an edit bracket. Answers the tag (tag mode) or the integer
    // chosen, below 0 when nothing was.
    static int32 popupForValue(const UPoint& where, UValue* value, bool menuBreak, bool commandStyle);
    // A small triangle centred in rect.
    static void drawArrow(UDrawDevice& port, const URect& rect, int32 direction);

    // ---- overrides
    int32 receiveMessage(FMessage* message) override;
    bool draw(const URect& update) override;
    bool drawBackground(const URect& rect) override;
    bool redrawRect(const URect& rect) override;
    bool onMouseDown(const UPoint& where) override;
    bool onMouseMove(const UPoint& where) override;
    bool onMouseEnter(const UPoint& where) override;
    bool onMouseLeave() override;
    bool onKeyDown(const UKeyCode& key) override;
    void onFocusLost() override;
    void showFocus(bool state) override;
    void sizeToChildren(int32 horizontalMargin, int32 verticalMargin) override;
    void updateClientRect() override;
    bool onFrameMouseDown(const UPoint& where) override;
    bool isEditable() override { return true; }
    void getText(FString& out) override;
    UFont getTextFont() override;

private:
    bool hasMenuStyle(int32 bits) const { return (style & bits) != 0; }
    bool isMouseOver() const { return (getFlags() & kStateBit14) != 0; }
    int32 arrowWidth() const;
    void drawArrowArea(UDrawDevice& port);
    void redrawNow();
    void popupMenuValue(UMenuValue* menuValue, const UPoint& where);
    void popupBuiltMenu(const UPoint& where);
    void finishConstruction(const char* title);

    URect popupRect;
};
