// Finding nested lists and values by a path of keys separated by "|", deep
// in nested lists, placeholders and queued lists.
#include "base/fattributes.h"
#include "base/fxmlobject.h"

#include <gtest/gtest.h>

namespace {

// root: "a" → { "b" → { "x" = 1 }, "y" = 2.5 }, "q" (queued) → [{ "z" = "deep" }]
struct Tree {
    Tree() {
        auto* a = new FAttributes;
        b->setInt("x", 1);
        a->setObject("b", b, true);
        a->setFloat("y", 2.5);
        root.setObject("a", a, true);
        auto* item = new FAttributes;
        item->setString("z", "deep");
        root.queueAttributes("q", item);
    }

    FAttributes root;
    FAttributes* b = new FAttributes;
};

TEST(AttributePath, FindsNestedListsByPath) {
    Tree tree;
    EXPECT_EQ(tree.root.findAttributes("a|b"), tree.b);
    EXPECT_EQ(tree.root.findAttributes("b"), tree.b);
    EXPECT_EQ(tree.root.findAttributes("a"), tree.root.getAttributes("a"));
    EXPECT_EQ(tree.root.findAttributes("a|c"), nullptr);
    EXPECT_EQ(tree.root.findAttributes(nullptr), nullptr);
}

TEST(AttributePath, FindsValuesByPath) {
    Tree tree;
    FVariantValue out;
    ASSERT_TRUE(tree.root.findValue("a|b|x", out));
    EXPECT_EQ(out.type, FVariantValue::kInteger);
    EXPECT_EQ(out.intValue, 1);
    ASSERT_TRUE(tree.root.findValue("a|y", out));
    EXPECT_EQ(out.floatValue, 2.5);
    ASSERT_TRUE(tree.root.findValue("z", out));
    EXPECT_STREQ(out.string, "deep");
    EXPECT_FALSE(tree.root.findValue("nothing", out));
    // A key that names a list ends the search without a value.
    out.setInt(7);
    EXPECT_TRUE(tree.root.findValue("a|b", out));
    EXPECT_EQ(out.intValue, 7);
}

TEST(AttributePath, SearchingSubListsLeavesThemRewound) {
    Tree tree;
    FAttributes* first = tree.root.unqueueAttributes("q");
    first->release();
    FVariantValue out;
    ASSERT_TRUE(tree.root.findValue("z", out));
    FAttributes* again = tree.root.unqueueAttributes("q");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, first);
    again->release();
}

TEST(AttributePath, LooksIntoPlaceholdersNotYetMade) {
    auto* stored = new FAttributes;
    stored->setInt("inside", 3);
    FAttributes root;
    root.setObject("p", new FXmlInstance(5, stored, "NoSuchClass"), true);
    EXPECT_EQ(root.findAttributes("p"), stored);
    FVariantValue out;
    ASSERT_TRUE(root.findValue("p|inside", out));
    EXPECT_EQ(out.intValue, 3);
}

}  // namespace
