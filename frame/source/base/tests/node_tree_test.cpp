// Trees of nodes: paths and lookups, positions, ownership of children,
// leaves, collecting, the attribute form and the tree base.
#include "base/fnode.h"

#include "base/cmlinkedlist.h"
#include "base/fattributes.h"
#include "base/ftree.h"
#include "services/utranslator.h"

#include <gtest/gtest.h>

#include <string>

namespace {

FNode* addNode(FNode& parent, const char* id) {
    auto* made = new FNode;
    made->setUniqueId(id);
    parent.addChild(made);
    return made;
}

std::string pathOf(const FNode* node, const FNode* stop = nullptr) {
    Orvanta::String out("junk");
    EXPECT_TRUE(node->getPath(out, stop));
    return out.text();
}

// root
//   a
//     b
//     c
//   d
class NodeTree : public ::testing::Test {
protected:
    void SetUp() override {
        a = addNode(root, "a");
        b = addNode(*a, "b");
        c = addNode(*a, "c");
        d = addNode(root, "d");
    }

    FNode root;
    FNode *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr;
};

TEST_F(NodeTree, PathsLeaveTheRootOut) {
    EXPECT_EQ(pathOf(&root), "");
    EXPECT_EQ(pathOf(a), "a");
    EXPECT_EQ(pathOf(b), "a\\b");
    EXPECT_EQ(pathOf(b, a), "b");
    EXPECT_EQ(pathOf(a, a), "");
}

TEST_F(NodeTree, PathsLeadBackToTheirNodes) {
    const struct {
        const char* path;
        FNode* expected;
    } cases[] = {
        {"a\\b", b}, {"a\\c", c}, {"d", d}, {"a\\x", nullptr}, {"x\\b", nullptr},
        {"a\\", nullptr}, {"", nullptr}, {"a\\b\\z", nullptr},
    };
    for (const auto& entry : cases) EXPECT_EQ(root.findChildByPath(entry.path, false), entry.expected) << entry.path;
    EXPECT_EQ(root.findChildByPath("", true), &root);
    EXPECT_EQ(root.findChildByPath(nullptr, true), &root);
    EXPECT_EQ(root.findChildByPath(nullptr, false), nullptr);
}

TEST_F(NodeTree, FindsChildrenByTheirShownName) {
    // No language files: the built-in language, whose corrected texts count.
    UTranslator& translator = UTranslator::instance();
    translator.applyLanguage();
    ASSERT_TRUE(translator.addTranslation("Audio Tracks", "us", "Audiospuren"));
    FNode* tracks = addNode(root, "Audio Tracks");
    EXPECT_EQ(root.findChild("Audio Tracks"), tracks);
    EXPECT_EQ(root.findChild("Audiospuren"), tracks);
    EXPECT_EQ(root.lookupChild("Audiospuren"), nullptr);
    EXPECT_EQ(root.findChildByPath("Audiospuren", false), tracks);
    EXPECT_EQ(root.findChild("Nothing"), nullptr);
    EXPECT_EQ(root.findChild(nullptr), nullptr);
}

TEST_F(NodeTree, PositionsAndParents) {
    EXPECT_EQ(root.countChildren(), 2);
    EXPECT_EQ(root.childAt(1), d);
    EXPECT_EQ(root.childAt(2), nullptr);
    EXPECT_EQ(root.childAt(-1), nullptr);
    EXPECT_EQ(b->countChildren(), 0);
    EXPECT_EQ(b->childAt(0), nullptr);
    EXPECT_EQ(a->indexOfChild(c), 1);
    EXPECT_EQ(a->indexOfChild(d), -1);
    EXPECT_EQ(c->indexInParent(), 1);
    EXPECT_EQ(root.indexInParent(), -1);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_TRUE(root.isAncestorOf(b));
    EXPECT_TRUE(a->isAncestorOf(c));
    EXPECT_FALSE(d->isAncestorOf(b));
    EXPECT_FALSE(b->isAncestorOf(b));
    EXPECT_TRUE(a->hasChild("b"));
    EXPECT_FALSE(a->hasChild("d"));
}

TEST_F(NodeTree, InsertingByIndex) {
    auto* first = new FNode;
    first->setUniqueId("d");
    ASSERT_TRUE(root.insertChild(first, 0));
    EXPECT_EQ(root.childAt(0), first);
    EXPECT_EQ(first->getId().text(), std::string("d 2"));
    EXPECT_EQ(first->getParent(), &root);

    auto* last = new FNode;
    ASSERT_TRUE(root.insertChild(last, -1));
    EXPECT_EQ(root.childAt(3), last);

    auto* beyond = new FNode;
    EXPECT_FALSE(root.insertChild(beyond, 9));
    EXPECT_EQ(beyond->getParent(), nullptr);
    beyond->release();
    EXPECT_FALSE(root.insertChild(nullptr, 0));
    EXPECT_FALSE(root.addChild(nullptr));
}

TEST_F(NodeTree, RemovingAChildHandsBackItsReference) {
    b->incRef();
    ASSERT_TRUE(a->removeChild(b));
    EXPECT_EQ(b->getParent(), nullptr);
    EXPECT_EQ(a->countChildren(), 1);
    EXPECT_FALSE(a->removeChild(b));
    EXPECT_FALSE(d->removeChild(c));
    EXPECT_FALSE(a->removeChild(nullptr));
    EXPECT_EQ(b->getRefCount(), 2);
    b->release();
    b->release();
}

TEST_F(NodeTree, ReleasedChildrenThatLiveOnForgetTheirParent) {
    b->incRef();
    a->removeAllChildren();
    EXPECT_EQ(a->countChildren(), 0);
    EXPECT_EQ(b->getRefCount(), 1);
    EXPECT_EQ(b->getParent(), nullptr);
    Orvanta::String path;
    EXPECT_TRUE(b->getPath(path, nullptr));
    b->release();
}

TEST_F(NodeTree, DestroyingANodeReleasesItsChildren) {
    auto* owner = new FNode;
    auto* child = new FNode;
    owner->addChild(child);
    child->incRef();
    owner->release();
    EXPECT_EQ(child->getRefCount(), 1);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(NodeTree, LeavesCountNodesThatNeverHadChildren) {
    FNode single;
    EXPECT_EQ(single.countLeaves(), 1);
    EXPECT_EQ(a->countLeaves(), 2);
    EXPECT_EQ(root.countLeaves(), 3);
    a->removeAllChildren();
    EXPECT_EQ(a->countLeaves(), 0);
}

TEST_F(NodeTree, CollectingPutsDescendantsBeforeTheirNode) {
    CmLinkedList all;
    root.collectNodes(&all, true, true);
    ASSERT_EQ(all.size(), 5);
    const FNode* expected[] = {&root, b, c, a, d};
    for (int32 i = 0; i < 5; ++i) EXPECT_EQ(all.at(i), expected[i]) << i;

    CmLinkedList direct;
    root.collectNodes(&direct, false, false);
    ASSERT_EQ(direct.size(), 2);
    EXPECT_EQ(direct.at(0), a);
    EXPECT_EQ(direct.at(1), d);
}

TEST_F(NodeTree, AttributeFormHoldsIdsAndChildren) {
    FAttributes attributes;
    ASSERT_TRUE(a->storeAttributes(&attributes));
    EXPECT_STREQ(attributes.getString("IDString"), "a");
    EXPECT_EQ(attributes.queueItemCount("Children"), 2);

    FNode restored;
    ASSERT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_STREQ(restored.getId().text(), "a");
    ASSERT_EQ(restored.countChildren(), 2);
    EXPECT_STREQ(restored.childAt(0)->getId().text(), "b");
    EXPECT_STREQ(restored.childAt(1)->getId().text(), "c");
    EXPECT_EQ(restored.childAt(0)->getParent(), &restored);
}

TEST_F(NodeTree, ACloneTakesIdAndParentButNoChildren) {
    CmObject* copy = a->clone();
    auto* node = static_cast<FNode*>(copy);
    EXPECT_STREQ(node->getId().text(), "a");
    EXPECT_EQ(node->getParent(), &root);
    EXPECT_EQ(node->countChildren(), 0);
    EXPECT_EQ(root.countChildren(), 2);
    copy->release();
}

TEST(Tree, APlainTreeHasNoRoot) {
    FTree tree;
    EXPECT_EQ(tree.getRoot(), nullptr);
    EXPECT_TRUE(tree.isTypeOf("FTree"));
    FNode node;
    EXPECT_TRUE(node.isTypeOf("FNode"));
    EXPECT_FALSE(node.isTypeOf("FTree"));
}

}  // namespace
