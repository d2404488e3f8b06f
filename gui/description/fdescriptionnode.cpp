// FDescriptionNode and the scheme node's children.
#include "description/fdescriptionnode.h"

#include "drawing/ubitmap.h"
#include "drawing/ufontdesc.h"
#include "drawing/ufonttable.h"

#include <algorithm>

FDescriptionNode::~FDescriptionNode() {
    for (FDescriptionNode* child : children) child->release();
}

FDescriptionNode* FDescriptionNode::childAt(int32 index) const {
    return index >= 0 && index < countChildren() ? children[size_t(index)] : nullptr;
}

void FDescriptionNode::appendChild(FDescriptionNode* child) {
    if (child) children.push_back(child);
}

void FDescriptionNode::removeChildrenOfType(int32 kind) {
    std::erase_if(children, [kind](FDescriptionNode* child) {
        if (child->getNodeType() != kind) return false;
        child->release();
        return true;
    });
}

void FFontNode::setFont(const UFont& value) {
    font = value;
    hasFont = true;
}

void FFontNode::setFamily(const char* name, int32 size) {
    family = FString(name);
    familySize = size;
}

bool FFontNode::readFont(UFont& out) const {
    if (!hasFont) return false;
    out = font;
    return true;
}

bool FFontNode::readFamily(UFont& out) const {
    UFontTable* table = UFontTable::instance();
    const UFontDesc* found = table && !family.isEmpty() ? table->findByName(family.text()) : nullptr;
    if (!found) return false;
    out = *found;
    out.setSize(familySize);
    return true;
}

FCursorNode::FCursorNode(const char* name, UBitmap* bitmap) : FDescriptionNode(kCursorNode, name), bitmap(bitmap) {
    if (bitmap) bitmap->incRef();
}

FCursorNode::~FCursorNode() {
    if (bitmap) bitmap->decRef();
}
