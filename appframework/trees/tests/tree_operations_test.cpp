// Inserting, sorting, removing, moving and finding entries of a tree.
#include "treetestkit.h"

#include <algorithm>
#include <string>

namespace {

std::string idsOf(const GTreeEntry* parent) {
    std::string text;
    for (GTreeEntry* child = parent->firstChild(); child; child = child->nextSibling())
        text += (text.empty() ? "" : " ") + std::string(child->getName()) + std::to_string(child->getId());
    return text;
}

TEST(TreeOperations, SortedInsertionKeepsEqualTitlesInInsertionOrder) {
    CmOwned<GTree> tree(new GTree("root", nullptr, GTree::kSortNew));
    for (const char* title : {"b", "a", "b", "c", "a", "A"}) ASSERT_NE(tree->insertTitled(nullptr, title, -1), nullptr);
    EXPECT_EQ(idsOf(tree->getRoot()), "A6 a2 a5 b1 b3 c4");
    EXPECT_EQ(tree->getLastId(), 6);
    EXPECT_TRUE(tree->isModified());
}

TEST(TreeOperations, InsertAtIndex) {
    CmOwned<GTree> tree(new GTree("root", nullptr, 0));
    GTreeEntry* root = tree->getRoot();
    tree->insertTitled(root, "x", -1);
    tree->insertTitled(root, "y", 0);
    tree->insertTitled(root, "z", 2);
    tree->insertTitled(root, "w", 1);
    EXPECT_EQ(tree->insertTitled(root, "beyond", 9), nullptr);
    EXPECT_EQ(idsOf(root), "y2 w4 x1 z3");
}

TEST(TreeOperations, LeavesComeBeforeBranchesInBothDirections) {
    CmOwned<GTree> tree(new GTree("root", nullptr, 0));
    GTreeEntry* branch = tree->insertTitled(nullptr, "a", -1);
    GTreeEntry* leaf = tree->insertTitled(nullptr, "z", -1);
    leaf->setFlag(GTreeEntry::kFolder, false);
    GTreeEntry* fixed = tree->insertTitled(nullptr, "b", -1);
    fixed->setFlag(GTreeEntry::kFolder, false);
    fixed->setFlag(GTreeEntry::kMovable, false);
    for (int16 key : {int16(1), int16(-1)}) {
        SCOPED_TRACE(key);
        tree->getRoot()->setSortKey(key);
        EXPECT_LT(tree->compareEntries(leaf, branch), 0);
        EXPECT_GT(tree->compareEntries(branch, leaf), 0);
        EXPECT_LT(tree->compareEntries(fixed, leaf), 0);  // without 0x0020 first
    }
    tree->getRoot()->setSortKey(-1);
    tree->getRoot()->setFlag(GTreeEntry::kSorted, true);
    GTreeEntry* leaf2 = tree->insertTitled(nullptr, "zz", -1);
    leaf2->setFlag(GTreeEntry::kFolder, false);
    tree->getRoot()->sortChildren(tree.get());
    EXPECT_EQ(childTitles(*tree, tree->getRoot()), "b zz z a");
}

// Folders of 40 and 41 children, with repeated titles, sort alike: by title,
// equal titles in their earlier order.
TEST(TreeOperations, LargeAndSmallFoldersSortAlike) {
    for (int count : {40, 41, 200}) {
        SCOPED_TRACE(count);
        CmOwned<GTree> tree(new GTree("root", nullptr, 0));
        std::vector<std::pair<std::string, int32>> expected;
        for (int i = 0; i < count; ++i) {
            const std::string title(1, char('a' + (i * 7) % 11));
            expected.emplace_back(title, tree->insertTitled(nullptr, title.c_str(), -1)->getId());
        }
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        GTreeEntry* root = tree->getRoot();
        root->setFlag(GTreeEntry::kSorted, true);
        root->sortChildren(tree.get());
        std::vector<std::pair<std::string, int32>> sorted;
        for (GTreeEntry* child = root->firstChild(); child; child = child->nextSibling())
            sorted.emplace_back(child->getName(), child->getId());
        EXPECT_EQ(sorted, expected);
        EXPECT_EQ(root->countChildren(false), count);

        root->reverseChildren();
        EXPECT_EQ(root->getSortKey(), 0);
        EXPECT_EQ(root->firstChild()->getId(), expected.back().second);
    }
}

// root
//   a      (folder)
//     a1   (leaf)
//       a11
//   b      (folder)
//     b1
class FixtureTree : public testing::Test {
protected:
    FixtureTree() {
        a = tree->insertTitled(nullptr, "a", -1);
        a1 = tree->insertTitled(a, "a1", -1);
        a11 = tree->insertTitled(a1, "a11", -1);
        b = tree->insertTitled(nullptr, "b", -1);
        b1 = tree->insertTitled(b, "b1", -1);
        tree->setModified(false);
    }

    CmOwned<GTree> tree{new GTree("root", nullptr, 0)};
    GTreeEntry* a;
    GTreeEntry* a1;
    GTreeEntry* a11;
    GTreeEntry* b;
    GTreeEntry* b1;
};

TEST_F(FixtureTree, MovesRefuseTheirOwnSubtreeAndTwoParents) {
    EXPECT_FALSE(tree->moveEntries({a}, a11));
    EXPECT_FALSE(tree->moveEntries({a}, a));
    EXPECT_FALSE(tree->moveEntries({a1, b1}, tree->getRoot()));
    EXPECT_FALSE(tree->moveEntry(a, a1));
    EXPECT_FALSE(tree->moveEntry(tree->getRoot(), a));
    EXPECT_EQ(childTitles(*tree, tree->getRoot()), "a b");
    EXPECT_FALSE(tree->isModified());

    EXPECT_TRUE(tree->moveEntries({a1}, b));
    EXPECT_EQ(childTitles(*tree, b), "b1 a1");
    EXPECT_FALSE(a->hasChildren());
    EXPECT_EQ(a11->getDepth(), 3);
    EXPECT_TRUE(tree->isModified());
    EXPECT_TRUE(tree->moveEntry(b1, a));
    EXPECT_EQ(childTitles(*tree, a), "b1");
}

TEST_F(FixtureTree, Permissions) {
    struct Case {
        GTreeEntry* entry;
        GTreeEntry* target;
        bool canMove;
    };
    for (const Case& c : {Case{a1, b, true}, Case{a1, a, false}, Case{a, a11, false}, Case{a, a, false},
                          Case{a, nullptr, false}, Case{tree->getRoot(), b, false}}) {
        EXPECT_EQ(tree->canMove(c.entry, c.target), c.canMove) << titleOf(*tree, c.entry);
    }
    b->setFlag(GTreeEntry::kAcceptsDrop, false);
    EXPECT_FALSE(tree->canMove(a1, b));
    EXPECT_FALSE(tree->canDropOn(b, nullptr));
    EXPECT_TRUE(tree->canDropOn(a, nullptr));
    EXPECT_TRUE(tree->canRemove(a, false));
    EXPECT_FALSE(tree->canRemove(tree->getRoot(), false));
    a->setFlag(GTreeEntry::kMovable, false);
    EXPECT_FALSE(tree->canRemove(a, false));
}

TEST_F(FixtureTree, RemovalsOfTwoParentsRemoveNothing) {
    EXPECT_FALSE(tree->removeEntries({a1, b1}));
    EXPECT_FALSE(tree->removeEntries({tree->getRoot()}));
    EXPECT_FALSE(tree->removeEntry(tree->getRoot()));
    EXPECT_EQ(tree->getRoot()->countChildren(true), 5);
    EXPECT_TRUE(tree->removeEntries({a, b}));
    EXPECT_FALSE(tree->getRoot()->hasChildren());
}

TEST_F(FixtureTree, RemovingTheLastChildDropsTheListButKeepsTheFolder) {
    EXPECT_TRUE(tree->removeEntry(b1));
    EXPECT_FALSE(b->hasChildren());
    EXPECT_EQ(b->getChildren(), nullptr);
    EXPECT_TRUE(b->isBranch());
    EXPECT_EQ(b->getRowCount(), -1);
    EXPECT_TRUE(tree->isModified());
    EXPECT_FALSE(tree->removeEntry(nullptr));
}

TEST_F(FixtureTree, FindsByPathIdAndIndex) {
    struct Case {
        const char* path;
        GTreeEntry* expected;
    };
    for (const Case& c : {Case{"root", tree->getRoot()}, Case{"root/a", a}, Case{"root/a/a1/a11", a11},
                          Case{"root/", nullptr}, Case{"root/c", nullptr}, Case{"other", nullptr},
                          Case{"", nullptr}}) {
        EXPECT_EQ(tree->findEntryByPath(c.path, '/'), c.expected) << c.path;
    }
    EXPECT_EQ(tree->findEntryByPath("a1/a11", '/', a), a11);
    Orvanta::String path;
    EXPECT_TRUE(tree->getPath(a11, path, ':'));
    EXPECT_STREQ(path.text(), "root:a:a1:a11");
    EXPECT_TRUE(tree->getPath(a11, path, ':', a));
    EXPECT_STREQ(path.text(), "a1:a11");

    EXPECT_EQ(tree->findEntryById(b->getId()), b);
    EXPECT_EQ(tree->findEntryById(99), nullptr);
    EXPECT_EQ(tree->countEntries(0x09), 6);
    EXPECT_EQ(tree->entryAt(4, 0x09), b);
    EXPECT_EQ(tree->indexOfEntry(b1, 0x09), 5);
    EXPECT_EQ(tree->indexOfEntry(b1, 0x01), -1);
}

TEST_F(FixtureTree, ExpandingAndCollapsingAll) {
    tree->expandAll(true);
    EXPECT_TRUE(a1->hasFlag(GTreeEntry::kExpanded));
    EXPECT_FALSE(a11->hasFlag(GTreeEntry::kExpanded));  // nothing to read without an informer
    tree->expandAll(false);
    EXPECT_TRUE(tree->getRoot()->hasFlag(GTreeEntry::kExpanded));
    EXPECT_FALSE(a->hasFlag(GTreeEntry::kExpanded));
}

TEST(TreeEntries, CopyHasNoChildrenAndItsOwnObjectReference) {
    CmOwned<GModel> item = makeItem("item");
    CmOwned<GTree> tree(new GTree("root", nullptr, GTree::kRetainObjects));
    GTreeEntry* entry = tree->insert(nullptr, item.get(), nullptr, -1);
    tree->insertTitled(entry, "child", -1);
    EXPECT_EQ(item->getRefCount(), 2);
    {
        CmOwned<GTreeEntry> copy(entry->clone());
        EXPECT_FALSE(copy->hasChildren());
        EXPECT_EQ(copy->getObject(), item.get());
        EXPECT_EQ(copy->getId(), 0);
        EXPECT_EQ(copy->getNext(), nullptr);
        EXPECT_EQ(item->getRefCount(), 3);
        EXPECT_TRUE(copy->isEqual(entry));
        EXPECT_FALSE(entry->isEqual(copy.get()));  // a different number of children
    }
    EXPECT_EQ(item->getRefCount(), 2);
    EXPECT_EQ(entry->getName(), nullptr);
    EXPECT_FALSE(entry->setName("no"));
    tree.reset();
    EXPECT_EQ(item->getRefCount(), 1);
}

}  // namespace
