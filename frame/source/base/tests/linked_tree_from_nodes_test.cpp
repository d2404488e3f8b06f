// A linked tree built from a tree of nodes keeps the nodes' hierarchy.
#include "base/cmlinkedtree.h"

#include "base/fnode.h"

#include <gtest/gtest.h>

namespace {

FNode* addNode(FNode& parent, const char* id) {
    auto* made = new FNode;
    made->setUniqueId(id);
    parent.addChild(made);
    return made;
}

TEST(LinkedTreeFromNodes, TakesTheWholeHierarchy) {
    FNode root;
    FNode* a = addNode(root, "a");
    FNode* b = addNode(*a, "b");
    FNode* c = addNode(root, "c");

    CmLinkedTree tree;
    ASSERT_TRUE(tree.addTree(&root, nullptr));
    EXPECT_EQ(tree.size(), 4);
    EXPECT_EQ(tree.getParent(a), &root);
    EXPECT_EQ(tree.getParent(b), a);
    EXPECT_EQ(tree.getParent(c), &root);
    EXPECT_EQ(tree.childAt(&root, 1), c);
}

TEST(LinkedTreeFromNodes, ReportsNodesThatCouldNotGoIn) {
    FNode root, stranger;
    CmLinkedTree tree;
    ASSERT_TRUE(tree.addTree(&root, nullptr));
    EXPECT_FALSE(tree.addTree(&stranger, nullptr));  // a second root
    EXPECT_FALSE(tree.addTree(nullptr, &root));
    EXPECT_EQ(tree.size(), 1);
}

}  // namespace
