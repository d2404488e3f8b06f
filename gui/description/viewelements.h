// The view and control elements other than the generic control: layouts
// and containers, displays, lists and columns, and the control families.
#pragma once

#include "description/fviewnode.h"

class FSeparatorViewNode : public FViewNode {
    LUMORA_ELEMENT(FSeparatorViewNode, FViewNode, 41)
};
class FAlignViewNode : public FViewNode {
    LUMORA_ELEMENT(FAlignViewNode, FViewNode, 49)
};
class FAlternateViewNode : public FViewNode {
    LUMORA_ELEMENT(FAlternateViewNode, FViewNode, 50)
};
class FButtonNode : public FViewNode {
    LUMORA_ELEMENT(FButtonNode, FViewNode, 51)
};
class FHelpButtonNode : public FViewNode {
    LUMORA_ELEMENT(FHelpButtonNode, FViewNode, 52)
};
class FSwitchNode : public FViewNode {
    LUMORA_ELEMENT(FSwitchNode, FViewNode, 53)
};
class FCheckBoxNode : public FViewNode {
    LUMORA_ELEMENT(FCheckBoxNode, FViewNode, 54)
};
class FRadioButtonNode : public FViewNode {
    LUMORA_ELEMENT(FRadioButtonNode, FViewNode, 55)
};
class FRadioGroupNode : public FViewNode {
    LUMORA_ELEMENT(FRadioGroupNode, FViewNode, 56)
};
class FScrollBarNode : public FViewNode {
    LUMORA_ELEMENT(FScrollBarNode, FViewNode, 57)
};
class FSliderNode : public FViewNode {
    LUMORA_ELEMENT(FSliderNode, FViewNode, 58)
};
class FKnobNode : public FViewNode {
    LUMORA_ELEMENT(FKnobNode, FViewNode, 59)
};
class FUpDownBoxNode : public FViewNode {
    LUMORA_ELEMENT(FUpDownBoxNode, FViewNode, 64)
};
class FImageNode : public FViewNode {
    LUMORA_ELEMENT(FImageNode, FViewNode, 68)
};
class FLabelNode : public FViewNode {
    LUMORA_ELEMENT(FLabelNode, FViewNode, 69)
};
class FTextViewNode : public FViewNode {
    LUMORA_ELEMENT(FTextViewNode, FViewNode, 70)
};
class FExpandViewNode : public FViewNode {
    LUMORA_ELEMENT(FExpandViewNode, FViewNode, 71)
};
class FRowColumnNode : public FViewNode {
    LUMORA_ELEMENT(FRowColumnNode, FViewNode, 72)
};
class FRackViewNode : public FRowColumnNode {
    LUMORA_ELEMENT(FRackViewNode, FRowColumnNode, 73)
};
class FBitmapScaleNode : public FViewNode {
    LUMORA_ELEMENT(FBitmapScaleNode, FViewNode, 74)
};
class FBitmapDisplayNode : public FViewNode {
    LUMORA_ELEMENT(FBitmapDisplayNode, FViewNode, 75)
};
class FFrameDecorNode : public FViewNode {
    LUMORA_ELEMENT(FFrameDecorNode, FViewNode, 76)
};
class FMultiPaneNode : public FViewNode {
    LUMORA_ELEMENT(FMultiPaneNode, FViewNode, 77)
};
class FListBoxNode : public FViewNode {
    LUMORA_ELEMENT(FListBoxNode, FViewNode, 78)
};
class FMatrixViewNode : public FListBoxNode {
    LUMORA_ELEMENT(FMatrixViewNode, FListBoxNode, 87)
};
class FProgressBarNode : public FViewNode {
    LUMORA_ELEMENT(FProgressBarNode, FViewNode, 79)
};
class FBitmapRadioButtonNode : public FViewNode {
    LUMORA_ELEMENT(FBitmapRadioButtonNode, FViewNode, 80)
};
class FGraphicsViewNode : public FViewNode {
    LUMORA_ELEMENT(FGraphicsViewNode, FViewNode, 81)
};
class FLinkViewNode : public FViewNode {
    LUMORA_ELEMENT(FLinkViewNode, FViewNode, 82)
};
class FCustomViewNode : public FViewNode {
    LUMORA_ELEMENT(FCustomViewNode, FViewNode, 83)
};
class FScrollDisplayNode : public FViewNode {
    LUMORA_ELEMENT(FScrollDisplayNode, FViewNode, 84)
};
class FTextEditorNode : public FViewNode {
    LUMORA_ELEMENT(FTextEditorNode, FViewNode, 85)
};
class FPathSelectorNode : public FViewNode {
    LUMORA_ELEMENT(FPathSelectorNode, FViewNode, 86)
};
class FExtensibleViewNode : public FViewNode {
    LUMORA_ELEMENT(FExtensibleViewNode, FViewNode, 90)
};
class FHoverPadNode : public FViewNode {
    LUMORA_ELEMENT(FHoverPadNode, FViewNode, 91)
};
class FSizeHandleNode : public FViewNode {
    LUMORA_ELEMENT(FSizeHandleNode, FViewNode, 92)
};

// The text-display family: the justification used when the element gives none.
class FTextDisplayNode : public FViewNode {
    LUMORA_ELEMENT(FTextDisplayNode, FViewNode, 60)

public:
    virtual uint32 getDefaultJust() const { return 0; }
};
class FEditNode : public FTextDisplayNode {
    LUMORA_ELEMENT(FEditNode, FTextDisplayNode, 61)
};
class FValueBoxNode : public FTextDisplayNode {
    LUMORA_ELEMENT(FValueBoxNode, FTextDisplayNode, 62)
};
class FRationalBoxNode : public FTextDisplayNode {
    LUMORA_ELEMENT(FRationalBoxNode, FTextDisplayNode, 63)
};
class FOptionToggleNode : public FTextDisplayNode {
    LUMORA_ELEMENT(FOptionToggleNode, FTextDisplayNode, 66)
};
class FBitmapTextDisplayNode : public FTextDisplayNode {
    LUMORA_ELEMENT(FBitmapTextDisplayNode, FTextDisplayNode, 67)
};
class FOptionMenuNode : public FTextDisplayNode {
    LUMORA_ELEMENT(FOptionMenuNode, FTextDisplayNode, 65)

public:
    uint32 getDefaultJust() const override { return 1; }  // "left"
};

class FColumnListNode : public FTagNode {
    LUMORA_ELEMENT(FColumnListNode, FTagNode, 88)
};
class FColumnNode : public FTagNode {
    LUMORA_ELEMENT(FColumnNode, FTagNode, 89)
};
