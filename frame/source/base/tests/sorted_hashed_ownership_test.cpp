// The ownership rule in the B-tree, the hash table and the linked tree: what
// adding and each way of removing do to an element's reference count in
// modes 0, 1 and 2, and copies of owning containers holding clones.
#include "base/cmbtree.h"
#include "base/cmhashtable.h"
#include "base/cmlinkedtree.h"
#include "containertestvalue.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

struct Kind {
    const char* name;
    std::function<CmContainer*()> make;
};

const Kind kKinds[] = {
    {"BTree", [] { return new CmBTree(3); }},
    {"HashTable", [] { return new CmHashTable(10); }},
    {"LinkedTree", [] { return new CmLinkedTree; }},
};

enum class Removal { kRemove, kRemoveCurrent, kRemoveAt, kRemoveAll, kDestroy };

// Counts of an element that one other holder also keeps.
struct Mode {
    uint16 mode;
    int32 held;     // while in the container
    int32 removed;  // after the container let it go
};

const Mode kModes[] = {{CmContainer::kPointed, 2, 2}, {CmContainer::kOwned, 2, 1}, {CmContainer::kRetained, 3, 2}};

using Case = std::tuple<Kind, Mode, Removal>;

class ContainerOwnership : public testing::TestWithParam<Case> {};

TEST_P(ContainerOwnership, AddAndRemovalFollowTheMode) {
    const auto& [kind, mode, removal] = GetParam();
    int32 destroyed = 0;
    int32 rootDestroyed = 0;
    CmContainer* container = kind.make();
    container->setOwnership(mode.mode);
    auto* root = new ContainerTestValue(0, 0, &rootDestroyed);  // first, so the linked tree keeps it as root
    auto* element = new ContainerTestValue(1, 0, &destroyed);
    element->incRef();  // the other holder
    ASSERT_TRUE(container->add(root));
    ASSERT_TRUE(container->add(element));
    EXPECT_EQ(element->getRefCount(), mode.held);

    std::unique_ptr<CmIterator> walk(container->newIterator());
    switch (removal) {
        case Removal::kRemove: EXPECT_TRUE(container->remove(element)); break;
        case Removal::kRemoveCurrent:
            while (walk->current() != element) walk->next();
            EXPECT_TRUE(container->removeCurrent(walk.get()));
            break;
        case Removal::kRemoveAt: EXPECT_TRUE(container->removeAt(container->indexOf(element))); break;
        case Removal::kRemoveAll: container->removeAll(); break;
        case Removal::kDestroy: container->release(); container = nullptr; break;
    }
    walk.reset();
    EXPECT_EQ(element->getRefCount(), mode.removed);
    EXPECT_EQ(destroyed, 0);
    while (element->getRefCount() > 1) element->release();
    element->release();
    EXPECT_EQ(destroyed, 1);

    if (container) container->release();
    if (mode.mode != CmContainer::kOwned) root->release();
    EXPECT_EQ(rootDestroyed, 1);
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
    static const char* const removals[] = {"Remove", "RemoveCurrent", "RemoveAt", "RemoveAll", "Destroy"};
    const auto& [kind, mode, removal] = info.param;
    return std::string(kind.name) + "Mode" + std::to_string(mode.mode) + removals[int(removal)];
}

INSTANTIATE_TEST_SUITE_P(Table, ContainerOwnership,
                         testing::Combine(testing::ValuesIn(kKinds), testing::ValuesIn(kModes),
                                          testing::Values(Removal::kRemove, Removal::kRemoveCurrent,
                                                          Removal::kRemoveAt, Removal::kRemoveAll,
                                                          Removal::kDestroy)),
                         caseName);

class OwningCopy : public testing::TestWithParam<Kind> {};

TEST_P(OwningCopy, HoldsClonesOfItsOwn) {
    int32 destroyed = 0;
    CmContainer* original = GetParam().make();
    original->setOwnership(CmContainer::kOwned);
    for (int32 number : {1, 2, 3}) original->add(new ContainerTestValue(number, 0, &destroyed));
    CmObject* copy = original->clone();
    ASSERT_NE(copy, nullptr);
    auto* copied = static_cast<CmContainer*>(copy);
    EXPECT_EQ(copied->getOwnership(), CmContainer::kOwned);
    EXPECT_EQ(copied->size(), 3);
    EXPECT_NE(copied->at(0), original->at(0));
    EXPECT_EQ(numberOf(copied->at(0)), numberOf(original->at(0)));
    original->release();
    EXPECT_EQ(destroyed, 3);
    copy->release();
    EXPECT_EQ(destroyed, 6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, OwningCopy, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

}  // namespace
