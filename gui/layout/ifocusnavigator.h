// IFocusNavigator: a view that owns the order of focus among its descendants
// answers the next focus view itself.
#pragma once

#include "base/funknown.h"

#include <cstdint>

class UView;

namespace Orvanta {

class IFocusNavigator : public FUnknown {
public:
    static constexpr FUID iid{0xA9D4A813, 0x05094B36, 0x99B1F571, 0xE4E8769A};

    // What getNextFocusView answers to clear the focus.
    static UView* clearFocus() { return reinterpret_cast<UView*>(static_cast<intptr_t>(-1)); }

    // [main-thread] The view after (or before) focus; null when there is none.
    virtual UView* getNextFocusView(UView* focus, bool forward) = 0;

protected:
    ~IFocusNavigator() = default;
};

}  // namespace Orvanta
