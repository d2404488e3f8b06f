// UGrayScheme, the look in the standard table's fixed greys: no theme
// colours, only the selection follows the platform's highlight colour.
// Main thread only.
#pragma once

#include "drawing/uscheme.h"

class UGrayScheme : public UScheme {
    CM_DECLARE_CLASS_NO_RECORD(UGrayScheme, UScheme)

public:
    UGrayScheme() = default;
    UGrayScheme(const UGrayScheme& other) = default;

    // Every slot its standard colour; "select" the highlight colour,
    // "listselect" kept grey. True.
    bool initColors() override;
};
