// CmLinkedTree: nodes with owned child lists, operations addressed by
// payload, copying of the hierarchy, and the pre-order iterator.
#include "base/cmlinkedtree.h"

#include "base/fnode.h"

#include <memory>
#include <utility>

CM_DEFINE_ABSTRACT_CLASS(CmTree)
CM_DEFINE_CLASS(CmLinkedTree)

// ---- nodes -------------------------------------------------------------------

CmLinkedNode::CmLinkedNode(CmLinkedTree* tree, CmObject* payload) : tree(tree), payload(payload) {
    if (tree && payload) tree->retainElement(payload);
}

CmLinkedNode::~CmLinkedNode() {
    if (tree && payload) tree->releaseElement(payload);
    if (children) {
        children->removeAll();
        children->release();
    }
}

CmLinkedNode* CmLinkedNode::childAt(int32 index) const {
    return children ? static_cast<CmLinkedNode*>(children->at(index)) : nullptr;
}

int32 CmLinkedNode::indexInParent() const { return parent ? parent->children->indexOf(this) : -1; }

CmLinkedNode* CmLinkedNode::nextSibling() const { return parent ? parent->childAt(indexInParent() + 1) : nullptr; }

CmLinkedNode* CmLinkedNode::previousSibling() const {
    return parent ? parent->childAt(indexInParent() - 1) : nullptr;
}

CmLinkedNode* CmLinkedNode::lastDescendant() const {
    const CmLinkedNode* node = this;
    while (node->countChildren() > 0) node = node->childAt(node->countChildren() - 1);
    return const_cast<CmLinkedNode*>(node);
}

CmLinkedNode* CmLinkedNode::nextInPreorder() const {
    if (CmLinkedNode* child = childAt(0)) return child;
    for (const CmLinkedNode* node = this; node; node = node->parent) {
        if (CmLinkedNode* sibling = node->nextSibling()) return sibling;
    }
    return nullptr;
}

CmLinkedNode* CmLinkedNode::previousInPreorder() const {
    if (CmLinkedNode* sibling = previousSibling()) return sibling->lastDescendant();
    return parent;
}

bool CmLinkedNode::append(CmLinkedNode* child) {
    if (!children) {
        children = new CmLinkedList;
        children->setOwnership(CmContainer::kOwned);
    }
    if (!children->add(child)) return false;
    child->parent = this;
    return true;
}

// ---- tree --------------------------------------------------------------------

CmLinkedTree::CmLinkedTree(const CmLinkedTree& other) : CmTree(other) { copyFrom(&other); }

CmLinkedTree::~CmLinkedTree() { CmLinkedTree::removeAll(); }

bool CmLinkedTree::read(FArchive*) { return false; }

bool CmLinkedTree::write(FArchive*) const { return false; }

CmLinkedNode* CmLinkedTree::attach(CmObject* payload, CmLinkedNode* parent) {
    if (!payload) return nullptr;
    if (!parent) {
        if (root) return nullptr;
        root = new CmLinkedNode(this, payload);
        countField = 1;
        return root;
    }
    auto* node = new CmLinkedNode(this, payload);
    if (!parent->append(node)) {
        node->release();
        return nullptr;
    }
    ++countField;
    return node;
}

bool CmLinkedTree::addChild(CmObject* payload, CmLinkedNode* parent) { return attach(payload, parent) != nullptr; }

bool CmLinkedTree::insert(CmObject* payload, CmObject* parentPayload) {
    if (!payload) return false;
    return addChild(payload, parentPayload ? findNode(parentPayload) : nullptr);
}

bool CmLinkedTree::addTree(FNode* node, CmObject* parentPayload) {
    bool complete = insert(node, parentPayload);
    for (int32 i = 0; node && i < node->countChildren(); ++i) {
        FNode* child = node->childAt(i);
        complete = (child && addTree(child, node)) && complete;
    }
    return complete;
}

CmLinkedNode* CmLinkedTree::parentForAdd() const {
    if (!root) return nullptr;
    CmLinkedNode* last = root->lastDescendant();
    return last->parent ? last->parent : last;
}

bool CmLinkedTree::add(CmObject* payload) { return payload && addChild(payload, parentForAdd()); }

CmLinkedNode* CmLinkedTree::findNode(const CmObject* payload) const {
    if (!payload) return nullptr;
    for (CmLinkedNode* node = root; node; node = node->nextInPreorder()) {
        if (node->payload == payload) return node;
    }
    return nullptr;
}

int32 CmLinkedTree::subtreeSize(const CmLinkedNode* node) {
    if (!node) return 0;
    int32 size = 1;
    for (int32 i = 0; i < node->countChildren(); ++i) size += subtreeSize(node->childAt(i));
    return size;
}

bool CmLinkedTree::remove(CmObject* payload) {
    CmLinkedNode* node = findNode(payload);
    if (!node) return false;
    if (!node->parent) {
        removeAll();
        return true;
    }
    countField -= subtreeSize(node);
    // The parent's list holds the node's only reference: the subtree goes with it.
    return node->parent->children->remove(node);
}

bool CmLinkedTree::removeCurrent(CmIterator* iterator) { return iterator && remove(iterator->current()); }

bool CmLinkedTree::removeAt(int32 index) { return remove(at(index)); }

void CmLinkedTree::removeAll() {
    CmLinkedNode* old = std::exchange(root, nullptr);
    countField = 0;
    if (old) old->release();
}

CmObject* CmLinkedTree::getParent(const CmObject* payload) const {
    const CmLinkedNode* node = findNode(payload);
    return node && node->parent ? node->parent->payload : nullptr;
}

bool CmLinkedTree::collectChildren(CmContainer* target, const CmObject* payload) const {
    if (!target || !payload) return false;
    const CmLinkedNode* node = findNode(payload);
    for (int32 i = 0; node && i < node->countChildren(); ++i) target->add(node->childAt(i)->payload);
    return true;
}

int32 CmLinkedTree::countChildren(const CmObject* payload) const {
    const CmLinkedNode* node = findNode(payload);
    return node ? node->countChildren() : 0;
}

CmObject* CmLinkedTree::childAt(const CmObject* payload, int32 index) const {
    const CmLinkedNode* node = index >= 0 ? findNode(payload) : nullptr;
    const CmLinkedNode* child = node ? node->childAt(index) : nullptr;
    return child ? child->payload : nullptr;
}

void CmLinkedTree::copyFrom(const CmContainer* other) {
    if (!other || other == this) return;
    if (!other->isTypeOf(kClassName)) return CmContainer::copyFrom(other);
    const auto* tree = static_cast<const CmLinkedTree*>(other);
    setOwnership(tree->getOwnership());
    if (tree->root) copySubtree(tree->root, parentForAdd());
}

void CmLinkedTree::copySubtree(const CmLinkedNode* source, CmLinkedNode* parent) {
    const bool cloning = getOwnership() == kOwned;
    CmObject* payload = cloning ? source->payload->clone() : source->payload;
    CmLinkedNode* node = attach(payload, parent);
    if (!node) {
        if (cloning && payload) payload->release();
        return;
    }
    for (int32 i = 0; i < source->countChildren(); ++i) copySubtree(source->childAt(i), node);
}

CmIterator* CmLinkedTree::newIterator() const { return new CmLinkedTreeIterator(*this); }

// ---- iterator ----------------------------------------------------------------

CmLinkedTreeIterator::CmLinkedTreeIterator(const CmLinkedTree& tree) : tree(tree) { first(); }

CmObject* CmLinkedTreeIterator::next() {
    CmObject* payload = current();
    if (node) node = node->nextInPreorder();
    return payload;
}

CmObject* CmLinkedTreeIterator::previous() {
    CmObject* payload = current();
    if (node) node = node->previousInPreorder();
    return payload;
}

void CmLinkedTreeIterator::last() { node = tree.root ? tree.root->lastDescendant() : nullptr; }
