// UColorTheme, a named set of user-chosen colours, each under an item name:
// items named "scheme." and a colour slot name recolour the look, others
// tint theme pictures. An item keeps its colour as red, green and blue from
// 0.0 to 1.0. Main thread only.
#pragma once

#include "base/fstring.h"
#include "drawing/ucolor.h"

#include <vector>

class UColorThemeItem : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UColorThemeItem, CmObject)

public:
    explicit UColorThemeItem(const char* name = nullptr) : name(name) {}
    UColorThemeItem(const UColorThemeItem& other) = default;

    const FString& getName() const { return name; }
    // Each channel 0 below 0.0, full above 1.0, else its 8-bit value in the
    // high byte; opaque.
    UColor getColor() const;

    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;

private:
    FString name;
};

class UColorTheme : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UColorTheme, CmObject)

public:
    explicit UColorTheme(const char* name) : name(name) {}
    UColorTheme(const UColorTheme&) = delete;
    UColorTheme& operator=(const UColorTheme&) = delete;
    ~UColorTheme() override;

    const FString& getName() const { return name; }
    // The first item of the name (the process's case rule); with create, a
    // new black item appended when there is none, else null.
    UColorThemeItem* getItem(const char* itemName, bool create);
    int32 countItems() const { return int32(items.size()); }
    // Null outside 0..countItems-1.
    UColorThemeItem* itemAt(int32 index) const;

private:
    FString name;
    std::vector<UColorThemeItem*> items;
};
