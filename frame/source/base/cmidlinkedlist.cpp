// CmIDLink and CmIDLinkedList: direct insertion at a known link, sorted
// insertion, taking links from either end and moving whole chains.
#include "base/cmidlinkedlist.h"

CM_DEFINE_CLASS(CmIDLink)
CM_DEFINE_CLASS(CmIDLinkedList)

CmIDLinkedList::CmIDLinkedList(const CmIDLinkedList& other) : CmIntrusiveList(other) { copyFrom(&other); }

CmIDLinkedList& CmIDLinkedList::operator=(const CmContainer& other) {
    if (&other != this) {
        removeAll();
        copyFrom(&other);
    }
    return *this;
}

bool CmIDLinkedList::prepend(CmIDLink* link) { return link && !link->owner && linkAfter(nullptr, link); }

bool CmIDLinkedList::insertAt(int32 index, CmIDLink* link) {
    if (index < 0 || index > countField)
        return false;
    return index == countField ? append(link) : linkBefore(linkAt(index), link);
}

bool CmIDLinkedList::insertBefore(CmIDLink* existing, CmIDLink* link) { return linkBefore(existing, link); }

bool CmIDLinkedList::insertAfter(CmIDLink* existing, CmIDLink* link) { return linkBehind(existing, link); }

bool CmIDLinkedList::insertBeforeCurrent(const CmIterator* iterator, CmIDLink* link) {
    return linkBefore(currentLink(iterator), link);
}

bool CmIDLinkedList::insertAfterCurrent(const CmIterator* iterator, CmIDLink* link) {
    return linkBehind(currentLink(iterator), link);
}

bool CmIDLinkedList::addSorted(CmIDLink* link) {
    if (!link || link->owner)
        return false;
    if (!head || link->compare(tail) >= 0)
        return append(link);
    if (link->compare(head) <= 0)
        return prepend(link);
    CmIDLink* greater = head->next;
    while (greater != tail && link->compare(greater) >= 0)
        greater = greater->next;
    return linkBefore(greater, link);
}

CmIDLink* CmIDLinkedList::removeFirst() { return handOver(head); }

CmIDLink* CmIDLinkedList::removeLast() { return handOver(tail); }

CmIDLink* CmIDLinkedList::handOver(CmIDLink* link) {
    if (link)
        unlink(link);
    return link;
}

bool CmIDLinkedList::takeAll(CmIDLinkedList* other) {
    if (!other || other == this)
        return false;
    removeAll();
    setOwnership(other->getOwnership());
    return moveChain(other, false);
}

bool CmIDLinkedList::appendList(CmIDLinkedList* other) {
    if (!other || other == this)
        return false;
    return isEmpty() ? takeAll(other) : moveChain(other, false);
}

bool CmIDLinkedList::prependList(CmIDLinkedList* other) {
    if (!other || other == this)
        return false;
    return isEmpty() ? takeAll(other) : moveChain(other, true);
}

bool CmIDLinkedList::moveChain(CmIDLinkedList* other, bool atFront) {
    if (!other->head)
        return true;
    own(other->head);
    if (!head) {
        head = other->head;
        tail = other->tail;
    } else if (atFront) {
        other->tail->next = head;
        head->previous = other->tail;
        head = other->head;
    } else {
        tail->next = other->head;
        other->head->previous = tail;
        tail = other->tail;
    }
    countField += other->countField;
    other->head = other->tail = nullptr;
    other->countField = 0;
    return true;
}
