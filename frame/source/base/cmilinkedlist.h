// The intrusive lists: containers whose elements carry their own list
// pointers, so that linking and unlinking allocate nothing. CmILinkedList holds
// CmILink objects in a singly linked chain; CmIDLinkedList (cmidlinkedlist.h)
// holds CmIDLink objects in a doubly linked one. CmIntrusiveList is the part
// the two share.
//
// A link is in at most one list at a time and knows which: a list refuses to
// insert a link that is already listed, and to unlink or insert next to a link
// that another list holds. Every link that leaves a list has null pointers.
//
// The searches (find, containsEqual, occurrences and the *Equal operations)
// ask each link's own isEqual with the object; remove takes out the very link
// given. Copying a list in mode 1 adds clones; in modes 0 and 2 the other's
// links stay in the other list, so the copy holds none of them.
//
// In a CmILinkedList every operation at a known link walks from the head for
// its predecessor.
#pragma once

#include "base/cmcontainer.h"

template <class Link>
class CmIntrusiveList;

class CmILink : public CmObject {
    CM_DECLARE_CLASS(CmILink, CmObject)

    CmILink() = default;
    // A copy in no list; the link pointer is copied and overwritten on insertion.
    CmILink(const CmILink& other) : CmObject(other), next(other.next) {}

    CmILink* getNext() const { return next; }
    // The list holding this link; null while it is in none.
    const CmContainer* getList() const { return owner; }

private:
    template <class>
    friend class CmIntrusiveList;

    CmILink* next = nullptr;
    const CmContainer* owner = nullptr;
};

template <class Link>
class CmIntrusiveListIterator : public CmIterator {
public:
    explicit CmIntrusiveListIterator(const CmIntrusiveList<Link>* list) : list(list), link(list->getFirst()) {}

    bool isDone() const override { return link == nullptr; }
    CmObject* next() override { return step(link ? link->getNext() : nullptr); }
    CmObject* previous() override { return step(list->predecessorOf(link)); }
    CmObject* current() const override { return link; }
    void first() override { link = list->getFirst(); }
    void last() override { link = list->getLast(); }

private:
    Link* step(Link* to) {
        Link* at = link;
        link = at ? to : nullptr;
        return at;
    }

    const CmIntrusiveList<Link>* list;
    Link* link;
};

template <class Link>
class CmIntrusiveList : public CmContainer {
public:
    ~CmIntrusiveList() override { CmIntrusiveList::removeAll(); }

    // Appends; false for null, a non-link or a link that is already listed.
    bool add(CmObject* element) override { return append(asLink(element)); }
    // Takes out the given link when this list holds it.
    bool remove(CmObject* element) override { return removeLink(asLink(element)); }
    bool removeCurrent(CmIterator* iterator) override { return removeLink(currentLink(iterator)); }
    bool removeAt(int32 index) override { return removeLink(linkAt(index)); }
    // Empties the list first, then releases the links from head to tail, so that
    // code run by a release never meets a list half torn down.
    void removeAll() override {
        Link* link = head;
        head = tail = nullptr;
        countField = 0;
        while (link) {
            Link* following = link->next;
            detach(link);
            releaseElement(link);
            link = following;
        }
    }
    CmObject* at(int32 index) const override { return linkAt(index); }
    CmObject* find(const CmObject* object) const override { return findEqual(object); }
    bool containsEqual(const CmObject* object) const override { return hasEqual(object); }
    int32 occurrences(const CmObject* object) const override { return occurrencesEqual(object); }

    Link* getFirst() const { return head; }
    Link* getLast() const { return tail; }

    bool append(Link* link) { return link && !link->owner && linkAfter(tail, link); }
    // The new link takes the place of the link at index; the old one is released.
    bool replaceAt(int32 index, Link* link) {
        Link* old = linkAt(index);
        if (!old || !link || (link != old && link->owner))
            return false;
        if (link == old)
            return true;
        linkAfter(predecessorOf(old), link);
        unlink(old);
        releaseElement(old);
        return true;
    }
    // Unlinks and releases the link; false when this list does not hold it.
    bool removeLink(Link* link) {
        if (!holds(link))
            return false;
        unlink(link);
        releaseElement(link);
        return true;
    }
    // removeLink, when some link of the list is equal to the given one.
    bool removeIfListed(Link* link) { return link && hasEqual(link) && removeLink(link); }
    bool hasEqual(const CmObject* object) const { return findEqual(object) != nullptr; }
    Link* findEqual(const CmObject* object) const {
        for (Link* link = object ? head : nullptr; link; link = link->next) {
            if (link->isEqual(object))
                return link;
        }
        return nullptr;
    }
    int32 occurrencesEqual(const CmObject* object) const {
        int32 matches = 0;
        for (Link* link = object ? head : nullptr; link; link = link->next)
            matches += link->isEqual(object);
        return matches;
    }
    int32 indexOfEqual(const CmObject* object) const { return positionOf(findEqual(object)); }
    // Position of the iterator's current link; -1 when this list does not hold it.
    int32 indexOfCurrent(const CmIterator* iterator) const { return positionOf(currentLink(iterator)); }

    // The link before link in this list; null at the head or for a link of another list.
    Link* predecessorOf(const Link* link) const {
        if (!holds(link))
            return nullptr;
        if constexpr (kDoublyLinked) {
            return link->previous;
        } else {
            Link* before = nullptr;
            for (Link* walk = head; walk != link; walk = walk->next)
                before = walk;
            return before;
        }
    }

protected:
    static constexpr bool kDoublyLinked = requires(Link* link) { link->previous; };

    CmIntrusiveList() = default;
    // A copy starts empty; the lists fill it with copyFrom.
    CmIntrusiveList(const CmIntrusiveList& other) : CmContainer(other) {}

    static Link* asLink(CmObject* element) { return dynamic_cast<Link*>(element); }
    bool holds(const Link* link) const { return link && link->owner == this; }
    Link* currentLink(const CmIterator* iterator) const {
        Link* link = iterator ? asLink(iterator->current()) : nullptr;
        return holds(link) ? link : nullptr;
    }
    Link* linkAt(int32 index) const {
        if (index < 0 || index >= countField)
            return nullptr;
        Link* link = head;
        while (index-- > 0)
            link = link->next;
        return link;
    }
    int32 positionOf(const Link* link) const {
        int32 position = 0;
        for (Link* walk = holds(link) ? head : nullptr; walk; walk = walk->next, ++position) {
            if (walk == link)
                return position;
        }
        return -1;
    }

    // Links an unlisted link behind before (at the head for null); retains it.
    bool linkAfter(Link* before, Link* link) {
        Link* after = before ? before->next : head;
        link->next = after;
        (before ? before->next : head) = link;
        if (!after)
            tail = link;
        if constexpr (kDoublyLinked) {
            link->previous = before;
            if (after)
                after->previous = link;
        }
        link->owner = this;
        ++countField;
        retainElement(link);
        return true;
    }
    bool linkBefore(Link* existing, Link* link) {
        return holds(existing) && link && !link->owner && linkAfter(predecessorOf(existing), link);
    }
    bool linkBehind(Link* existing, Link* link) {
        return holds(existing) && link && !link->owner && linkAfter(existing, link);
    }
    // Takes a link of this list out of the chain without releasing it.
    void unlink(Link* link) {
        Link* before = predecessorOf(link);
        (before ? before->next : head) = link->next;
        if (tail == link)
            tail = before;
        if constexpr (kDoublyLinked) {
            if (link->next)
                link->next->previous = before;
        }
        detach(link);
        --countField;
    }
    static void detach(Link* link) {
        link->next = nullptr;
        if constexpr (kDoublyLinked)
            link->previous = nullptr;
        link->owner = nullptr;
    }
    // Makes this list the owner of a chain moved in from another list.
    void own(Link* first) {
        for (Link* link = first; link; link = link->next)
            link->owner = this;
    }

    Link* head = nullptr;
    Link* tail = nullptr;
};

class CmILinkedListIterator : public CmIntrusiveListIterator<CmILink> {
public:
    using CmIntrusiveListIterator::CmIntrusiveListIterator;
};

class CmILinkedList : public CmIntrusiveList<CmILink> {
    CM_DECLARE_CLASS(CmILinkedList, CmContainer)

    CmILinkedList() = default;
    CmILinkedList(const CmILinkedList& other);
    // Nothing for itself; otherwise removeAll, then copyFrom.
    CmILinkedList& operator=(const CmContainer& other);
    CmILinkedList& operator=(const CmILinkedList& other) { return *this = static_cast<const CmContainer&>(other); }

    CmIterator* newIterator() const override { return new CmILinkedListIterator(this); }

    // Before the link at index; an index equal to count is refused.
    bool insertAt(int32 index, CmILink* link);
    // Before (after) the first link equal to existing.
    bool insertBefore(const CmObject* existing, CmILink* link);
    bool insertAfter(const CmObject* existing, CmILink* link);
    // Before (after) the iterator's current link.
    bool insertBeforeCurrent(const CmIterator* iterator, CmILink* link);
    bool insertAfterCurrent(const CmIterator* iterator, CmILink* link);
};
