// Moving whole chains between intrusive lists without touching reference
// counts, emptying and copying lists, and their class identity.
#include "base/classregistry.h"
#include "base/cmidlinkedlist.h"
#include "base/cmilinkedlist.h"
#include "keyedelement.h"

#include <gtest/gtest.h>

namespace {

using Event = Keyed<CmIDLink>;

// Events held by the test, one reference each, released after the lists.
class Events {
public:
    ~Events() {
        for (Event* event : events)
            event->release();
    }
    void append(CmIDLinkedList& list, std::initializer_list<int32> keys) {
        for (int32 key : keys) {
            events.push_back(new Event(key));
            ASSERT_TRUE(list.append(events.back()));
        }
    }
    std::vector<int32> counts() const {
        std::vector<int32> result;
        for (Event* event : events)
            result.push_back(event->getRefCount());
        return result;
    }

private:
    std::vector<Event*> events;
};

std::vector<int32> keys(const CmIDLinkedList& list) { return keysOf<Event>(list); }

std::vector<int32> keysBackwards(const CmIDLinkedList& list) {
    std::vector<int32> result;
    for (CmIDLink* link = list.getLast(); link; link = link->getPrevious())
        result.insert(result.begin(), static_cast<Event*>(link)->key);
    return result;
}

}  // namespace

TEST(IntrusiveListMoving, AppendAndPrependListMoveEveryLink) {
    struct Case {
        bool prepend;
        std::vector<int32> keys;
    } cases[] = {{false, {1, 2, 3, 4, 5}}, {true, {4, 5, 1, 2, 3}}};
    for (const Case& c : cases) {
        Events events;
        CmIDLinkedList list, other;
        list.setOwnership(CmContainer::kRetained);
        other.setOwnership(CmContainer::kRetained);
        events.append(list, {1, 2, 3});
        events.append(other, {4, 5});
        const auto before = events.counts();

        ASSERT_TRUE(c.prepend ? list.prependList(&other) : list.appendList(&other));
        EXPECT_EQ(keys(list), c.keys);
        EXPECT_EQ(keysBackwards(list), c.keys);
        EXPECT_EQ(list.count(), 5);
        EXPECT_EQ(list.getOwnership(), CmContainer::kRetained);
        EXPECT_TRUE(other.isEmpty());
        EXPECT_EQ(other.getFirst(), nullptr);
        EXPECT_EQ(events.counts(), before);

        // The moved links now belong to this list alone.
        CmIDLink* moved = static_cast<CmIDLink*>(list.at(c.prepend ? 0 : 4));
        EXPECT_FALSE(other.removeLink(moved));
        EXPECT_TRUE(list.removeLink(moved));
        EXPECT_EQ(moved->getRefCount(), 1);
    }
}

TEST(IntrusiveListMoving, MovingIntoAnEmptyListTakesTheOthersMode) {
    Events events;
    CmIDLinkedList list, other;
    other.setOwnership(CmContainer::kRetained);
    events.append(other, {1, 2});
    ASSERT_TRUE(list.appendList(&other));
    EXPECT_EQ(list.getOwnership(), CmContainer::kRetained);
    EXPECT_EQ(other.getOwnership(), CmContainer::kRetained);
    EXPECT_EQ(keys(list), (std::vector<int32>{1, 2}));

    CmIDLinkedList empty;
    EXPECT_TRUE(list.appendList(&empty));
    EXPECT_TRUE(list.prependList(&empty));
    EXPECT_EQ(list.count(), 2);
    EXPECT_FALSE(list.appendList(&list));
    EXPECT_FALSE(list.prependList(nullptr));
    EXPECT_FALSE(list.takeAll(&list));
}

TEST(IntrusiveListMoving, TakeAllReleasesWhatTheListHeldFirst) {
    Events events;
    CmIDLinkedList list, other;
    list.setOwnership(CmContainer::kRetained);
    events.append(list, {1, 2});
    events.append(other, {3});
    EXPECT_EQ(events.counts(), (std::vector<int32>{2, 2, 1}));

    ASSERT_TRUE(list.takeAll(&other));
    EXPECT_EQ(events.counts(), (std::vector<int32>{1, 1, 1}));
    EXPECT_EQ(list.getOwnership(), CmContainer::kPointed);
    EXPECT_EQ(keys(list), std::vector<int32>{3});
    EXPECT_TRUE(other.isEmpty());
}

TEST(IntrusiveListMoving, RemoveAllFreesTheLinksForOtherLists) {
    Events events;
    CmIDLinkedList list, next;
    events.append(list, {1, 2, 3});
    CmIDLink* first = list.getFirst();
    list.removeAll();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.getFirst(), nullptr);
    EXPECT_EQ(first->getList(), nullptr);
    EXPECT_TRUE(next.append(first));
}

TEST(IntrusiveListMoving, DestroyingAnOwningListReleasesEachLinkOnce) {
    Events events;
    {
        CmIDLinkedList list;
        events.append(list, {1, 2});
        list.setOwnership(CmContainer::kRetained);
        for (int32 i = 0; i < list.size(); ++i)
            list.at(i)->addRef();
        EXPECT_EQ(events.counts(), (std::vector<int32>{2, 2}));
    }
    EXPECT_EQ(events.counts(), (std::vector<int32>{1, 1}));
}

TEST(IntrusiveListMoving, CopiesCloneOwnedLinksAndLeaveOthersAlone) {
    CmIDLinkedList owning;
    owning.setOwnership(CmContainer::kOwned);
    owning.append(new Event(1));
    owning.append(new Event(2));
    CmIDLinkedList copy(owning);
    EXPECT_EQ(keys(copy), (std::vector<int32>{1, 2}));
    EXPECT_NE(copy.getFirst(), owning.getFirst());
    EXPECT_EQ(copy.getOwnership(), CmContainer::kOwned);

    Events events;
    CmIDLinkedList pointing;
    events.append(pointing, {5, 6});
    CmIDLinkedList shallow(pointing);
    EXPECT_TRUE(shallow.isEmpty());
    EXPECT_EQ(keysBackwards(pointing), (std::vector<int32>{5, 6}));

    CmIDLinkedList assigned;
    assigned = owning;
    EXPECT_EQ(keys(assigned), (std::vector<int32>{1, 2}));
    const auto& itself = assigned;
    assigned = itself;
    EXPECT_EQ(assigned.count(), 2);
}

TEST(IntrusiveListMoving, ClassIdentity) {
    Events events;
    for (const char* name : {"CmIDLink", "CmIDLinkedList", "CmILink", "CmILinkedList"}) {
        CmObject* object = FClassRegistry::instance().createObject(name);
        ASSERT_NE(object, nullptr) << name;
        EXPECT_STREQ(object->getClassName(), name);
        CmObject* copy = object->clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_STREQ(copy->getClassName(), name);
        copy->release();
        object->release();
    }
    CmIDLinkedList list;
    EXPECT_TRUE(list.isTypeOf("CmContainer"));
    EXPECT_FALSE(list.isTypeOf("CmILinkedList"));
    CmIDLink link;
    EXPECT_FALSE(link.isTypeOf("CmILink"));
    EXPECT_TRUE(link.isTypeOf("CmObject"));

    // A clone of a listed link is in no list.
    events.append(list, {1, 2});
    CmIDLink* clone = list.getFirst()->clone();
    EXPECT_EQ(clone->getList(), nullptr);
    CmIDLinkedList other;
    other.setOwnership(CmContainer::kOwned);
    EXPECT_TRUE(other.append(clone));
    EXPECT_EQ(other.getLast()->getNext(), nullptr);
}
