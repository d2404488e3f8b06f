// UMenuItem, one entry of a menu: its title, name, mnemonic, flags, platform
// command identifier and icon. The menu that holds it (its parent, a UMenu or
// a UMenuBar) owns it; every state change of an attached item (one with an
// entry in its parent's platform menu) is passed on to that platform menu,
// one aspect at a time. Items of other kinds derive from it: command items
// (UCommandMenuItem) and submenus (UMenu).
#pragma once

#include "base/cmobject.h"
#include "controls/ukeycode.h"
#include "base/orvantastring.h"

class UBitmap;
class UMenu;
class UPlatformMenu;

class UMenuItem : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UMenuItem, CmObject)

public:
    // Flags.
    static constexpr uint32 kEnabled = 0x1;
    static constexpr uint32 kChecked = 0x2;
    static constexpr uint32 kHidden = 0x8;
    static constexpr uint32 kModalLocked = 0x10;  // on a menu; with kNotDisabled: disabling allowed
    static constexpr uint32 kAttached = 0x20;
    static constexpr uint32 kFixedState = 0x40;
    static constexpr uint32 kNotDisabled = 0x80;
    static constexpr uint32 kNoTidy = 0x100;
    static constexpr uint32 kHiddenFixed = 0x200;
    static constexpr uint32 kMnemonicFixed = 0x400;
    static constexpr uint32 kTargetOwned = 0x800;
    // Kinds of getKind.
    static constexpr int32 kPlainItem = 0;
    static constexpr int32 kSubmenuItem = 1;
    static constexpr int32 kSeparatorItem = 2;
    // Titles longer than this are cut to kCutTitleLength characters and "...".
    static constexpr int32 kMaxTitleLength = 100;
    static constexpr int32 kCutTitleLength = 96;
    // The platform command identifiers start at 'A000'.
    static constexpr int32 kFirstCommandId = 0x41303030;

    // [main-thread] Enabled, a fresh command identifier. The icon is borrowed:
    // bitmaps are not counted objects yet, so its owner keeps it alive.
    UMenuItem(const char* title, uint32 flags, UBitmap* icon);
    UMenuItem(const UMenuItem&) = delete;
    UMenuItem& operator=(const UMenuItem&) = delete;
    // Gives the command identifier back.
    ~UMenuItem() override;

    virtual bool isSeparator() const { return false; }
    virtual UMenu* getSubMenu() { return nullptr; }
    virtual void setEnabled(bool enable);
    virtual void setChecked(bool) {}
    UBitmap* getIcon() const { return icon; }
    virtual void setTarget(CmObject*, bool) {}
    virtual CmObject* getTarget() const { return nullptr; }
    virtual int32 getTag() const { return 0; }
    virtual void setTag(int32) {}
    virtual void setKey(const UKeyCode&) {}
    // False while the item has no shortcut.
    virtual bool getKey(UKeyCode&) const { return false; }
    // [main-thread] Whether the item may be chosen now.
    virtual bool canSelect() = 0;
    // [main-thread] Fires the item.
    virtual void select() {}
    virtual void attachPlatform() = 0;
    virtual void detachPlatform() = 0;
    int32 getKind();

    const char* getTitle() const { return title.text(); }
    // Cuts a title over 100 characters (on a character boundary); the same
    // title sends no update.
    void setTitle(const char* text);
    const char* getName() const { return name.text(); }
    void setName(const char* text) { name = text; }
    uint16 getMnemonic() const { return mnemonic; }
    void setMnemonic(uint16 character);
    void setHidden(bool hide);
    bool isHidden() const { return hasFlag(kHidden); }
    bool isEnabled() const { return hasFlag(kEnabled); }
    bool isChecked() const { return hasFlag(kChecked); }
    bool isAttached() const { return hasFlag(kAttached); }
    uint32 getFlags() const { return flags; }
    void setFlags(uint32 mask, bool state) { flags = state ? (flags | mask) : (flags & ~mask); }
    bool hasFlag(uint32 mask) const { return (flags & mask) != 0; }
    // Bit 0 enabled, bit 1 checked.
    int32 getState() const { return int32(flags & 3); }
    void setState(int32 state);
    uint32 getCommandId() const { return commandId; }

    CmObject* getParent() const { return parent; }
    void setParent(CmObject* container) { parent = container; }
    // The parent when it is a menu.
    UMenu* getOwnerMenu() const;
    int32 getIndexInMenu() const;
    // Unchecks the parent menu's items, then checks this one.
    void checkExclusively();

protected:
    // [main-thread] Passes the aspect to the parent's platform menu when the
    // item is attached; answers whether the platform took it.
    bool updatePlatform(int32 aspect);

    uint32 flags;

private:
    Orvanta::String title;
    Orvanta::String name;
    uint16 mnemonic = 0;
    uint32 commandId;
    CmObject* parent = nullptr;  // not counted
    UBitmap* icon;  // borrowed
};
