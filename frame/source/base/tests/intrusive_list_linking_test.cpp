// Linking and unlinking in the intrusive lists: positions, direct insertion at
// known links, sorted insertion, replacement, and the owner check that keeps a
// link in one list at a time.
#include "base/cmidlinkedlist.h"
#include "base/cmilinkedlist.h"
#include "keyedelement.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Event = Keyed<CmIDLink>;
using Entry = Keyed<CmILink>;

// Links made for one test, each with one reference held by the test.
template <class Link>
class Links {
public:
    ~Links() {
        for (Link* link : links)
            link->release();
    }
    Link* make(int32 key, int32 tag = 0) {
        links.push_back(new Link(key, tag));
        return links.back();
    }
    template <class List>
    void append(List& list, std::initializer_list<int32> keys) {
        for (int32 key : keys)
            ASSERT_TRUE(list.append(make(key)));
    }

private:
    std::vector<Link*> links;
};

template <class Link>
std::vector<int32> keys(const CmContainer& list) {
    return keysOf<Link>(list);
}

// Walks the list backwards through the links' own pointers.
std::vector<int32> keysBackwards(const CmIDLinkedList& list) {
    std::vector<int32> result;
    for (CmIDLink* link = list.getLast(); link; link = link->getPrevious())
        result.insert(result.begin(), static_cast<Event*>(link)->key);
    return result;
}

}  // namespace

TEST(IntrusiveListLinking, InsertAtTable) {
    struct Case {
        std::initializer_list<int32> start;
        int32 index;
        bool doubly;
        bool singly;
        std::vector<int32> keys;
    } cases[] = {
        {{}, 0, true, false, {9}},
        {{1, 2}, 0, true, true, {9, 1, 2}},
        {{1, 2}, 1, true, true, {1, 9, 2}},
        {{1, 2}, 2, true, false, {1, 2, 9}},
        {{1, 2}, 3, false, false, {1, 2}},
        {{1, 2}, -1, false, false, {1, 2}},
    };
    for (const Case& c : cases) {
        Links<Event> events;
        CmIDLinkedList doubly;
        events.append(doubly, c.start);
        EXPECT_EQ(doubly.insertAt(c.index, events.make(9)), c.doubly) << c.index;
        if (c.doubly) {
            EXPECT_EQ(keys<Event>(doubly), c.keys);
            EXPECT_EQ(keysBackwards(doubly), c.keys);
        }

        Links<Entry> entries;
        CmILinkedList singly;
        entries.append(singly, c.start);
        EXPECT_EQ(singly.insertAt(c.index, entries.make(9)), c.singly) << c.index;
        if (c.singly) {
            EXPECT_EQ(keys<Entry>(singly), c.keys);
        }
    }
}

TEST(IntrusiveListLinking, RemoveLinkRefusesLinksItDoesNotHold) {
    Links<Event> events;
    CmIDLinkedList mine, theirs;
    events.append(mine, {1, 2, 3});
    events.append(theirs, {4, 5});
    Event* loose = events.make(9);

    EXPECT_FALSE(mine.removeLink(loose));
    EXPECT_FALSE(mine.removeLink(theirs.getFirst()));
    EXPECT_FALSE(mine.removeLink(nullptr));
    EXPECT_EQ(keys<Event>(mine), (std::vector<int32>{1, 2, 3}));
    EXPECT_EQ(keys<Event>(theirs), (std::vector<int32>{4, 5}));
    EXPECT_EQ(theirs.count(), 2);

    // A link already in a list is not taken by another one.
    EXPECT_FALSE(mine.append(theirs.getLast()));
    EXPECT_FALSE(mine.prepend(theirs.getLast()));
    EXPECT_FALSE(mine.insertBefore(theirs.getFirst(), loose));
    EXPECT_FALSE(mine.append(mine.getFirst()));
    EXPECT_EQ(mine.count(), 3);

    Event* middle = static_cast<Event*>(mine.at(1));
    ASSERT_TRUE(mine.removeLink(middle));
    EXPECT_EQ(middle->getList(), nullptr);
    EXPECT_EQ(middle->getNext(), nullptr);
    EXPECT_EQ(middle->getPrevious(), nullptr);
    EXPECT_EQ(keysBackwards(mine), (std::vector<int32>{1, 3}));
    EXPECT_TRUE(theirs.append(middle));
}

TEST(IntrusiveListLinking, SinglyLinkedListRefusesForeignLinks) {
    Links<Entry> entries;
    CmILinkedList mine, theirs;
    entries.append(mine, {1, 2});
    entries.append(theirs, {3});
    EXPECT_FALSE(mine.removeLink(theirs.getFirst()));
    EXPECT_FALSE(mine.append(theirs.getFirst()));
    EXPECT_EQ(theirs.count(), 1);
    ASSERT_TRUE(mine.removeLink(mine.getLast()));
    EXPECT_EQ(keys<Entry>(mine), std::vector<int32>{1});
    EXPECT_EQ(mine.getFirst()->getNext(), nullptr);
}

TEST(IntrusiveListLinking, RemovedLinksJoinAnotherListCleanly) {
    Links<Event> events;
    CmIDLinkedList source, target;
    source.setOwnership(CmContainer::kOwned);
    for (int32 key : {1, 2}) {
        Event* event = events.make(key);
        event->addRef();  // the reference the owning list takes over
        source.append(event);
    }
    events.append(target, {7});

    CmIDLink* first = source.removeFirst();
    EXPECT_EQ(first->getRefCount(), 2);
    ASSERT_TRUE(target.append(first));
    EXPECT_EQ(target.count(), 2);
    EXPECT_EQ(target.getLast(), first);
    EXPECT_EQ(target.getLast()->getNext(), nullptr);
    EXPECT_EQ(keysBackwards(target), (std::vector<int32>{7, 1}));

    CmIDLink* last = source.removeLast();
    EXPECT_TRUE(source.isEmpty());
    EXPECT_EQ(source.getFirst(), nullptr);
    EXPECT_EQ(source.removeFirst(), nullptr);
    ASSERT_TRUE(target.prepend(last));
    EXPECT_EQ(keys<Event>(target), (std::vector<int32>{2, 7, 1}));
    first->release();
    last->release();
}

TEST(IntrusiveListLinking, DirectInsertionNextToKnownLinks) {
    Links<Event> events;
    CmIDLinkedList list;
    events.append(list, {1, 3});
    ASSERT_TRUE(list.insertAfter(list.getFirst(), events.make(2)));
    ASSERT_TRUE(list.insertAfter(list.getLast(), events.make(4)));
    ASSERT_TRUE(list.insertBefore(list.getFirst(), events.make(0)));
    EXPECT_EQ(keys<Event>(list), (std::vector<int32>{0, 1, 2, 3, 4}));
    EXPECT_EQ(keysBackwards(list), (std::vector<int32>{0, 1, 2, 3, 4}));

    std::unique_ptr<CmIterator> iterator(list.newIterator());
    iterator->next();
    iterator->next();
    ASSERT_TRUE(list.insertBeforeCurrent(iterator.get(), events.make(15, 1)));
    ASSERT_TRUE(list.insertAfterCurrent(iterator.get(), events.make(25, 1)));
    EXPECT_EQ(keys<Event>(list), (std::vector<int32>{0, 1, 15, 2, 25, 3, 4}));
    EXPECT_EQ(list.indexOfCurrent(iterator.get()), 3);
    EXPECT_FALSE(list.insertBefore(nullptr, events.make(5)));
    EXPECT_FALSE(list.insertAfter(list.getFirst(), nullptr));
}

TEST(IntrusiveListLinking, SinglyLinkedInsertionSearchesEqualLinks) {
    Links<Entry> entries;
    CmILinkedList list;
    entries.append(list, {1, 3});
    Entry three(3);
    ASSERT_TRUE(list.insertBefore(&three, entries.make(2)));
    ASSERT_TRUE(list.insertAfter(&three, entries.make(4)));
    EXPECT_FALSE(list.insertAfter(entries.make(8), entries.make(9)));
    EXPECT_EQ(keys<Entry>(list), (std::vector<int32>{1, 2, 3, 4}));

    std::unique_ptr<CmIterator> iterator(list.newIterator());
    iterator->last();
    ASSERT_TRUE(list.insertAfterCurrent(iterator.get(), entries.make(5)));
    ASSERT_TRUE(list.insertBeforeCurrent(iterator.get(), entries.make(35)));
    EXPECT_EQ(keys<Entry>(list), (std::vector<int32>{1, 2, 3, 35, 4, 5}));
    EXPECT_EQ(list.getLast()->getNext(), nullptr);
}

TEST(IntrusiveListLinking, AddSortedKeepsEqualsInInsertionOrder) {
    Links<Event> events;
    CmIDLinkedList list;
    int32 tag = 0;
    for (int32 key : {5, 5, 3, 7, 5, 7})
        ASSERT_TRUE(list.addSorted(events.make(key, ++tag)));
    EXPECT_EQ(keys<Event>(list), (std::vector<int32>{3, 5, 5, 5, 7, 7}));
    EXPECT_EQ(keysOf<Event>(list, &Event::tag), (std::vector<int32>{3, 1, 2, 5, 4, 6}));
    // Equal to the head and below the tail: before the head.
    ASSERT_TRUE(list.addSorted(events.make(3, 9)));
    EXPECT_EQ(static_cast<Event*>(list.getFirst())->tag, 9);
    EXPECT_EQ(keysBackwards(list), (std::vector<int32>{3, 3, 5, 5, 5, 7, 7}));
    EXPECT_FALSE(list.addSorted(nullptr));
}

TEST(IntrusiveListLinking, ReplaceAtTakesThePlaceOfTheOldLink) {
    Links<Event> events;
    CmIDLinkedList list;
    list.setOwnership(CmContainer::kRetained);
    events.append(list, {1, 2, 3});
    CmIDLink* oldTail = list.getLast();
    Event* replacement = events.make(9);
    ASSERT_TRUE(list.replaceAt(2, replacement));
    EXPECT_EQ(keys<Event>(list), (std::vector<int32>{1, 2, 9}));
    EXPECT_EQ(keysBackwards(list), (std::vector<int32>{1, 2, 9}));
    std::unique_ptr<CmIterator> iterator(list.newIterator());
    iterator->last();
    EXPECT_EQ(iterator->current(), replacement);
    EXPECT_EQ(oldTail->getRefCount(), 1);
    EXPECT_EQ(oldTail->getList(), nullptr);
    EXPECT_EQ(replacement->getRefCount(), 2);

    EXPECT_TRUE(list.replaceAt(2, replacement));
    EXPECT_EQ(replacement->getRefCount(), 2);
    EXPECT_FALSE(list.replaceAt(3, events.make(4)));
    EXPECT_FALSE(list.replaceAt(0, list.getLast()));
    EXPECT_FALSE(list.replaceAt(0, nullptr));

    Links<Entry> entries;
    CmILinkedList singly;
    entries.append(singly, {1, 2});
    ASSERT_TRUE(singly.replaceAt(0, entries.make(8)));
    EXPECT_EQ(keys<Entry>(singly), (std::vector<int32>{8, 2}));
}

TEST(IntrusiveListLinking, SearchesAskTheLinks) {
    Links<Event> events;
    CmIDLinkedList list;
    events.append(list, {1, 2, 2});
    Event probe(2);
    EXPECT_TRUE(list.hasEqual(&probe));
    EXPECT_EQ(list.findEqual(&probe), list.at(1));
    EXPECT_EQ(list.occurrencesEqual(&probe), 2);
    EXPECT_EQ(list.indexOfEqual(&probe), 1);
    const CmContainer& container = list;
    EXPECT_EQ(container.find(&probe), list.at(1));
    EXPECT_TRUE(container.containsEqual(&probe));
    EXPECT_EQ(container.occurrences(&probe), 2);
    EXPECT_FALSE(list.hasEqual(nullptr));

    // removeIfListed of an equal link that is not in the list changes nothing.
    EXPECT_FALSE(list.removeIfListed(&probe));
    EXPECT_FALSE(list.remove(&probe));
    EXPECT_TRUE(list.removeIfListed(static_cast<CmIDLink*>(list.at(2))));
    std::unique_ptr<CmObject, void (*)(CmObject*)> plain(new CmObject, [](CmObject* o) { o->release(); });
    EXPECT_FALSE(list.remove(plain.get()));
    EXPECT_FALSE(list.add(plain.get()));
    EXPECT_TRUE(list.remove(list.at(0)));
    EXPECT_EQ(keys<Event>(list), std::vector<int32>{2});
}

TEST(IntrusiveListLinking, SinglyLinkedIteratorStepsBackByWalking) {
    Links<Entry> entries;
    CmILinkedList list;
    entries.append(list, {1, 2, 3});
    std::unique_ptr<CmIterator> iterator(list.newIterator());
    iterator->last();
    std::vector<CmObject*> backwards;
    while (!iterator->isDone())
        backwards.push_back(iterator->previous());
    EXPECT_EQ(backwards, (std::vector<CmObject*>{list.at(2), list.at(1), list.at(0)}));
    EXPECT_EQ(iterator->next(), nullptr);
    iterator->first();
    ASSERT_TRUE(list.removeCurrent(iterator.get()));
    EXPECT_EQ(keys<Entry>(list), (std::vector<int32>{2, 3}));
    EXPECT_TRUE(list.removeAt(1));
    EXPECT_FALSE(list.removeAt(1));
}
