// FViewNode, the base of view and control elements: position and size, and
// the rectangle of a view subtree. FTemplateNode, a named view tree.
#pragma once

#include "description/ftagnode.h"
#include "drawing/upoint.h"
#include "values/urect.h"

class FTemplateNode;

class FViewNode : public FTagNode {
    LUMORA_ELEMENT(FViewNode, FTagNode, 46)

public:
    // The nearest template above (a template is its own).
    virtual FTemplateNode* getTemplate() const;

    // left x, top y, right x + width, bottom y + height (edges stop at the int32 range).
    void getRect(URect& out) const;
    void setRect(const URect& rect);
    // "left", "top", "right", "bottom", "width" or "height" (exact); 0 for other words.
    int32 edgeValue(const char* word) const;
    // The own rectangle when not empty, else the union of the view nodes below.
    URect getBounds() const;

    const UPoint& getPosition() const { return position; }
    int32 getWidth() const { return width; }
    int32 getHeight() const { return height; }

protected:
    UPoint position;
    int32 width = 0;
    int32 height = 0;
};

class FTemplateNode : public FViewNode {
    LUMORA_ELEMENT(FTemplateNode, FViewNode, 47)

public:
    FTemplateNode* getTemplate() const override { return const_cast<FTemplateNode*>(this); }
};
