// CmIDLinkedList, the doubly linked intrusive list of CmIDLink objects: the
// base of the time-ordered event lists. Insertion and removal at a known link,
// at either end, and moving whole chains between lists take constant time
// apart from marking the moved links as this list's; indexing and the searches
// walk from the head. See cmilinkedlist.h for the rules both intrusive lists
// share.
#pragma once

#include "base/cmilinkedlist.h"

class CmIDLink : public CmObject {
    CM_DECLARE_CLASS(CmIDLink, CmObject)

    CmIDLink() = default;
    // A copy in no list; the link pointers are copied and overwritten on insertion.
    CmIDLink(const CmIDLink& other) : CmObject(other), next(other.next), previous(other.previous) {}

    CmIDLink* getNext() const { return next; }
    CmIDLink* getPrevious() const { return previous; }
    // The list holding this link; null while it is in none.
    const CmContainer* getList() const { return owner; }

private:
    template <class>
    friend class CmIntrusiveList;
    friend class CmIDLinkedList;

    CmIDLink* next = nullptr;
    CmIDLink* previous = nullptr;
    const CmContainer* owner = nullptr;
};

class CmIDLinkedListIterator : public CmIntrusiveListIterator<CmIDLink> {
public:
    using CmIntrusiveListIterator::CmIntrusiveListIterator;
};

class CmIDLinkedList : public CmIntrusiveList<CmIDLink> {
    CM_DECLARE_CLASS(CmIDLinkedList, CmContainer)

    CmIDLinkedList() = default;
    CmIDLinkedList(const CmIDLinkedList& other);
    // Nothing for itself; otherwise removeAll, then copyFrom.
    CmIDLinkedList& operator=(const CmContainer& other);
    CmIDLinkedList& operator=(const CmIDLinkedList& other) { return *this = static_cast<const CmContainer&>(other); }

    CmIterator* newIterator() const override { return new CmIDLinkedListIterator(this); }

    bool prepend(CmIDLink* link);
    // Index 0 prepends, index count appends, others go before the link at index.
    bool insertAt(int32 index, CmIDLink* link);
    // Directly before (after) existing, which must be a link of this list.
    bool insertBefore(CmIDLink* existing, CmIDLink* link);
    bool insertAfter(CmIDLink* existing, CmIDLink* link);
    // Directly before (after) the iterator's current link.
    bool insertBeforeCurrent(const CmIterator* iterator, CmIDLink* link);
    bool insertAfterCurrent(const CmIterator* iterator, CmIDLink* link);
    // By compare: behind the links equal to it, except that a link not above
    // the head (and below the tail) goes before the head.
    bool addSorted(CmIDLink* link);

    // Unlink the head (tail) and hand it over with the list's reference; null when empty.
    CmIDLink* removeFirst();
    CmIDLink* removeLast();

    // The moving operations change no reference count. takeAll empties this
    // list, then takes the other's links and mode; the other keeps its mode.
    bool takeAll(CmIDLinkedList* other);
    // Chain the other's links behind (before) this list's; this list keeps its
    // mode, except that into an empty list they act as takeAll.
    bool appendList(CmIDLinkedList* other);
    bool prependList(CmIDLinkedList* other);

private:
    CmIDLink* handOver(CmIDLink* link);
    // Moves the other's chain to the front (atFront) or back of this list.
    bool moveChain(CmIDLinkedList* other, bool atFront);
};
