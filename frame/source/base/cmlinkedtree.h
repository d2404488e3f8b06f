// CmLinkedTree, a general tree of payload objects, with CmTree, the abstract
// base of the tree containers, CmLinkedNode and the pre-order iterator.
//
// Every payload sits in one node; a node has one parent and an ordered list of
// children that owns the child nodes, and the tree owns its root. Payloads are
// retained and released by the tree's ownership mode when their nodes are made
// and destroyed. Operations addressed by payload find its node by identity in
// pre-order, O(n). The tree has no binary form: read and write answer false.
#pragma once

#include "base/cmcontainer.h"
#include "base/cmlinkedlist.h"

class FNode;

class CmTree : public CmContainer {
    CM_DECLARE_ABSTRACT_CLASS(CmTree, CmContainer)

    CmTree() = default;

protected:
    CmTree(const CmTree& other) : CmContainer(other) {}
};

class CmLinkedTree;

class CmLinkedNode : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(CmLinkedNode, CmObject)

    // Retains payload under the tree's mode when both are given.
    CmLinkedNode(CmLinkedTree* tree, CmObject* payload);
    CmLinkedNode(const CmLinkedNode&) = delete;
    CmLinkedNode& operator=(const CmLinkedNode&) = delete;
    // Releases the payload under the tree's mode and destroys the subtree.
    ~CmLinkedNode() override;

    CmLinkedNode* getParent() const { return parent; }
    CmObject* getPayload() const { return payload; }
    int32 countChildren() const { return children ? children->count() : 0; }
    // Null outside 0..countChildren-1.
    CmLinkedNode* childAt(int32 index) const;
    // The child after (before) this node in its parent's list; null at the end or for the root.
    CmLinkedNode* nextSibling() const;
    CmLinkedNode* previousSibling() const;
    // The last node of this subtree in pre-order (the node itself when childless).
    CmLinkedNode* lastDescendant() const;
    // The neighbours in the pre-order of the whole tree; null past either end.
    CmLinkedNode* nextInPreorder() const;
    CmLinkedNode* previousInPreorder() const;

private:
    friend class CmLinkedTree;

    // Appends child; false when the list could not take it.
    bool append(CmLinkedNode* child);
    int32 indexInParent() const;

    CmLinkedNode* parent = nullptr;
    CmLinkedList* children = nullptr;  // mode 1, made for the first child
    CmLinkedTree* tree;
    CmObject* payload;
};

class CmLinkedTree : public CmTree {
    CM_DECLARE_CLASS(CmLinkedTree, CmTree)

    CmLinkedTree() = default;
    // The same hierarchy and mode, in nodes of its own (payloads cloned in mode 1).
    CmLinkedTree(const CmLinkedTree& other);
    CmLinkedTree& operator=(const CmLinkedTree&) = delete;
    ~CmLinkedTree() override;

    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    // Next to the last node in pre-order (under the root when that is the
    // root); the root of an empty tree.
    bool add(CmObject* payload) override;
    // Removes the payload's node with its whole subtree.
    bool remove(CmObject* payload) override;
    bool removeCurrent(CmIterator* iterator) override;
    bool removeAt(int32 index) override;
    void removeAll() override;
    CmIterator* newIterator() const override;
    // From another linked tree: its mode and hierarchy, placed as add places a
    // payload; from any other container: its mode, then each element by add.
    // Copying a tree into itself changes nothing.
    void copyFrom(const CmContainer* other) override;

    // As the last child of parentPayload's node; without a parent payload, or
    // one the tree does not hold, as the root of an empty tree.
    bool insert(CmObject* payload, CmObject* parentPayload);
    // node under parentPayload as insert places it, then its children below
    // it, recursively; true only when every node went in.
    bool addTree(FNode* node, CmObject* parentPayload);
    // The payload of the parent; null for the root or a payload not held.
    CmObject* getParent(const CmObject* payload) const;
    // Adds the payloads of the children, in order, to target.
    bool collectChildren(CmContainer* target, const CmObject* payload) const;
    int32 countChildren(const CmObject* payload) const;
    CmObject* childAt(const CmObject* payload, int32 index) const;

    // The first node in pre-order holding this very payload; null when none.
    CmLinkedNode* findNode(const CmObject* payload) const;
    // As the last child of parent, or as the root when parent is null and the tree is empty.
    bool addChild(CmObject* payload, CmLinkedNode* parent);
    // The node and all below it.
    static int32 subtreeSize(const CmLinkedNode* node);
    const CmLinkedNode* getRoot() const { return root; }

private:
    friend class CmLinkedTreeIterator;

    CmLinkedNode* attach(CmObject* payload, CmLinkedNode* parent);
    // Where add puts a payload: next to the last node in pre-order.
    CmLinkedNode* parentForAdd() const;
    void copySubtree(const CmLinkedNode* source, CmLinkedNode* parent);

    CmLinkedNode* root = nullptr;
};

// Walks a linked tree in pre-order: a node, then its children's subtrees in order.
class CmLinkedTreeIterator : public CmIterator {
public:
    explicit CmLinkedTreeIterator(const CmLinkedTree& tree);

    bool isDone() const override { return node == nullptr; }
    CmObject* next() override;
    CmObject* previous() override;
    CmObject* current() const override { return node ? node->getPayload() : nullptr; }
    void first() override { node = tree.root; }
    void last() override;

private:
    const CmLinkedTree& tree;
    CmLinkedNode* node = nullptr;
};
