// CmLinkedTree: where add and insert place payloads, pre-order iteration in
// both directions, removal of whole subtrees, the queries by payload, and
// copies that keep the hierarchy.
#include "base/cmlinkedlist.h"
#include "base/cmlinkedtree.h"
#include "containertestvalue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Payloads named by letter, alive for the whole test; the trees run in mode 0.
class Letters {
public:
    Letters() {
        for (int32 letter = 'A'; letter <= 'H'; ++letter) payloads.emplace_back(letter);
    }
    ContainerTestValue* operator[](char letter) { return &payloads[size_t(letter - 'A')]; }

private:
    std::vector<ContainerTestValue> payloads;
};

std::string forwards(const CmLinkedTree& tree) {
    std::string letters;
    std::unique_ptr<CmIterator> walk(tree.newIterator());
    while (!walk->isDone()) letters += char(numberOf(walk->next()));
    return letters;
}

std::string backwards(const CmLinkedTree& tree) {
    std::string letters;
    std::unique_ptr<CmIterator> walk(tree.newIterator());
    for (walk->last(); !walk->isDone();) letters.insert(letters.begin(), char(numberOf(walk->previous())));
    return letters;
}

char letterOf(const CmObject* payload) { return payload ? char(numberOf(payload)) : '-'; }

// A, B, C by add; D inserted under C; E by add.
struct Built {
    Letters letter;
    CmLinkedTree tree;
    Built() {
        tree.add(letter['A']);
        tree.add(letter['B']);
        tree.add(letter['C']);
        tree.insert(letter['D'], letter['C']);
        tree.add(letter['E']);
    }
};

TEST(LinkedTreeContainer, AddPutsPayloadsBesideTheLastNode) {
    Built built;
    CmLinkedTree& tree = built.tree;
    Letters& letter = built.letter;
    EXPECT_EQ(forwards(tree), "ABCDE");
    EXPECT_EQ(backwards(tree), "ABCDE");
    EXPECT_EQ(tree.count(), 5);
    EXPECT_EQ(letterOf(tree.getParent(letter['B'])), 'A');
    EXPECT_EQ(letterOf(tree.getParent(letter['E'])), 'C');
    EXPECT_EQ(tree.getParent(letter['A']), nullptr);
    EXPECT_EQ(tree.countChildren(letter['C']), 2);
    EXPECT_EQ(letterOf(tree.childAt(letter['C'], 1)), 'E');
    EXPECT_EQ(tree.childAt(letter['C'], 2), nullptr);
    EXPECT_EQ(tree.childAt(letter['C'], -1), nullptr);
    EXPECT_EQ(letterOf(tree.at(3)), 'D');
}

TEST(LinkedTreeContainer, RemovingANodeTakesItsSubtree) {
    Built built;
    EXPECT_TRUE(built.tree.remove(built.letter['C']));
    EXPECT_EQ(built.tree.count(), 2);
    EXPECT_EQ(forwards(built.tree), "AB");
    EXPECT_FALSE(built.tree.remove(built.letter['D']));
    EXPECT_FALSE(built.tree.remove(nullptr));
}

// With its only child gone, B is childless: iteration goes on to C, last
// stops at C, and add puts the next payload beside it.
TEST(LinkedTreeContainer, ChildlessNodeAfterRemovingItsOnlyChild) {
    Letters letter;
    CmLinkedTree tree;
    tree.add(letter['A']);
    tree.add(letter['B']);
    tree.insert(letter['F'], letter['B']);
    tree.add(letter['C']);  // beside F, under B
    ASSERT_EQ(letterOf(tree.getParent(letter['C'])), 'B');
    ASSERT_TRUE(tree.remove(letter['C']));
    ASSERT_TRUE(tree.remove(letter['F']));
    std::unique_ptr<CmIterator> walk(tree.newIterator());
    walk->last();
    EXPECT_EQ(letterOf(walk->current()), 'B');

    tree.add(letter['C']);
    EXPECT_EQ(letterOf(tree.getParent(letter['C'])), 'A');
    EXPECT_EQ(forwards(tree), "ABC");
    EXPECT_EQ(backwards(tree), "ABC");
}

TEST(LinkedTreeContainer, PreviousFromAFirstChildReturnsToItsParent) {
    Built built;
    std::unique_ptr<CmIterator> walk(built.tree.newIterator());
    while (letterOf(walk->current()) != 'D') walk->next();
    EXPECT_EQ(letterOf(walk->previous()), 'D');
    EXPECT_EQ(letterOf(walk->current()), 'C');
    walk->first();
    EXPECT_EQ(letterOf(walk->previous()), 'A');
    EXPECT_TRUE(walk->isDone());
}

TEST(LinkedTreeContainer, InsertNeedsAParentTheTreeHolds) {
    Letters letter;
    CmLinkedTree tree;
    EXPECT_TRUE(tree.insert(letter['A'], letter['H']));  // an empty tree takes it as root
    EXPECT_FALSE(tree.insert(letter['B'], letter['H']));
    EXPECT_FALSE(tree.insert(letter['B'], nullptr));
    EXPECT_FALSE(tree.insert(nullptr, letter['A']));
    EXPECT_FALSE(tree.add(nullptr));
    EXPECT_TRUE(tree.insert(letter['B'], letter['A']));
    EXPECT_EQ(tree.count(), 2);
}

TEST(LinkedTreeContainer, CollectChildrenAddsThemInOrder) {
    Built built;
    CmLinkedList children;
    EXPECT_TRUE(built.tree.collectChildren(&children, built.letter['C']));
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(letterOf(children.at(0)), 'D');
    EXPECT_EQ(letterOf(children.at(1)), 'E');
    EXPECT_TRUE(built.tree.collectChildren(&children, built.letter['H']));
    EXPECT_FALSE(built.tree.collectChildren(&children, nullptr));
    EXPECT_EQ(children.size(), 2);
}

TEST(LinkedTreeContainer, RemovalByIndexAndIterator) {
    Built built;
    EXPECT_TRUE(built.tree.removeAt(3));  // D
    EXPECT_EQ(forwards(built.tree), "ABCE");
    std::unique_ptr<CmIterator> walk(built.tree.newIterator());
    walk->next();
    EXPECT_TRUE(built.tree.removeCurrent(walk.get()));  // B
    EXPECT_EQ(forwards(built.tree), "ACE");
    EXPECT_FALSE(built.tree.removeAt(3));
    EXPECT_TRUE(built.tree.removeAt(0));  // the root, and so everything
    EXPECT_TRUE(built.tree.isEmpty());
    EXPECT_EQ(built.tree.getRoot(), nullptr);
}

TEST(LinkedTreeContainer, CopyKeepsTheHierarchyInNodesOfItsOwn) {
    Built built;
    CmLinkedTree copy(built.tree);
    EXPECT_EQ(forwards(copy), "ABCDE");
    EXPECT_EQ(copy.count(), 5);
    EXPECT_EQ(letterOf(copy.getParent(built.letter['E'])), 'C');
    EXPECT_NE(copy.getRoot(), built.tree.getRoot());
    built.tree.removeAll();
    EXPECT_EQ(forwards(copy), "ABCDE");
}

TEST(LinkedTreeContainer, HasNoBinaryForm) {
    Built built;
    EXPECT_FALSE(built.tree.write(nullptr));
    EXPECT_FALSE(built.tree.read(nullptr));
}

}  // namespace
