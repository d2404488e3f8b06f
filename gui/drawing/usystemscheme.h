// USystemScheme, the platform look for platform-style dialogs (file
// selectors and the like): the data fonts are the message font. Main thread only.
#pragma once

#include "drawing/uscheme.h"

class USystemScheme : public UScheme {
    CM_DECLARE_CLASS_NO_RECORD(USystemScheme, UScheme)

public:
    USystemScheme() = default;
    USystemScheme(const USystemScheme& other) = default;

    // "data" and "smalldata" answer "message".
    UFont& getFont(int32 slot) override;
};
