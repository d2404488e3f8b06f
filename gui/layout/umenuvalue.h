// UMenuValue, an integer value whose range follows a menu: the integer is
// the index of the chosen entry, or in tag mode its tag. Option menus built
// over a menu bind one. Main thread only.
#pragma once

#include "values/uintvalue.h"

class UMenu;

class UMenuValue : public UIntValue {
    CM_DECLARE_CLASS_NO_RECORD(UMenuValue, UIntValue)

public:
    // The menu flag of a value-driven menu.
    static constexpr int32 kValueDrivenMenu = 0x400;

    // menu null: a new empty menu. One reference to the menu is held.
    explicit UMenuValue(UMenu* menu = nullptr, bool tagMode = false);
    UMenuValue(const UMenuValue& other);
    ~UMenuValue() override;

    UMenu* getMenu() const { return menu; }
    virtual bool isTagMode() const { return tagMode; }
    virtual void setTagMode(bool on) { tagMode = on; }
    // Hooks around an opening; subclasses fill the menu in beforePopup.
    virtual void beforePopup() {}
    virtual void afterPopup() {}
    // Tag mode: the smallest to the largest entry tag; else 0 to count − 1.
    virtual void updateRange();
    // The index of the entry the value stands for, or -1.
    int32 getCurrentIndex() const;

    // The current entry's title; empty when there is none.
    void getString(Orvanta::String& out) const override;

private:
    UMenu* menu = nullptr;
    bool tagMode = false;
};
