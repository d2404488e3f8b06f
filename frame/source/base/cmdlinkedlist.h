// CmDLinkedList, the doubly linked list of CmObject pointers, and its
// iterator. It differs from CmLinkedList where the previous pointer helps:
// insertions at an index or at an iterator's position link directly there,
// and its iterator steps backwards in constant time. It offers no removeLast,
// appendAll or addSorted.
#pragma once

#include "base/cmlinkedlist.h"

struct CmDLinkedListNode {
    CmDLinkedListNode* next;
    CmObject* element;
    CmDLinkedListNode* previous;
};

class CmDLinkedList : public CmNodeList<CmDLinkedList, CmDLinkedListNode> {
    CM_DECLARE_CLASS(CmDLinkedList, CmContainer)

public:
    CmDLinkedList() = default;
    // Takes other's mode and its elements (clones in mode 1).
    CmDLinkedList(const CmDLinkedList& other);
    // removeAll, then copyFrom; nothing when other is this list.
    CmDLinkedList& operator=(const CmContainer& other);
    CmDLinkedList& operator=(const CmDLinkedList& other) { return *this = static_cast<const CmContainer&>(other); }
    ~CmDLinkedList() override;

    // Appends; false for null.
    bool add(CmObject* element) override;
    bool remove(CmObject* element) override { return removeObject(element); }
    CmIterator* newIterator() const override;

    bool prepend(CmObject* element);
    // 0..count-1: the element goes directly before the node at the index.
    bool insertAt(int32 index, CmObject* element);
    // Directly before (after) the iterator's node; false for an iterator of another list.
    bool insertBeforeCurrent(const CmIterator* iterator, CmObject* element);
    bool insertAfterCurrent(const CmIterator* iterator, CmObject* element);

private:
    using Node = CmDLinkedListNode;
    friend class CmNodeList<CmDLinkedList, Node>;
    friend class CmNodeListIterator<CmDLinkedList, Node>;

    // Links a new node between two neighbours (null: that end of the list); retains and counts.
    bool linkBetween(Node* previous, Node* next, CmObject* element);
    bool linkBefore(Node* node, CmObject* element) { return linkBetween(node->previous, node, element); }
    bool linkAfter(Node* node, CmObject* element) { return linkBetween(node, node->next, element); }
    // Unlinks node and answers its element unreleased.
    CmObject* unlink(Node* node);
    static Node* previousOf(const Node* node) { return node->previous; }
    // The node an iterator of this list stands on; null for any other iterator.
    Node* nodeOf(const CmIterator* iterator) const;
};

class CmDLinkedListIterator : public CmNodeListIterator<CmDLinkedList, CmDLinkedListNode> {
public:
    using CmNodeListIterator::CmNodeListIterator;

private:
    friend class CmDLinkedList;
};
