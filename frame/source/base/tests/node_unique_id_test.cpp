// Sibling ids stay unique: numbered copies of a taken name, reuse of freed
// numbers, renaming of duplicates, and the case flag.
#include "base/fnode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

FNode* node(const char* id) {
    auto* made = new FNode;
    made->setUniqueId(id);
    return made;
}

std::string idOf(const FNode* n) { return n ? n->getId().text() : "(none)"; }

TEST(NodeUniqueId, TakenNamesGetTheNextFreeNumber) {
    FNode root;
    FNode* first = node("Track");
    FNode* second = node("Track");
    FNode* third = node("Track");
    ASSERT_TRUE(root.addChild(first));
    ASSERT_TRUE(root.addChild(second));
    ASSERT_TRUE(root.addChild(third));
    EXPECT_EQ(idOf(first), "Track");
    EXPECT_EQ(idOf(second), "Track 2");
    EXPECT_EQ(idOf(third), "Track 3");

    EXPECT_TRUE(root.addChild(second));  // held already: nothing changes
    EXPECT_EQ(root.countChildren(), 3);
    EXPECT_EQ(idOf(second), "Track 2");
}

TEST(NodeUniqueId, FreedNumbersAreReused) {
    FNode root;
    FNode* second = nullptr;
    for (int i = 0; i < 3; ++i) {
        FNode* made = node("Track");
        root.addChild(made);
        if (i == 1) second = made;
    }
    ASSERT_TRUE(root.removeChild(second));
    second->release();
    FNode* again = node("Track");
    root.addChild(again);
    EXPECT_EQ(idOf(again), "Track 2");
}

TEST(NodeUniqueId, ANodeKeepsItsOwnNameAmongItsSiblings) {
    FNode root;
    FNode* track = node("Track");
    FNode* other = node("Track");
    root.addChild(track);
    root.addChild(other);
    track->setUniqueId("Track");
    EXPECT_EQ(idOf(track), "Track");
    other->setUniqueId("Track");
    EXPECT_EQ(idOf(other), "Track 2");
    other->setUniqueId("Bass");
    EXPECT_EQ(idOf(other), "Bass");
}

TEST(NodeUniqueId, WithoutParentAnEmptyNameChangesNothing) {
    FNode alone;
    alone.setUniqueId("Drums");
    alone.setUniqueId("");
    EXPECT_EQ(idOf(&alone), "Drums");
    alone.setUniqueId(nullptr);
    EXPECT_EQ(idOf(&alone), "Drums");
}

TEST(NodeUniqueId, ConstructorWithParentAvoidsItsChildren) {
    FNode root;
    root.addChild(node("Bus"));
    FNode* linked = new FNode("Bus", &root);
    EXPECT_EQ(idOf(linked), "Bus 2");
    EXPECT_EQ(linked->getParent(), &root);
    EXPECT_EQ(root.countChildren(), 1);  // linked, not entered
    linked->release();
}

TEST(NodeUniqueId, LongNamesAreNumberedWhole) {
    FNode root;
    const std::string longName(5000, 'x');
    root.addChild(node(longName.c_str()));
    FNode* second = node(longName.c_str());
    root.addChild(second);
    EXPECT_EQ(idOf(second), longName + " 2");
}

TEST(NodeUniqueId, ManySiblingsOfOneNameStayDistinct) {
    FNode root;
    for (int i = 0; i < 200; ++i) root.addChild(node("Take"));
    EXPECT_EQ(idOf(root.childAt(199)), "Take 200");
    EXPECT_TRUE(root.checkUniqueChildIds());
}

TEST(NodeUniqueId, CheckUniqueChildIdsRenamesTheLaterDuplicate) {
    FNode root;
    FNode* first = node("Audio 1");
    FNode* second = node("Drums");
    root.addChild(first);
    root.addChild(second);
    // A child whose link was cleared takes any id, as restored data may hold.
    second->setParent(nullptr);
    second->setUniqueId("Audio 1");
    ASSERT_EQ(idOf(second), "Audio 1");

    EXPECT_FALSE(root.checkUniqueChildIds());
    EXPECT_EQ(idOf(first), "Audio 1");
    EXPECT_EQ(idOf(second), "Audio");
    EXPECT_TRUE(root.checkUniqueChildIds());
}

struct CaseIgnored {
    CaseIgnored() { Orvanta::String::setCaseSensitive(false); }
    ~CaseIgnored() { Orvanta::String::setCaseSensitive(true); }
};

TEST(NodeUniqueId, IdsDifferingInCaseClashWhenTheFlagIsCleared) {
    {
        const CaseIgnored ignored;
        FNode root;
        root.addChild(node("Track"));
        FNode* lower = node("track");
        root.addChild(lower);
        EXPECT_EQ(idOf(lower), "track 2");
        EXPECT_EQ(root.lookupChild("TRACK"), root.childAt(0));
    }
    FNode strict;
    strict.addChild(node("Track"));
    FNode* other = node("track");
    strict.addChild(other);
    EXPECT_EQ(idOf(other), "track");
}

}  // namespace
