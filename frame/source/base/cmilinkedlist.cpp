// CmILink and CmILinkedList: the singly linked intrusive list's own insertions.
#include "base/cmilinkedlist.h"

CM_DEFINE_CLASS(CmILink)
CM_DEFINE_CLASS(CmILinkedList)

CmILinkedList::CmILinkedList(const CmILinkedList& other) : CmIntrusiveList(other) { copyFrom(&other); }

CmILinkedList& CmILinkedList::operator=(const CmContainer& other) {
    if (&other != this) {
        removeAll();
        copyFrom(&other);
    }
    return *this;
}

bool CmILinkedList::insertAt(int32 index, CmILink* link) { return linkBefore(linkAt(index), link); }

bool CmILinkedList::insertBefore(const CmObject* existing, CmILink* link) {
    return linkBefore(findEqual(existing), link);
}

bool CmILinkedList::insertAfter(const CmObject* existing, CmILink* link) {
    return linkBehind(findEqual(existing), link);
}

bool CmILinkedList::insertBeforeCurrent(const CmIterator* iterator, CmILink* link) {
    return linkBefore(currentLink(iterator), link);
}

bool CmILinkedList::insertAfterCurrent(const CmIterator* iterator, CmILink* link) {
    return linkBehind(currentLink(iterator), link);
}
