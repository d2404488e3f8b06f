// Custom layout elements and the items the description hands out for them.
#include "description/customlayoutnodes.h"
#include "description/ucustomlayoutitem.h"
#include "elementtesting.h"

#include <gtest/gtest.h>

namespace {

TEST(CustomLayoutElements, AttributesWrittenBack) {
    const std::string emptyKey = UKeyCode().toText(false);
    const std::pair<std::unique_ptr<FTagNode>, std::string> cases[] = {
        {readFrom<FCustomGroupNode>({{"name", "g"}, {"attach", "left top"}}),
         "name=g;data=;parent=;style=;attach=left|top"},
        {readFrom<FCustomGroupNode>({{"attach", "all"}, {"style", "vertical"}, {"parent", "p"}}),
         "name=;data=;parent=p;style=vertical;attach=all"},
        {readFrom<FCustomGroupNode>({{"attach", "right bottom left top"}}), "name=;data=;parent=;style=;attach=all"},
        {readFrom<FCustomItemNode>({{"name", "i"}, {"style", "hidden, floating"}, {"command", "File|Save"}}),
         "name=i;data=;title=;style=hidden|floating;group=;condition=;command=File|Save;alternative=;shortcut=" +
             emptyKey},
        {readFrom<FCustomSettingsNode>({{"title", "Tools"}, {"style", "nomenuvertical"}, {"category", "c"}}),
         "name=;data=;title=Tools;style=;category=c"},
        {readFrom<FCustomSettingsNode>({{"style", "grouping separators"}}),
         "name=;data=;title=;style=grouping|separators;category="},
    };
    for (const auto& [node, expected] : cases) EXPECT_EQ(written(*node), expected) << getElementName(node->getKind());
}

TEST(CustomLayoutElements, GroupAttachAndItemStyle) {
    auto group = readFrom<FCustomGroupNode>({{"attach", "left top"}});
    EXPECT_EQ(group->getAttach(), 0x300);
    group->readAttributes(*listOf({{"name", "g"}}));
    EXPECT_EQ(group->getAttach(), 0x300);
    EXPECT_EQ(readFrom<FCustomGroupNode>({{"attach", "left top right bottom"}})->getAttach(), 0xF00);
    EXPECT_EQ(readFrom<FCustomItemNode>({{"style", "hidden, floating"}})->getStyle(), 0x22u);
    EXPECT_EQ(readFrom<FCustomSettingsNode>({{"style", "nomenuvertical"}})->getStyle(), 0u);
}

TEST(CustomLayoutElements, ItemKeepsItsShortcut) {
    UKeyCode key;
    key.fromText("Command+Shift+S", false);
    ASSERT_FALSE(key.isEmpty());
    const auto item = readFrom<FCustomItemNode>({{"shortcut", key.toText(false).c_str()}});
    EXPECT_EQ(item->getShortcut(), key);
    EXPECT_NE(written(*item).find("shortcut=" + key.toText(false)), std::string::npos);
    EXPECT_EQ(readFrom<FCustomItemNode>({})->getShortcut(), UKeyCode());
}

TEST(CustomLayoutElements, BinaryRecordsKeepTheirListedFields) {
    const auto item = readFrom<FCustomItemNode>({{"name", "i"}, {"title", "T"}, {"group", "g"}, {"condition", "c"},
                                                 {"style", "fixed"}, {"command", "x"}, {"alternative", "y"}});
    const auto itemCopy = binaryCopy(*item);
    ASSERT_TRUE(itemCopy);
    EXPECT_STREQ(itemCopy->getTitle().text(), "T");
    EXPECT_STREQ(itemCopy->getGroup().text(), "g");
    EXPECT_STREQ(itemCopy->getCondition().text(), "c");
    EXPECT_EQ(itemCopy->getStyle(), 0x1u);
    EXPECT_STREQ(itemCopy->getCommand().text(), "");
    EXPECT_STREQ(itemCopy->getAlternative().text(), "");

    const auto group = readFrom<FCustomGroupNode>({{"parent", "p"}, {"style", "vertical"}, {"attach", "left"}});
    const auto groupCopy = binaryCopy(*group);
    ASSERT_TRUE(groupCopy);
    EXPECT_STREQ(groupCopy->getParentGroup().text(), "p");
    EXPECT_EQ(groupCopy->getStyle(), FCustomGroupNode::kVertical);
    EXPECT_EQ(groupCopy->getAttach(), 0);

    const auto settings = readFrom<FCustomSettingsNode>({{"title", "T"}, {"style", "reorder"}, {"category", "c"}});
    const auto settingsCopy = binaryCopy(*settings);
    ASSERT_TRUE(settingsCopy);
    EXPECT_EQ(written(*settingsCopy), written(*settings));
}

TEST(CustomLayoutItem, IdentityAndClone) {
    UCustomLayoutItem item;
    item.name = "Tools";
    item.title = "Tools";
    item.flags = 2;
    EXPECT_TRUE(item.isTypeOf("UCustomLayoutItem"));
    EXPECT_TRUE(item.isTypeOf("CmObject"));
    EXPECT_FALSE(item.isTypeOf("UView"));
    EXPECT_STREQ(item.getClassName(), "UCustomLayoutItem");
    auto* copy = static_cast<UCustomLayoutItem*>(item.clone());
    ASSERT_NE(copy, nullptr);
    copy->title = "Other";
    EXPECT_STREQ(item.title.text(), "Tools");
    EXPECT_STREQ(copy->name.text(), "Tools");
    EXPECT_EQ(copy->flags, 2);
    copy->release();
}

}  // namespace
