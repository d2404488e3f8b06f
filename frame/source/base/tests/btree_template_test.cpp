// CmTBTree: the exact node shapes of insertion and deletion in order 3, ordered
// iteration both ways, the error element on failed lookups, and a randomized
// comparison with std::multiset that checks every structural invariant.
#include "base/cmtbtree.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Exposes the nodes so the tests can see the tree's shape and check its
// invariants.
template <typename T>
class InspectedTree : public CmTBTree<T> {
public:
    using Node = typename CmTBTree<T>::Node;
    using CmTBTree<T>::CmTBTree;

    const Node* rootNode() const { return this->root; }
    int32 treeOrder() const { return this->order; }

    // One text per depth: nodes separated by '|', elements in a node by ','.
    std::vector<std::string> levels() const {
        std::vector<std::string> result;
        std::vector<const Node*> row;
        if (this->root) row.push_back(this->root);
        while (!row.empty()) {
            std::string text;
            std::vector<const Node*> below;
            for (const Node* node : row) {
                if (!text.empty()) text += '|';
                for (int32 i = 0; i < node->keyCount; ++i) {
                    text += (i ? "," : "") + std::to_string(node->keys[i]);
                }
                for (int32 slot = 0; slot <= node->keyCount; ++slot) {
                    if (node->children[slot]) below.push_back(node->children[slot]);
                }
            }
            result.push_back(text);
            row = below;
        }
        return result;
    }

    // Checks fill, links, leaf depth and order; answers the elements in order.
    std::vector<T> checkedElements() const {
        std::vector<T> elements;
        int32 leafDepth = -1;
        if (this->root) {
            EXPECT_EQ(this->root->parent, nullptr);
            check(this->root, 0, leafDepth, elements);
        }
        EXPECT_EQ(static_cast<int32>(elements.size()), this->count());
        return elements;
    }

private:
    void check(const Node* node, int32 depth, int32& leafDepth, std::vector<T>& out) const {
        const int32 minKeys = node == this->root ? 1 : (this->order - 1) / 2;
        EXPECT_GE(node->keyCount, minKeys);
        EXPECT_LE(node->keyCount, this->order - 1);
        for (int32 slot = node->keyCount + 1; slot <= this->order; ++slot) {
            EXPECT_EQ(node->children[slot], nullptr);
        }
        if (node->isLeaf()) {
            if (leafDepth < 0) leafDepth = depth;
            EXPECT_EQ(depth, leafDepth) << "leaves at different depths";
        }
        for (int32 slot = 0; slot <= node->keyCount; ++slot) {
            const Node* child = node->children[slot];
            if (!node->isLeaf()) {
                ASSERT_NE(child, nullptr);
                EXPECT_EQ(child->parent, node);
                check(child, depth + 1, leafDepth, out);
            }
            if (slot < node->keyCount) {
                if (!out.empty()) {
                    EXPECT_GE(node->keys[slot], out.back());
                }
                out.push_back(node->keys[slot]);
            }
        }
    }
};

std::vector<int> walkForward(CmTBTree<int>& tree) {
    std::vector<int> seen;
    auto it = tree.newIterator();
    while (!it->isDone()) seen.push_back(it->next());
    return seen;
}

std::vector<int> walkBackward(CmTBTree<int>& tree) {
    std::vector<int> seen;
    auto it = tree.newIterator();
    it->last();
    while (!it->isDone()) seen.push_back(it->previous());
    return seen;
}

TEST(BTreeTemplate, AscendingOneToSevenSplitsIntoThreeFullLevels) {
    InspectedTree<int> tree(3);
    std::vector<int> added;
    for (int value = 1; value <= 7; ++value) {
        ASSERT_TRUE(tree.add(value));
        added.push_back(value);
        EXPECT_EQ(walkForward(tree), added);
        EXPECT_EQ(tree.checkedElements(), added);
    }
    EXPECT_EQ(tree.levels(), (std::vector<std::string>{"4", "2|6", "1|3|5|7"}));
    EXPECT_EQ(tree.count(), 7);
    EXPECT_EQ(tree.size(), 7);
}

TEST(BTreeTemplate, RemovingTheRootElementMergesAndShrinksTheTree) {
    InspectedTree<int> tree(3);
    for (int value = 1; value <= 7; ++value) tree.add(value);

    ASSERT_TRUE(tree.remove(4));

    EXPECT_EQ(tree.levels(), (std::vector<std::string>{"2,5", "1|3|6,7"}));
    EXPECT_EQ(walkForward(tree), (std::vector<int>{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(tree.checkedElements(), (std::vector<int>{1, 2, 3, 5, 6, 7}));
}

TEST(BTreeTemplate, RotationsBorrowFromTheRightNeighbourFirst) {
    InspectedTree<int> tree(3);
    for (int value : {1, 2, 3, 4}) tree.add(value);
    ASSERT_EQ(tree.levels(), (std::vector<std::string>{"2", "1|3,4"}));

    ASSERT_TRUE(tree.remove(1));  // left leaf empties, right neighbour lends
    EXPECT_EQ(tree.levels(), (std::vector<std::string>{"3", "2|4"}));

    tree.add(1);
    ASSERT_EQ(tree.levels(), (std::vector<std::string>{"3", "1,2|4"}));
    ASSERT_TRUE(tree.remove(4));  // last child: only a left neighbour to lend
    EXPECT_EQ(tree.levels(), (std::vector<std::string>{"2", "1|3"}));
}

TEST(BTreeTemplate, RemovingTheOnlyElementLeavesNoRoot) {
    InspectedTree<int> tree;
    tree.add(9);
    ASSERT_TRUE(tree.remove(9));
    EXPECT_EQ(tree.rootNode(), nullptr);
    EXPECT_EQ(tree.count(), 0);
    EXPECT_TRUE(tree.isEmpty());
    EXPECT_TRUE(tree.newIterator()->isDone());
}

TEST(BTreeTemplate, RemoveAtCountsInAscendingOrder) {
    InspectedTree<int> tree;
    for (int value : {50, 10, 40, 20, 30}) tree.add(value);

    EXPECT_FALSE(tree.removeAt(-1));
    EXPECT_FALSE(tree.removeAt(tree.count()));
    EXPECT_EQ(tree.count(), 5);

    ASSERT_TRUE(tree.removeAt(1));
    EXPECT_EQ(walkForward(tree), (std::vector<int>{10, 30, 40, 50}));
    ASSERT_TRUE(tree.removeAt(3));
    EXPECT_EQ(tree.checkedElements(), (std::vector<int>{10, 30, 40}));
}

TEST(BTreeTemplate, FailedLookupsAnswerTheErrorElement) {
    CmTBTree<int> tree;
    EXPECT_EQ(&tree.find(1), tree.errorElement());
    EXPECT_EQ(&tree.at(0), tree.errorElement());
    for (int value = 1; value <= 20; ++value) tree.add(value * 2);

    EXPECT_EQ(&tree.find(7), tree.errorElement());
    EXPECT_FALSE(tree.contains(7));
    EXPECT_FALSE(tree.remove(7));
    EXPECT_EQ(&tree.at(-1), tree.errorElement());
    EXPECT_EQ(&tree.at(20), tree.errorElement());

    EXPECT_NE(&tree.find(14), tree.errorElement());
    EXPECT_EQ(tree.find(14), 14);
    EXPECT_EQ(tree.at(6), 14);
    EXPECT_TRUE(tree.contains(40));
}

TEST(BTreeTemplate, IteratorsWalkBothWaysAndStayPutWhenDone) {
    CmTBTree<int> tree;
    std::vector<int> expected;
    for (int value = 30; value >= 1; --value) tree.add(value);
    for (int value = 1; value <= 30; ++value) expected.push_back(value);

    EXPECT_EQ(walkForward(tree), expected);
    EXPECT_EQ(walkBackward(tree), std::vector<int>(expected.rbegin(), expected.rend()));

    auto it = tree.newIterator();
    it->last();
    EXPECT_EQ(it->next(), 30);
    EXPECT_TRUE(it->isDone());
    EXPECT_EQ(&it->next(), tree.errorElement());
    EXPECT_EQ(&it->current(), tree.errorElement());
    it->first();
    EXPECT_EQ(it->current(), 1);
}

TEST(BTreeTemplate, DuplicatesAreKeptAndCountedAndRemovedOneAtATime) {
    InspectedTree<int> tree;
    for (int value : {5, 3, 5, 8, 5, 1}) tree.add(value);
    EXPECT_EQ(tree.occurrences(5), 3);
    EXPECT_EQ(walkForward(tree), (std::vector<int>{1, 3, 5, 5, 5, 8}));

    ASSERT_TRUE(tree.remove(5));
    EXPECT_EQ(tree.occurrences(5), 2);
    EXPECT_EQ(tree.checkedElements(), (std::vector<int>{1, 3, 5, 5, 8}));
}

TEST(BTreeTemplate, ASplitBesideAnEqualParentElementKeepsTheOrder) {
    InspectedTree<int> tree;
    for (int value : {2, 0, 1, 1, 1}) tree.add(value);
    tree.remove(0);
    ASSERT_EQ(tree.levels(), (std::vector<std::string>{"1", "1,1|2"}));

    tree.add(0);  // splits the left leaf; its median equals the root's element

    EXPECT_EQ(tree.levels(), (std::vector<std::string>{"1,1", "0|1|2"}));
    EXPECT_EQ(tree.checkedElements(), (std::vector<int>{0, 1, 1, 1, 2}));
}

TEST(BTreeTemplate, RemoveCurrentRemovesAnEqualElementAndRefusesADoneIterator) {
    CmTBTree<int> tree;
    for (int value = 1; value <= 5; ++value) tree.add(value);
    auto it = tree.newIterator();
    it->next();
    ASSERT_EQ(it->current(), 2);
    EXPECT_TRUE(tree.removeCurrent(*it));
    EXPECT_EQ(walkForward(tree), (std::vector<int>{1, 3, 4, 5}));

    it->last();
    it->next();
    ASSERT_TRUE(it->isDone());
    EXPECT_FALSE(tree.removeCurrent(*it));
    EXPECT_EQ(tree.count(), 4);
}

TEST(BTreeTemplate, RemoveAllAndNewEmptyGiveEmptyTreesOfOrderThree) {
    InspectedTree<int> tree(5);
    for (int value = 0; value < 100; ++value) tree.add(value);
    tree.removeAll();
    EXPECT_EQ(tree.rootNode(), nullptr);
    EXPECT_EQ(tree.count(), 0);

    auto empty = tree.newEmpty();
    ASSERT_NE(dynamic_cast<CmTBTree<int>*>(empty.get()), nullptr);
    EXPECT_TRUE(empty->isEmpty());

    EXPECT_EQ(InspectedTree<int>(1).treeOrder(), 3);
}

// Ordered only where a record is present, like the class registry's wrappers:
// one without a record is neither equal to nor not less than anything.
struct Wrapper {
    const int* record = nullptr;
    friend bool operator==(const Wrapper& a, const Wrapper& b) {
        return a.record && b.record && *a.record == *b.record;
    }
    friend bool operator>=(const Wrapper& a, const Wrapper& b) {
        return a.record && b.record && *a.record >= *b.record;
    }
};

TEST(BTreeTemplate, AnElementWithoutOrderIsNeverFound) {
    static const int records[] = {1, 2, 3, 4, 5, 6};
    CmTBTree<Wrapper> tree;
    for (const int& record : records) tree.add(Wrapper{&record});

    Wrapper missing;
    EXPECT_EQ(&tree.find(missing), tree.errorElement());
    EXPECT_FALSE(tree.contains(missing));
    EXPECT_FALSE(tree.remove(missing));
    const int three = 3;
    EXPECT_EQ(tree.find(Wrapper{&three}).record, &records[2]);
}

// Random inserts and removals, with duplicates, against std::multiset.
class BTreeRandomized : public testing::TestWithParam<int32> {};

TEST_P(BTreeRandomized, MatchesAMultisetAndKeepsItsInvariants) {
    InspectedTree<int> tree(GetParam());
    std::multiset<int> reference;
    std::mt19937 random(1234 + GetParam());
    std::uniform_int_distribution<int> value(0, 60);
    std::uniform_int_distribution<int> action(0, 9);

    for (int step = 0; step < 3000; ++step) {
        const int x = value(random);
        const int what = action(random);
        if (what < 5) {
            ASSERT_TRUE(tree.add(x));
            reference.insert(x);
        } else if (what < 9) {
            const auto hit = reference.find(x);
            ASSERT_EQ(tree.remove(x), hit != reference.end());
            if (hit != reference.end()) reference.erase(hit);
        } else if (!reference.empty()) {
            const int index = value(random) % static_cast<int>(reference.size());
            ASSERT_TRUE(tree.removeAt(index));
            reference.erase(std::next(reference.begin(), index));
        }
        ASSERT_EQ(tree.checkedElements(), std::vector<int>(reference.begin(), reference.end()))
            << "after step " << step;
        ASSERT_EQ(tree.occurrences(x), static_cast<int32>(reference.count(x)));
    }
    ASSERT_EQ(walkBackward(tree), std::vector<int>(reference.rbegin(), reference.rend()));
}

INSTANTIATE_TEST_SUITE_P(Orders, BTreeRandomized, testing::Values(3, 4, 5, 8));

}  // namespace
