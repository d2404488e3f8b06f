// Resource, scheme-value, custom-layout and frame elements: bitmaps and
// other files, collections, cursors, fonts, colours, sizes, shapes, custom
// settings and frame layouts.
#pragma once

#include "description/extraattributes.h"
#include "description/ftagnode.h"

class FResNode : public FTagNode {
    LUMORA_ELEMENT(FResNode, FTagNode, 7)
};
class FBitmapNode : public FResNode {
    LUMORA_ELEMENT(FBitmapNode, FResNode, 8)
};
class FFilmStripNode : public FBitmapNode {
    LUMORA_ELEMENT(FFilmStripNode, FBitmapNode, 9)
};
class FDynamicBitmapNode : public FBitmapNode {
    LUMORA_ELEMENT(FDynamicBitmapNode, FBitmapNode, 10)
};
class FThemeBitmapNode : public FBitmapNode {
    LUMORA_ELEMENT(FThemeBitmapNode, FBitmapNode, 11)
};
class FCollectionNode : public FTagNode {
    LUMORA_ELEMENT(FCollectionNode, FTagNode, 12)
};
class FSectionNode : public FBitmapNode {
    LUMORA_ELEMENT(FSectionNode, FBitmapNode, 13)
};
class FCursorNode : public FResNode {
    LUMORA_ELEMENT(FCursorNode, FResNode, 14)
};
class FBitmapFontNode : public FTagNode {
    LUMORA_ELEMENT(FBitmapFontNode, FTagNode, 17)
};
class FShapeNode : public FTagNode {
    LUMORA_ELEMENT(FShapeNode, FTagNode, 18)
};
class FAreaNode : public FTagNode {
    LUMORA_ELEMENT(FAreaNode, FTagNode, 19)
};
class FPresetNode : public FResNode {
    LUMORA_ELEMENT(FPresetNode, FResNode, 20)
};
class FColorNode : public FTagNode {
    LUMORA_ELEMENT(FColorNode, FTagNode, 22)
};
class FSizeNode : public FTagNode {
    LUMORA_ELEMENT(FSizeNode, FTagNode, 23)
};
class FCustomSettingsNode : public FTagNode {
    LUMORA_ELEMENT(FCustomSettingsNode, FTagNode, 31)
};
class FCustomItemNode : public FTagNode {
    LUMORA_ELEMENT(FCustomItemNode, FTagNode, 32)
};
class FCustomGroupNode : public FTagNode {
    LUMORA_ELEMENT(FCustomGroupNode, FTagNode, 33)
};
class FFrameNode : public FTagNode {
    LUMORA_ELEMENT(FFrameNode, FTagNode, 35)
};
class FFrameRowNode : public FFrameNode {
    LUMORA_ELEMENT(FFrameRowNode, FFrameNode, 36)
};
class FFrameColNode : public FFrameNode {
    LUMORA_ELEMENT(FFrameColNode, FFrameNode, 37)
};
class FFontNode : public FTagNode {
    LUMORA_ELEMENT(FFontNode, FTagNode, 38)
};

// An animation keeps every attribute of its element for the animation it makes.
class FAnimationNode : public FTagNode {
    LUMORA_ELEMENT(FAnimationNode, FTagNode, 15)

public:
    void readAttributes(const FXmlAttributeList& attributes) override;
    const FXmlAttributeList* getAttributes() const { return extra.getList(); }
    // The "bitmap" value; true when not empty.
    bool getBitmapName(Orvanta::String& out) const;
    // The "class" value; "filmstrip" before the element was read.
    bool getClassName(Orvanta::String& out) const;

private:
    ExtraAttributes extra;
};
