// A scheme read from a skin's scheme node and from a colour theme, and
// written back into a scheme node.
#include "description/resourcenodes.h"
#include "drawing/ucolortheme.h"
#include "drawing/udibitmap.h"
#include "drawing/uscheme.h"
#include "layout/ucursor.h"

#include <gtest/gtest.h>

namespace {

class SchemeNode {
public:
    SchemeNode() : node(new FTagNode("scheme")) {}
    ~SchemeNode() { delete node; }
    SchemeNode(const SchemeNode&) = delete;
    SchemeNode& operator=(const SchemeNode&) = delete;

    void color(const char* name, uint32 rgb) {
        auto* child = new FColorNode(name);
        child->setColor(UColor(rgb));
        node->addChild(child);
    }
    void size(const char* name, int32 value) {
        auto* child = new FSizeNode(name);
        child->setValue(value);
        node->addChild(child);
    }
    FFontNode* font(const char* name) {
        auto* child = new FFontNode(name);
        node->addChild(child);
        return child;
    }
    // A cursor node holding a loaded cursor with the picture.
    void cursor(const char* name, const void* picture) {
        auto* child = new FCursorNode(name, "cursor.cur");
        child->setCursor(new UCursor(UCursor::kNoThemeCursor, picture));
        node->addChild(child);
    }
    int32 count(int32 kind) const {
        int32 found = 0;
        for (int32 i = 0; i < node->countChildren(); ++i) found += node->childAt(i)->getKind() == kind;
        return found;
    }

    FTagNode* node;
};

TEST(SchemeStore, SlotsNamedColoursSizesAndFontsComeFromTheNode) {
    UScheme scheme;
    SchemeNode skin;
    skin.color("buttonface", 0x112233);
    skin.color("cycleShade", 0x010101);
    skin.color("cycleShade", 0x020202);
    skin.size("margin", 10);
    skin.size("Margin", 99);
    skin.size("nosuchmetric", 5);
    const UFont big(2, 30, 0, 0, 1.0f);
    skin.font("tab")->setFromFont(big);
    skin.font("list");  // no face: neither reader takes it
    skin.font("nosuchfont")->setFromFont(big);
    EXPECT_TRUE(scheme.loadFromNode(skin.node));

    EXPECT_EQ(scheme.getColor(0).getRGB(), 0x112233u);
    EXPECT_EQ(scheme.getPen(0).getColor().getRGB(), 0x112233u);
    EXPECT_EQ(scheme.countNamedColors(), 1);
    UColor shade;
    EXPECT_TRUE(scheme.getColorByName("cycleShade", shade));
    EXPECT_EQ(shade.getRGB(), 0x020202u);
    EXPECT_FALSE(scheme.getColorByName("buttonface", shade));
    EXPECT_EQ(scheme.getMetric(0), 10);
    EXPECT_EQ(scheme.getFont(10).getSize(), 30);
    EXPECT_EQ(scheme.getFont(9).getSize(), UFont().getSize());
}

TEST(SchemeStore, AStandardCursorTakesTheNodesPicture) {
    UScheme scheme;
    SchemeNode skin;
    auto* picture = new UDIBitmap(UPoint(16, 16), 32);
    skin.cursor("pencil", picture);
    skin.cursor("nosuchcursor", picture);
    skin.node->addChild(new FCursorNode("arrow", "arrow.cur"));  // nothing loaded: no picture
    EXPECT_EQ(cursorNumberFromName("pencil"), 11);
    EXPECT_EQ(cursorNumberFromName("Pencil"), -1);
    scheme.loadFromNode(skin.node);
    EXPECT_EQ(UCursor::getCursor(11)->getPicture(), picture);
    EXPECT_EQ(UCursor::getCursor(0)->getPicture(), nullptr);
    UCursor::setCursorPicture(11, nullptr);
    picture->release();
}

TEST(SchemeStore, AColourThemeRecoloursOnlySchemeSlots) {
    UScheme scheme;
    auto* theme = new UColorTheme("Dark");
    const char* names[] = {"scheme.frame", "scheme.margin", "scheme.label", "Scheme.frametop", "frame2", "scheme."};
    for (const char* name : names) {
        UColorThemeItem* item = theme->getItem(name, true);
        item->red = 1.5f;
        item->green = 0.5f;
        item->blue = -1.0f;
    }
    EXPECT_TRUE(scheme.loadFromAttributes(theme));
    EXPECT_EQ(scheme.getColor(6), UColor(uint16(0xFF00), uint16(0x7F00), uint16(0)));
    EXPECT_EQ(scheme.getPen(6).getColor(), scheme.getColor(6));
    EXPECT_EQ(scheme.getColor(7), UScheme().getColor(7));
    EXPECT_EQ(scheme.getColor(9), UScheme().getColor(9));
    EXPECT_EQ(scheme.getMetric(0), 8);
    EXPECT_EQ(scheme.countNamedColors(), 0);
    theme->release();
}

TEST(SchemeStore, SavingWithClearReplacesOnlyItsKind) {
    UScheme scheme;
    scheme.initColors();
    scheme.setMetric(3, 33);
    SchemeNode skin;
    skin.node->addChild(new FCursorNode("arrow", "arrow.cur"));
    for (int32 round = 0; round < 2; ++round) {
        scheme.saveColors(skin.node, true);
        scheme.saveMetrics(skin.node, true);
        scheme.saveFonts(skin.node, true);
    }
    EXPECT_EQ(skin.count(FColorNode::kKind), 39);
    EXPECT_EQ(skin.count(FSizeNode::kKind), 16);
    EXPECT_EQ(skin.count(FFontNode::kKind), 14);
    EXPECT_EQ(skin.count(FCursorNode::kKind), 1);
    scheme.saveColors(skin.node, false);
    EXPECT_EQ(skin.count(FColorNode::kKind), 78);

    UScheme reloaded;
    reloaded.loadFromNode(skin.node);
    for (int32 slot = 0; slot < UScheme::kColorCount; ++slot)
        EXPECT_EQ(reloaded.getColor(slot), scheme.getColor(slot)) << slot;
    EXPECT_EQ(reloaded.getMetric(3), 33);
    EXPECT_STREQ(skin.node->childAt(1)->getName().text(), "buttonface");
    EXPECT_EQ(reloaded.countNamedColors(), 0);
}

}  // namespace
