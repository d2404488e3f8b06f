// The walks of GTreeIterator over one tree: forwards, backwards and below an
// entry, for each combination of filters.
#include "treetestkit.h"

namespace {

// root (expanded)
//   A        folder, expanded
//     A1     leaf
//     A2     folder with an object
//   B        folder, collapsed
//     B1     leaf with an object
//   C        leaf
class IteratorTest : public testing::Test {
protected:
    IteratorTest() {
        informer->folders.insert(a2Item.get());
        GTreeEntry* root = tree->getRoot();
        root->setFlag(GTreeEntry::kExpanded, true);
        a = tree->insertTitled(root, "A", -1);
        a->setFlag(GTreeEntry::kExpanded, true);
        leaf(tree->insertTitled(a, "A1", -1));
        tree->insert(a, a2Item.get(), nullptr, -1);
        b = tree->insertTitled(root, "B", -1);
        leaf(tree->insert(b, b1Item.get(), nullptr, -1));
        leaf(tree->insertTitled(root, "C", -1));
    }

    static void leaf(GTreeEntry* entry) { entry->setFlag(GTreeEntry::kFolder, false); }

    std::string forwards(GTreeIterator each) {
        std::string text;
        while (!each.done()) {
            const int32 depth = each.getDepth();
            text += (text.empty() ? "" : " ") + titleOf(*tree, each.next()) + "@" + std::to_string(depth);
        }
        return text;
    }
    std::string backwards(GTreeIterator each) {
        each.last();
        std::string text;
        while (!each.done()) {
            const int32 depth = each.getDepth();
            text = titleOf(*tree, each.previous()) + "@" + std::to_string(depth) + (text.empty() ? "" : " ") + text;
        }
        return text;
    }

    CmOwned<GModel> a2Item = makeItem("A2");
    CmOwned<GModel> b1Item = makeItem("B1");
    CmOwned<GTree> tree{new GTree("root", nullptr, 0)};
    CmOwned<ScriptedInformer> informer{new ScriptedInformer(tree.get())};
    GTreeEntry* a;
    GTreeEntry* b;
};

TEST_F(IteratorTest, VisitOrderForEachFilter) {
    struct Case {
        uint32 flags;
        bool refuseB;
        const char* expected;
    };
    const Case cases[] = {
        {0x09, false, "root@0 A@1 A1@2 A2@2 B@1 B1@2 C@1"},
        {0x01, false, "root@0"},
        {0x0C, false, "A2@2 B1@2"},
        {0x19, false, "root@0 A@1 A1@2 A2@2 B@1 C@1"},
        {0x0B, false, "root@0 A@1 A2@2 B@1"},
        {0x29, false, "root@0 A@1 A1@2 A2@2 B@1 B1@2 C@1"},
        {0x29, true, "root@0 A@1 A1@2 A2@2 C@1"},
        {0x09, true, "root@0 A@1 A1@2 A2@2 B@1 B1@2 C@1"},  // the informer only counts with 0x20
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.flags << (c.refuseB ? " refusing B" : ""));
        informer->refusedEntries.clear();
        if (c.refuseB) informer->refusedEntries.insert(b);
        EXPECT_EQ(forwards(GTreeIterator(tree.get(), c.flags)), c.expected);
        EXPECT_EQ(backwards(GTreeIterator(tree.get(), c.flags)), c.expected);
    }
}

TEST_F(IteratorTest, BelowAnEntry) {
    EXPECT_EQ(forwards(GTreeIterator(tree.get(), a, 0x09)), "A1@0 A2@0");
    EXPECT_EQ(backwards(GTreeIterator(tree.get(), a, 0x09)), "A1@0 A2@0");
    EXPECT_EQ(forwards(GTreeIterator(tree.get(), tree->getRoot(), 0x01)), "A@0 B@0 C@0");
    GTreeEntry* c = tree->getRoot()->lastChild();
    EXPECT_TRUE(GTreeIterator(tree.get(), c, 0x09).done());

    GTreeIterator each(tree.get(), a, 0x09);
    each.next();
    each.first();
    EXPECT_EQ(titleOf(*tree, each.current()), "A1");
}

}  // namespace
