// UCustomLayoutItem, one entry of a custom layout as the description hands
// it to the custom-view settings: the element's name, its title and flags.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"

class UCustomLayoutItem : public CmObject {
    CM_DECLARE_CLASS(UCustomLayoutItem, CmObject)

public:
    // The flag of an item its element marks as hidden.
    static constexpr int32 kHidden = 2;

    UCustomLayoutItem() = default;
    UCustomLayoutItem(const UCustomLayoutItem& other) = default;

    FString name;
    FString title;
    int32 flags = 0;
};
