// UDialogScheme, the look of dialogs over a target look: the dialog
// background where windows have theirs, and the tab font for labels.
// Main thread only.
#pragma once

#include "drawing/udelegatingscheme.h"

class UDialogScheme : public UDelegatingScheme {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UDialogScheme, UDelegatingScheme)

public:
    explicit UDialogScheme(UScheme* target) : UDelegatingScheme(target) {}

    // "windowback" answers the target's "dialogback".
    const UColor& getColor(int32 slot) override;
    UBrush& getBrush(int32 slot) override;
    UPen& getPen(int32 slot) override;
    // "label" answers the target's "tab".
    UFont& getFont(int32 slot) override;
};
