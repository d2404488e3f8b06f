// UCommandMenuItem, the menu item that asks its target whether it may be
// chosen ("MenuCanSelect": 1 yes, 100 the item keeps its own state, anything
// else no) and fires it ("MenuSelect"), both with the item's tag. It can
// carry a check mark and a shortcut key; a title of "~-~" makes it a
// separator.
#pragma once

#include "windows/umenuitem.h"

class UCommandMenuItem : public UMenuItem {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UCommandMenuItem, UMenuItem)

public:
    static constexpr const char* kSeparatorTitle = "~-~";

    // The target is owned only when flags holds kTargetOwned.
    UCommandMenuItem(const char* title, int32 tag, CmObject* target, UBitmap* icon, uint32 flags);
    ~UCommandMenuItem() override;

    bool isSeparator() const override;
    void setChecked(bool check) override;
    // Releases a target it owned before.
    void setTarget(CmObject* target, bool owned) override;
    CmObject* getTarget() const override { return target; }
    int32 getTag() const override { return tag; }
    void setTag(int32 value) override { tag = value; }
    void setKey(const UKeyCode& key) override;
    bool getKey(UKeyCode& out) const override;
    bool canSelect() override;
    void select() override;
    void attachPlatform() override {}
    void detachPlatform() override {}

private:
    // The message with the item and its tag, handed to the target.
    int32 ask(const char* id);

    CmObject* target;
    int32 tag;
    UKeyCode key;
};
