// FFileArchiveNode: the tree links, the marks and the ordering by name.
#include "files/ffilearchivenode.h"

#include "files/fpath.h"

FFileArchiveNode::FFileArchiveNode() { children.setOwnership(CmContainer::kOwned); }

FFileArchiveNode::FFileArchiveNode(const FFileArchiveNode& other) : CmILink(other), flags(other.flags) {
    children.setOwnership(CmContainer::kOwned);
    setOutsideFile(other.outsideFile);
}

FFileArchiveNode::~FFileArchiveNode() { setOutsideFile(nullptr); }

bool FFileArchiveNode::isEqual(const CmObject* other) const {
    auto* node = dynamic_cast<const FFileArchiveNode*>(other);
    if (!node || node->isFolder() != isFolder())
        return false;
    FString mine;
    FString theirs;
    getDisplayName(mine);
    node->getDisplayName(theirs);
    return mine.compare(theirs, 2) == 0;
}

int32 FFileArchiveNode::compare(const CmObject* other) const {
    auto* node = dynamic_cast<const FFileArchiveNode*>(other);
    if (!node)
        return CmObject::compare(other);
    if (isFolder() != node->isFolder())
        return isFolder() ? -1 : 1;
    FString mine;
    FString theirs;
    getDisplayName(mine);
    node->getDisplayName(theirs);
    const int32 order = mine.compare(theirs, 2);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

void FFileArchiveNode::addChild(FFileArchiveNode* child) {
    if (!child)
        return;
    child->parent = this;
    children.append(child);
}

bool FFileArchiveNode::removeChild(FFileArchiveNode* child) {
    if (!child || child->parent != this)
        return false;
    child->parent = nullptr;
    return children.removeLink(child);
}

FFileArchiveNode* FFileArchiveNode::firstChild() const { return static_cast<FFileArchiveNode*>(children.getFirst()); }

FFileArchiveNode* FFileArchiveNode::nextSibling() const { return static_cast<FFileArchiveNode*>(getNext()); }

void FFileArchiveNode::setOutsideFile(FPath* file) {
    if (file)
        file->addRef();
    if (outsideFile)
        outsideFile->release();
    outsideFile = file;
}
