// CmBTree, the sorted container of CmObject pointers, and its in-order
// iterator. Elements are kept ascending by their own compare (the element
// being placed or sought is asked: x.compare(stored)); equal elements are
// allowed and keep their order of insertion.
//
// A tree of order m holds at most m - 1 elements per node and m children per
// inner node; every node but the root holds at least (m - 1) / 2 elements.
// Insertion, lookup and removal visit O(log n) nodes, each scanned linearly;
// at, removeAt and occurrences walk the elements in order, O(n).
#pragma once

#include "base/cmcontainer.h"
#include "base/cmtbtree.h"

class CmBTreeIterator;

class CmBTree : public CmContainer {
    CM_DECLARE_CLASS(CmBTree, CmContainer)

    using Node = CmTBTreeNode<CmObject*>;

    // Orders below 3 cannot split a node into two non-empty ones; they become 3.
    explicit CmBTree(int32 order = 3);
    // The other tree's order, mode and elements (clones in mode 1).
    CmBTree(const CmBTree& other);
    // Order 3, with the other container's mode and elements.
    explicit CmBTree(const CmContainer& other);
    // removeAll, then the other tree's order, mode and elements.
    CmBTree& operator=(const CmBTree& other);
    ~CmBTree() override;

    int32 getOrder() const { return order; }
    // The root node, null when the tree is empty; for walking the structure.
    const Node* getRoot() const { return root; }

    // Inserts after the elements equal to it; false for null or when no node
    // could be allocated (the tree is then unchanged).
    bool add(CmObject* element) override;
    // Removes the stored element found equal on the search path (compare 0).
    bool remove(CmObject* element) override;
    // Removes the iterator's current element itself.
    bool removeCurrent(CmIterator* iterator) override;
    // Removes the element at the in-order index.
    bool removeAt(int32 index) override;
    void removeAll() override;
    // The stored element that compares equal on the search path, or null.
    CmObject* find(const CmObject* element) const override;
    bool containsEqual(const CmObject* element) const override;
    int32 occurrences(const CmObject* element) const override;
    CmIterator* newIterator() const override;

private:
    friend class CmBTreeIterator;
    using Cursor = CmTBTreeCursor<CmObject*>;
    class NodeReserve;

    int32 minFill() const { return (order - 1) / 2; }
    Node* newNode() const;
    static void freeSubtree(Node* node);
    void releaseSubtree(Node* node) const;

    static int32 findPosition(const Node* node, const CmObject* element);
    static int32 countLess(const Node* node, const CmObject* element);
    Cursor search(const CmObject* element) const;
    static Cursor locate(Node* node, const CmObject* element);
    Cursor cursorAt(int32 index) const;

    bool insert(CmObject* element);
    int32 nodesToInsertAt(const Node* leaf) const;
    static void insertEntry(Node* node, int32 key, int32 child, CmObject* element, Node* link);
    static void removeEntry(Node* node, int32 key, int32 child);
    Node* split(Node* node, CmObject*& median, NodeReserve& reserve) const;

    bool removeEntryAt(Cursor place);
    void rebalance(Node* node);
    static void rotateLeft(Node* parent, int32 slot);
    static void rotateRight(Node* parent, int32 slot);
    static void merge(Node* parent, int32 key);
    void shrinkRoot();

    int32 order;
    Node* root = nullptr;
};

// Walks a tree in ascending order. It is not told of removals: after its
// current element has left the tree it must be placed again with first or last.
class CmBTreeIterator : public CmIterator {
public:
    explicit CmBTreeIterator(const CmBTree& tree);

    bool isDone() const override { return cursor.node == nullptr; }
    CmObject* next() override;
    CmObject* previous() override;
    CmObject* current() const override;
    void first() override;
    void last() override;

private:
    const CmBTree& tree;
    CmBTree::Cursor cursor;
};
