// CmBTree: node structure after splits, rotations and merges, the order of
// equal elements, searches, and a randomized comparison with std::multiset
// under a full structural check after every step.
#include "base/cmbtree.h"
#include "containertestvalue.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace {

using Node = CmBTree::Node;
using Entry = std::pair<int32, int32>;  // number, tag

// Owns the elements of a test; the trees under test run in mode 0.
class Pool {
public:
    ContainerTestValue* make(int32 number, int32 tag = 0) {
        values.push_back(std::make_unique<ContainerTestValue>(number, tag));
        return values.back().get();
    }

private:
    std::vector<std::unique_ptr<ContainerTestValue>> values;
};

std::vector<int32> numbersOf(const Node* node) {
    std::vector<int32> numbers;
    for (int32 i = 0; node && i < node->keyCount; ++i) numbers.push_back(numberOf(node->keys[i]));
    return numbers;
}

std::vector<Entry> inOrder(const CmBTree& tree) {
    std::vector<Entry> entries;
    std::unique_ptr<CmIterator> walk(tree.newIterator());
    while (!walk->isDone()) {
        const CmObject* element = walk->next();
        entries.emplace_back(numberOf(element), tagOf(element));
    }
    return entries;
}

std::vector<Entry> backwards(const CmBTree& tree) {
    std::vector<Entry> entries;
    std::unique_ptr<CmIterator> walk(tree.newIterator());
    for (walk->last(); !walk->isDone();) {
        const CmObject* element = walk->previous();
        entries.emplace(entries.begin(), numberOf(element), tagOf(element));
    }
    return entries;
}

// Checks every node against the tree's rules; answers the subtree's depth.
int32 checkNode(const CmBTree& tree, const Node* node, const Node* parent) {
    const int32 order = tree.getOrder();
    EXPECT_EQ(node->parent, parent);
    EXPECT_LE(node->keyCount, order - 1);
    EXPECT_GE(node->keyCount, parent ? (order - 1) / 2 : 1);
    for (int32 i = 0; i < node->keyCount; ++i) EXPECT_NE(node->keys[i], nullptr);
    if (!node->children[0]) {
        for (int32 slot = 0; slot <= node->keyCount; ++slot) EXPECT_EQ(node->children[slot], nullptr);
        return 1;
    }
    const int32 depth = checkNode(tree, node->children[0], node);
    for (int32 slot = 1; slot <= node->keyCount; ++slot) {
        if (!node->children[slot]) {
            ADD_FAILURE() << "inner node without child " << slot;
            continue;
        }
        EXPECT_EQ(checkNode(tree, node->children[slot], node), depth);
    }
    return depth + 1;
}

// Structure, size, and an in-order sequence ascending with equal numbers in
// the order of their tags (tags follow insertion).
void checkTree(const CmBTree& tree) {
    if (const Node* root = tree.getRoot()) checkNode(tree, root, nullptr);
    const std::vector<Entry> entries = inOrder(tree);
    EXPECT_EQ(int32(entries.size()), tree.size());
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
    EXPECT_EQ(backwards(tree), entries);
    EXPECT_EQ(tree.getRoot() == nullptr, tree.isEmpty());
}

CmBTree treeOf(Pool& pool, int32 order, std::initializer_list<int32> numbers) {
    CmBTree tree(order);
    int32 tag = 0;
    for (int32 number : numbers) tree.add(pool.make(number, tag++));
    return tree;
}

TEST(BTreeContainer, OrderThreeSplitsIntoARootAndTwoLeaves) {
    Pool pool;
    CmBTree tree = treeOf(pool, 3, {1, 2, 3});
    const Node* root = tree.getRoot();
    EXPECT_EQ(numbersOf(root), std::vector<int32>{2});
    EXPECT_EQ(numbersOf(root->children[0]), std::vector<int32>{1});
    EXPECT_EQ(numbersOf(root->children[1]), std::vector<int32>{3});
    checkTree(tree);
}

TEST(BTreeContainer, EqualElementsIterateInInsertionOrder) {
    Pool pool;
    CmBTree tree = treeOf(pool, 3, {5, 5, 5, 5, 5, 5, 5});
    EXPECT_EQ(inOrder(tree), (std::vector<Entry>{{5, 0}, {5, 1}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {5, 6}}));
    EXPECT_EQ(tree.occurrences(pool.make(5)), 7);
    checkTree(tree);
}

TEST(BTreeContainer, OrdersBelowThreeBecomeThree) {
    for (int32 order : {-1, 0, 1, 2}) EXPECT_EQ(CmBTree(order).getOrder(), 3);
    EXPECT_EQ(CmBTree(4).getOrder(), 4);
}

// Order 4 from 10 to 70: root {30, 60} over {10, 20}, {40, 50} and {70}.
// A leaf left with nothing first borrows through the parent from its right
// neighbour of two elements, then merges with a right neighbour of one.
TEST(BTreeContainer, OrderFourRotatesThenMerges) {
    Pool pool;
    CmBTree tree = treeOf(pool, 4, {10, 20, 30, 40, 50, 60, 70});
    ASSERT_EQ(numbersOf(tree.getRoot()), (std::vector<int32>{30, 60}));
    ASSERT_TRUE(tree.remove(pool.make(20)));

    ASSERT_TRUE(tree.remove(pool.make(10)));
    EXPECT_EQ(numbersOf(tree.getRoot()), (std::vector<int32>{40, 60}));
    EXPECT_EQ(numbersOf(tree.getRoot()->children[0]), std::vector<int32>{30});
    EXPECT_EQ(numbersOf(tree.getRoot()->children[1]), std::vector<int32>{50});
    checkTree(tree);

    ASSERT_TRUE(tree.remove(pool.make(30)));
    EXPECT_EQ(numbersOf(tree.getRoot()), std::vector<int32>{60});
    EXPECT_EQ(numbersOf(tree.getRoot()->children[0]), (std::vector<int32>{40, 50}));
    EXPECT_EQ(numbersOf(tree.getRoot()->children[1]), std::vector<int32>{70});
    checkTree(tree);
}

TEST(BTreeContainer, LastChildBorrowsFromAndMergesIntoItsLeftSibling) {
    Pool pool;
    CmBTree tree = treeOf(pool, 4, {10, 20, 30, 40, 50});  // root {30}: {10, 20}, {40, 50}
    ASSERT_TRUE(tree.remove(pool.make(50)));
    ASSERT_TRUE(tree.remove(pool.make(40)));  // rotates right: {10}, {20 up}, {30}
    EXPECT_EQ(numbersOf(tree.getRoot()), std::vector<int32>{20});
    EXPECT_EQ(numbersOf(tree.getRoot()->children[1]), std::vector<int32>{30});
    checkTree(tree);

    ASSERT_TRUE(tree.remove(pool.make(30)));  // merges into the left sibling; the root goes
    EXPECT_EQ(numbersOf(tree.getRoot()), (std::vector<int32>{10, 20}));
    EXPECT_EQ(tree.getRoot()->children[0], nullptr);
    checkTree(tree);
}

TEST(BTreeContainer, RemovingTheOnlyElementEmptiesTheTree) {
    Pool pool;
    CmBTree tree;
    EXPECT_FALSE(tree.remove(pool.make(1)));
    EXPECT_FALSE(tree.removeAt(0));
    ContainerTestValue* only = pool.make(1);
    ASSERT_TRUE(tree.add(only));
    EXPECT_TRUE(tree.remove(only));
    EXPECT_EQ(tree.getRoot(), nullptr);
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_FALSE(tree.remove(only));
}

TEST(BTreeContainer, NullIsRefusedAndNeverFound) {
    CmBTree tree;
    EXPECT_FALSE(tree.add(nullptr));
    EXPECT_FALSE(tree.remove(nullptr));
    EXPECT_EQ(tree.find(nullptr), nullptr);
    EXPECT_FALSE(tree.containsEqual(nullptr));
    EXPECT_EQ(tree.occurrences(nullptr), 0);
}

TEST(BTreeContainer, FindAnswersTheStoredElement) {
    Pool pool;
    CmBTree tree = treeOf(pool, 3, {4, 8, 15, 16, 23, 42});
    ContainerTestValue* probe = pool.make(23);
    CmObject* found = tree.find(probe);
    ASSERT_NE(found, nullptr);
    EXPECT_NE(found, probe);
    EXPECT_EQ(numberOf(found), 23);
    EXPECT_TRUE(tree.containsEqual(probe));
    EXPECT_FALSE(tree.containsEqual(pool.make(24)));
    EXPECT_EQ(numberOf(tree.at(2)), 15);
    EXPECT_EQ(tree.at(6), nullptr);
}

// Equal elements spread over several subtrees: the one to remove by identity
// may lie off the path that a search by compare takes.
TEST(BTreeContainer, RemovesAnElementItselfAmongEqualOnes) {
    Pool pool;
    CmBTree tree(3);
    std::vector<ContainerTestValue*> fives;
    for (int32 tag = 0; tag < 5; ++tag) {
        fives.push_back(pool.make(5, tag));
        tree.add(fives.back());
    }
    std::unique_ptr<CmIterator> walk(tree.newIterator());
    ASSERT_EQ(walk->current(), fives[0]);
    EXPECT_TRUE(tree.removeCurrent(walk.get()));
    EXPECT_FALSE(tree.contains(fives[0]));
    checkTree(tree);

    // A split below equal items must put the median beside its own node.
    tree.add(pool.make(1, 9));
    EXPECT_EQ(inOrder(tree), (std::vector<Entry>{{1, 9}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}));
    checkTree(tree);
}

TEST(BTreeContainer, CopiesKeepOrderAndElements) {
    Pool pool;
    CmBTree tree = treeOf(pool, 5, {3, 1, 2});
    CmBTree copy(tree);
    EXPECT_EQ(copy.getOrder(), 5);
    EXPECT_EQ(inOrder(copy), inOrder(tree));

    CmBTree assigned(7);
    assigned.add(pool.make(9));
    assigned = tree;
    EXPECT_EQ(assigned.getOrder(), 5);
    EXPECT_EQ(inOrder(assigned), inOrder(tree));
    const auto& itself = assigned;
    assigned = itself;
    EXPECT_EQ(assigned.size(), 3);

    CmBTree* cloned = tree.clone();
    EXPECT_EQ(cloned->getOrder(), 5);
    EXPECT_EQ(inOrder(*cloned), inOrder(tree));
    cloned->release();
}

// Random adds and removals of every kind against a multiset of (number, tag):
// the tree must hold exactly the same entries, in the same order, and keep
// its structure after each step.
class BTreeDifferential : public testing::TestWithParam<int32> {};

TEST_P(BTreeDifferential, MatchesAMultisetStepByStep) {
    const int32 order = GetParam();
    std::mt19937 random(20240 + uint32(order));
    Pool pool;
    CmBTree tree(order);
    std::multiset<Entry> expected;
    int32 tag = 0;

    for (int32 step = 0; step < 3000 && !HasFailure(); ++step) {
        const int32 choice = int32(random() % 10);
        const int32 number = int32(random() % 40);
        if (choice < 5 || expected.empty()) {
            ASSERT_TRUE(tree.add(pool.make(number, tag)));
            expected.emplace(number, tag++);
        } else if (choice < 7) {
            ContainerTestValue* probe = pool.make(number);
            CmObject* victim = tree.find(probe);
            EXPECT_EQ(tree.remove(probe), victim != nullptr);
            if (victim) expected.erase(expected.find({numberOf(victim), tagOf(victim)}));
        } else if (choice < 9) {
            const int32 index = int32(random() % expected.size());
            std::unique_ptr<CmIterator> walk(tree.newIterator());
            for (int32 i = 0; i < index; ++i) walk->next();
            CmObject* victim = walk->current();
            ASSERT_TRUE(tree.removeCurrent(walk.get()));
            expected.erase(expected.find({numberOf(victim), tagOf(victim)}));
        } else {
            const int32 index = int32(random() % expected.size());
            auto victim = std::next(expected.begin(), index);
            ASSERT_TRUE(tree.removeAt(index));
            expected.erase(victim);
        }
        ASSERT_EQ(inOrder(tree), std::vector<Entry>(expected.begin(), expected.end())) << "step " << step;
        checkTree(tree);
    }
}

INSTANTIATE_TEST_SUITE_P(Orders, BTreeDifferential, testing::Values(3, 4, 5, 6, 9));

TEST(BTreeContainer, OwningRemoveAllDestroysWhatOnlyTheTreeHeld) {
    int32 destroyed = 0;
    CmBTree tree;
    tree.setOwnership(CmContainer::kOwned);
    auto* sole = new ContainerTestValue(1, 0, &destroyed);
    auto* shared = new ContainerTestValue(2, 0, &destroyed);
    shared->incRef();  // another holder
    tree.add(sole);
    tree.add(shared);
    tree.removeAll();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(shared->getRefCount(), 1);
    EXPECT_TRUE(tree.isEmpty());
    shared->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(BTreeContainer, IdentityAndClassRecord) {
    CmObject* made = CmBTree::classRecord.createInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->isTypeOf("CmContainer"));
    EXPECT_EQ(static_cast<CmBTree*>(made)->getOrder(), 3);
    made->release();
}

}  // namespace
