// CmLinkedList: linking a singly linked chain, with the ownership rule on every
// insertion.
#include "base/cmlinkedlist.h"

#include <memory>

CM_DEFINE_CLASS(CmLinkedList)

CmLinkedList::CmLinkedList(const CmLinkedList& other) : CmNodeList(other) { copyFrom(&other); }

CmLinkedList::~CmLinkedList() { removeAll(); }

CmLinkedList& CmLinkedList::assign(const CmContainer* other) {
    if (other == this) return *this;
    removeAll();
    copyFrom(other);
    return *this;
}

bool CmLinkedList::linkAfter(Node* previous, CmObject* element) {
    if (!element) return false;
    Node*& link = previous ? previous->next : head;
    Node* node = new Node{link, element};
    link = node;
    if (!node->next) tail = node;
    retainElement(element);
    ++countField;
    return true;
}

CmObject* CmLinkedList::unlink(Node* node) {
    Node* previous = previousOf(node);
    (previous ? previous->next : head) = node->next;
    if (tail == node) tail = previous;
    CmObject* element = node->element;
    delete node;
    --countField;
    return element;
}

CmLinkedList::Node* CmLinkedList::previousOf(const Node* node) const {
    Node* previous = nullptr;
    for (Node* walk = head; walk && walk != node; walk = walk->next) previous = walk;
    return previous;
}

bool CmLinkedList::add(CmObject* element) { return linkAfter(tail, element); }

bool CmLinkedList::prepend(CmObject* element) { return linkAfter(nullptr, element); }

bool CmLinkedList::insertAt(int32 index, CmObject* element) {
    if (index < 0 || index > countField) return false;
    // Linked after the node before the index, so that a pointer held twice
    // cannot move the insertion to its first occurrence.
    return linkAfter(index == 0 ? nullptr : nodeAt(index - 1), element);
}

bool CmLinkedList::insertBeforeCurrent(const CmIterator* iterator, CmObject* element) {
    Node* node = nodeHolding(iterator ? iterator->current() : nullptr);
    return node && linkBefore(node, element);
}

bool CmLinkedList::insertAfterCurrent(const CmIterator* iterator, CmObject* element) {
    Node* node = nodeHolding(iterator ? iterator->current() : nullptr);
    return node && linkAfter(node, element);
}

CmObject* CmLinkedList::removeLast() { return tail ? unlink(tail) : nullptr; }

bool CmLinkedList::appendAll(const CmContainer* other) {
    if (!other) return true;
    std::unique_ptr<CmIterator> iterator(other->newIterator());
    // Bounded by the size taken first, so that a list can append itself.
    for (int32 left = other->size(); iterator && left > 0 && !iterator->isDone(); --left) add(iterator->next());
    return true;
}

bool CmLinkedList::addSorted(CmObject* element) {
    if (!element) return false;
    if (!head || element->compare(tail->element) >= 0) return add(element);
    if (element->compare(head->element) <= 0) return prepend(element);
    // Stops before the tail at the latest: the element compares below it.
    Node* previous = head;
    while (element->compare(previous->next->element) >= 0) previous = previous->next;
    return linkAfter(previous, element);
}

CmIterator* CmLinkedList::newIterator() const { return new CmLinkedListIterator(*this); }
