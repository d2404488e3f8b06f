// FViewNode: rectangles and bounds.
#include "description/fviewnode.h"

#include <cstring>

FTemplateNode* FViewNode::getTemplate() const {
    return static_cast<FTemplateNode*>(findAncestorOfKind(FTemplateNode::kKind));
}

void FViewNode::getRect(URect& out) const { out = URect(Orvanta::Rect(position, width, height)); }

void FViewNode::setRect(const URect& rect) {
    position = UPoint(rect.left, rect.top);
    width = rect.getWidth();
    height = rect.getHeight();
}

int32 FViewNode::edgeValue(const char* word) const {
    URect rect;
    getRect(rect);
    if (!word) return 0;
    if (std::strcmp(word, "left") == 0) return rect.left;
    if (std::strcmp(word, "top") == 0) return rect.top;
    if (std::strcmp(word, "right") == 0) return rect.right;
    if (std::strcmp(word, "bottom") == 0) return rect.bottom;
    if (std::strcmp(word, "width") == 0) return width;
    if (std::strcmp(word, "height") == 0) return height;
    return 0;
}

namespace {

// Collects what forEachView hands over.
struct ViewList {
    std::vector<const FViewNode*> views;
    bool add(FTagNode* node) {
        views.push_back(static_cast<const FViewNode*>(node));
        return true;
    }
};

}  // namespace

URect FViewNode::getBounds() const {
    URect bounds;
    getRect(bounds);
    if (bounds.right > bounds.left && bounds.bottom > bounds.top) return bounds;
    ViewList below;
    forEachView(below);
    for (size_t index = 0; index < below.views.size(); ++index) {
        const URect inner = below.views[index]->getBounds();
        if (index == 0)
            bounds = inner;
        else
            bounds.join(inner);
    }
    return bounds;
}
