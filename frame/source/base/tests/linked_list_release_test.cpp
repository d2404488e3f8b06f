// Releasing while a list is cleared: an element's destructor that looks at
// its list finds it already empty, whichever list kind it sits in.
#include "base/cmdlinkedlist.h"
#include "base/cmlinkedlist.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Records what its list looks like when it is destroyed.
class Watcher : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(Watcher, CmObject)

public:
    Watcher(const CmContainer& list, std::vector<int32>& seen) : list(list), seen(seen) {}
    ~Watcher() override {
        int32 walked = 0;
        std::unique_ptr<CmIterator> iterator(list.newIterator());
        for (; !iterator->isDone(); iterator->next()) ++walked;
        seen.push_back(list.count() + walked);
    }

private:
    const CmContainer& list;
    std::vector<int32>& seen;
};

template <class List>
class ListRelease : public testing::Test {};

using ListKinds = testing::Types<CmLinkedList, CmDLinkedList>;
TYPED_TEST_SUITE(ListRelease, ListKinds);

TYPED_TEST(ListRelease, ElementsReleasedByRemoveAllSeeAnEmptyList) {
    std::vector<int32> seen;
    TypeParam list;
    list.setOwnership(CmContainer::kOwned);
    for (int i = 0; i < 3; ++i) list.add(new Watcher(list, seen));
    list.removeAll();
    EXPECT_EQ(seen, (std::vector<int32>{0, 0, 0}));
    EXPECT_TRUE(list.isEmpty());
}

TYPED_TEST(ListRelease, ElementsReleasedByTheDestructorSeeAnEmptyList) {
    std::vector<int32> seen;
    {
        TypeParam list;
        list.setOwnership(CmContainer::kOwned);
        for (int i = 0; i < 2; ++i) list.add(new Watcher(list, seen));
    }
    EXPECT_EQ(seen, (std::vector<int32>{0, 0}));
}

}  // namespace
