// CmLinkedList, the singly linked list of CmObject pointers, with its
// iterator, and CmNodeList, the part it shares with CmDLinkedList.
//
// The lists allocate one node per element. The same element may be held by
// several nodes; operations that locate an element by pointer take the first
// node from the head that holds it. The searches ask each element's own
// isEqual with the object (the base searches of CmContainer ask the object).
//
// Appending, prepending and removing the head are constant-time; indexing,
// removeLast, stepping a CmLinkedListIterator backwards and every search walk
// from the head.
#pragma once

#include "base/cmcontainer.h"

template <class List, class Node>
class CmNodeListIterator;

// The chain from head to tail and every operation that does not depend on how
// nodes are linked. List supplies linkBefore, linkAfter, unlink and previousOf;
// Node has the fields next and element.
template <class List, class Node>
class CmNodeList : public CmContainer {
public:
    CmObject* at(int32 index) const override { return elementOf(nodeAt(index)); }
    CmObject* find(const CmObject* object) const override { return elementOf(nodeEqualTo(object)); }
    bool containsEqual(const CmObject* object) const override { return nodeEqualTo(object) != nullptr; }
    int32 occurrences(const CmObject* object) const override {
        int32 matches = 0;
        for (Node* node = object ? head : nullptr; node; node = node->next) matches += node->element->isEqual(object);
        return matches;
    }
    bool removeCurrent(CmIterator* iterator) override { return iterator && removeObject(iterator->current()); }
    // Removes the node at the index.
    bool removeAt(int32 index) override { return removeNode(nodeAt(index)); }
    // Empties the list first, then releases the elements from head to tail, so
    // that code run by a release never meets a list half torn down.
    void removeAll() override {
        Node* node = head;
        head = tail = nullptr;
        countField = 0;
        while (node) {
            Node* next = node->next;
            CmObject* element = node->element;
            delete node;
            releaseElement(element);
            node = next;
        }
    }

    bool append(CmObject* element) { return add(element); }
    // Before (after) the first node whose element is equal to existing.
    bool insertBefore(const CmObject* existing, CmObject* element) {
        Node* node = nodeEqualTo(existing);
        return node && self().linkBefore(node, element);
    }
    bool insertAfter(const CmObject* existing, CmObject* element) {
        Node* node = nodeEqualTo(existing);
        return node && self().linkAfter(node, element);
    }
    // Stores element in the node at index, retaining it and releasing the old one.
    bool replaceAt(int32 index, CmObject* element) {
        Node* node = nodeAt(index);
        if (!node || !element) return false;
        retainElement(element);
        CmObject* old = node->element;
        node->element = element;
        releaseElement(old);
        return true;
    }
    // Unlinks the first node holding exactly this pointer and releases the element.
    bool removeObject(CmObject* element) { return removeNode(nodeHolding(element)); }
    // Unlinks the head and hands back its element with the list's reference; null when empty.
    CmObject* removeFirst() { return head ? self().unlink(head) : nullptr; }
    int32 indexOfEqual(const CmObject* object) const { return positionOf(nodeEqualTo(object)); }
    // Position of the first node holding the iterator's current element; -1 when none.
    int32 indexOfCurrent(const CmIterator* iterator) const {
        return positionOf(nodeHolding(iterator ? iterator->current() : nullptr));
    }

protected:
    friend class CmNodeListIterator<List, Node>;

    CmNodeList() = default;
    CmNodeList(const CmNodeList& other) : CmContainer(other) {}

    // Null outside 0..count-1.
    Node* nodeAt(int32 index) const {
        if (index < 0 || index >= countField) return nullptr;
        Node* node = head;
        while (index-- > 0) node = node->next;
        return node;
    }
    Node* nodeHolding(const CmObject* element) const {
        Node* node = element ? head : nullptr;
        while (node && node->element != element) node = node->next;
        return node;
    }
    Node* nodeEqualTo(const CmObject* object) const {
        Node* node = object ? head : nullptr;
        while (node && !node->element->isEqual(object)) node = node->next;
        return node;
    }
    int32 positionOf(const Node* wanted) const {
        int32 position = 0;
        for (Node* node = wanted ? head : nullptr; node; node = node->next, ++position) {
            if (node == wanted) return position;
        }
        return -1;
    }
    bool removeNode(Node* node) {
        if (!node) return false;
        releaseElement(self().unlink(node));
        return true;
    }
    static CmObject* elementOf(const Node* node) { return node ? node->element : nullptr; }

    Node* head = nullptr;
    Node* tail = nullptr;

private:
    List& self() { return static_cast<List&>(*this); }
};

// Walks a node list; previous asks the list for the node before.
template <class List, class Node>
class CmNodeListIterator : public CmIterator {
public:
    explicit CmNodeListIterator(const List& list) : list(&list), node(list.head) {}

    bool isDone() const override { return node == nullptr; }
    CmObject* next() override { return step(node ? node->next : nullptr); }
    CmObject* previous() override { return step(node ? list->previousOf(node) : nullptr); }
    CmObject* current() const override { return node ? node->element : nullptr; }
    void first() override { node = list->head; }
    void last() override { node = list->tail; }

protected:
    const List* list;
    Node* node;

private:
    CmObject* step(Node* to) {
        CmObject* element = current();
        node = to;
        return element;
    }
};

struct CmLinkedListNode {
    CmLinkedListNode* next;
    CmObject* element;
};

class CmLinkedList : public CmNodeList<CmLinkedList, CmLinkedListNode> {
    CM_DECLARE_CLASS(CmLinkedList, CmContainer)

public:
    CmLinkedList() = default;
    // Takes other's mode and its elements (clones in mode 1).
    CmLinkedList(const CmLinkedList& other);
    CmLinkedList& operator=(const CmLinkedList& other) { return assign(&other); }
    ~CmLinkedList() override;

    // Appends; false for null.
    bool add(CmObject* element) override;
    bool remove(CmObject* element) override { return removeObject(element); }
    bool contains(const CmObject* object) const override { return nodeHolding(object) != nullptr; }
    CmIterator* newIterator() const override;

    // removeAll, then copyFrom; nothing when other is this list.
    CmLinkedList& assign(const CmContainer* other);

    bool prepend(CmObject* element);
    // 0..count: index count appends; otherwise the element goes before the node at the index.
    bool insertAt(int32 index, CmObject* element);
    // Before (after) the first node holding the iterator's current element.
    bool insertBeforeCurrent(const CmIterator* iterator, CmObject* element);
    bool insertAfterCurrent(const CmIterator* iterator, CmObject* element);
    // Unlinks the tail and hands back its element with the list's reference; null when empty.
    CmObject* removeLast();
    // Adds every element of other, in its order, never cloning.
    bool appendAll(const CmContainer* other);
    // Keeps the list ordered by the new element's compare: it goes after the
    // elements equal to it, except that it goes before an equal head.
    bool addSorted(CmObject* element);

private:
    using Node = CmLinkedListNode;
    friend class CmNodeList<CmLinkedList, Node>;
    friend class CmNodeListIterator<CmLinkedList, Node>;

    // Links a new node after previous (at the head for null); retains and counts.
    bool linkAfter(Node* previous, CmObject* element);
    bool linkBefore(Node* node, CmObject* element) { return linkAfter(previousOf(node), element); }
    // Unlinks node and answers its element unreleased.
    CmObject* unlink(Node* node);
    // Walks from the head; null for the head.
    Node* previousOf(const Node* node) const;
};

class CmLinkedListIterator : public CmNodeListIterator<CmLinkedList, CmLinkedListNode> {
public:
    using CmNodeListIterator::CmNodeListIterator;
};
