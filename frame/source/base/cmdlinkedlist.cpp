// CmDLinkedList: linking a doubly linked chain, with the ownership rule on
// every insertion.
#include "base/cmdlinkedlist.h"

CM_DEFINE_CLASS(CmDLinkedList)

CmDLinkedList::CmDLinkedList(const CmDLinkedList& other) : CmNodeList(other) { copyFrom(&other); }

CmDLinkedList::~CmDLinkedList() { removeAll(); }

CmDLinkedList& CmDLinkedList::operator=(const CmContainer& other) {
    if (&other == this) return *this;
    removeAll();
    copyFrom(&other);
    return *this;
}

bool CmDLinkedList::linkBetween(Node* previous, Node* next, CmObject* element) {
    if (!element) return false;
    Node* node = new Node{next, element, previous};
    (previous ? previous->next : head) = node;
    (next ? next->previous : tail) = node;
    retainElement(element);
    ++countField;
    return true;
}

CmObject* CmDLinkedList::unlink(Node* node) {
    (node->previous ? node->previous->next : head) = node->next;
    (node->next ? node->next->previous : tail) = node->previous;
    CmObject* element = node->element;
    delete node;
    --countField;
    return element;
}

CmDLinkedList::Node* CmDLinkedList::nodeOf(const CmIterator* iterator) const {
    const auto* mine = dynamic_cast<const CmDLinkedListIterator*>(iterator);
    return mine && mine->list == this ? mine->node : nullptr;
}

bool CmDLinkedList::add(CmObject* element) { return linkBetween(tail, nullptr, element); }

bool CmDLinkedList::prepend(CmObject* element) { return linkBetween(nullptr, head, element); }

bool CmDLinkedList::insertAt(int32 index, CmObject* element) {
    Node* node = nodeAt(index);
    return node && linkBefore(node, element);
}

bool CmDLinkedList::insertBeforeCurrent(const CmIterator* iterator, CmObject* element) {
    Node* node = nodeOf(iterator);
    return node && linkBefore(node, element);
}

bool CmDLinkedList::insertAfterCurrent(const CmIterator* iterator, CmObject* element) {
    Node* node = nodeOf(iterator);
    return node && linkAfter(node, element);
}

CmIterator* CmDLinkedList::newIterator() const { return new CmDLinkedListIterator(*this); }
