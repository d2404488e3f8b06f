// The organise-presets dialog: its layout from the scheme's metrics, the
// working copy, and what its buttons do to the copy and the list.
#include "guihelpers/uorganizepresetsdialog.h"

#include "guihelpers/tests/fakedialogkit.h"
#include "guihelpers/tests/fakepresetlist.h"

#include <gtest/gtest.h>

namespace {

using Names = std::vector<std::string>;

class OrganizePresetsDialog : public ::testing::Test {
protected:
    FakeModalDialog& dialog() { return *kit.last; }
    FakeStringList& rows() { return kit.last->list; }

    FakeDialogKit kit;
    FakePresetList presets{{{"Soft"}, {"Punchy"}, {"Factory", true}}};
};

TEST_F(OrganizePresetsDialog, IsLaidOutFromTheSchemeMetrics) {
    UOrganizePresetsDialog organizer(kit, &presets, "Title");
    ASSERT_NE(kit.last, nullptr);
    EXPECT_EQ(dialog().rect, (LayoutRect{0, 0, 180, 250}));
    EXPECT_EQ(dialog().style, 0x2000);
    EXPECT_EQ(dialog().title, "Title");

    // margin 6, button height 20, button width 60
    EXPECT_EQ(rows().rect, (LayoutRect{6, 6, 174, 186}));
    EXPECT_EQ(rows().style, 0x80012);
    EXPECT_EQ(rows().title, "Presets");
    ASSERT_EQ(dialog().buttons.size(), 2u);
    EXPECT_EQ(dialog().buttons[0].title, "Delete");
    EXPECT_EQ(dialog().buttons[0].tag, UOrganizePresetsDialog::kDeleteTag);
    EXPECT_EQ(dialog().buttons[0].rect, (LayoutRect{114, 192, 174, 212}));
    EXPECT_EQ(dialog().buttons[1].title, "Rename");
    EXPECT_EQ(dialog().buttons[1].tag, UOrganizePresetsDialog::kRenameTag);
    EXPECT_EQ(dialog().buttons[1].rect, (LayoutRect{48, 192, 108, 212}));
    EXPECT_EQ(dialog().standardTags, (std::vector<int32>{96547, 96548}));
}

TEST_F(OrganizePresetsDialog, ShowsTheCopysPresetsInOrder) {
    UOrganizePresetsDialog organizer(kit, &presets);
    EXPECT_EQ(dialog().title, "Organize Presets");
    EXPECT_EQ(rows().rows, (Names{"Soft", "Punchy", "Factory"}));
    ASSERT_NE(organizer.getWorkingCopy(), nullptr);
    EXPECT_NE(organizer.getWorkingCopy(), &presets);
}

TEST_F(OrganizePresetsDialog, CancelLeavesTheListAsItWas) {
    kit.answer = "Gentle";
    UOrganizePresetsDialog organizer(kit, &presets);
    rows().selected = {0};
    organizer.handleTag(UOrganizePresetsDialog::kRenameTag);
    rows().selected = {1};
    organizer.handleTag(UOrganizePresetsDialog::kDeleteTag);
    EXPECT_EQ(rows().rows, (Names{"Gentle", "Factory"}));

    EXPECT_TRUE(organizer.handleTag(UOrganizePresetsDialog::kCancelTag));
    EXPECT_TRUE(dialog().closed);
    EXPECT_EQ(presets.names(), (Names{"Soft", "Punchy", "Factory"}));
}

TEST_F(OrganizePresetsDialog, OkWritesTheCopyBack) {
    UOrganizePresetsDialog organizer(kit, &presets);
    rows().selected = {0, 1};
    organizer.handleTag(UOrganizePresetsDialog::kDeleteTag);
    EXPECT_TRUE(organizer.handleTag(UOrganizePresetsDialog::kOkTag));
    EXPECT_TRUE(dialog().closed);
    EXPECT_EQ(presets.names(), (Names{"Factory"}));
}

TEST_F(OrganizePresetsDialog, RenameAsksForTheFirstSelectedRow) {
    UOrganizePresetsDialog organizer(kit, &presets);
    organizer.handleTag(UOrganizePresetsDialog::kRenameTag);  // nothing selected
    EXPECT_TRUE(kit.questions.empty());

    rows().selected = {1, 2};
    organizer.handleTag(UOrganizePresetsDialog::kRenameTag);  // cancelled
    ASSERT_EQ(kit.questions.size(), 1u);
    EXPECT_EQ(kit.questions[0].title, "Type In Preset Name");
    EXPECT_EQ(kit.questions[0].prompt, "Name");
    EXPECT_EQ(kit.questions[0].proposal, "Punchy");
    EXPECT_EQ(rows().rows[1], "Punchy");

    kit.answer = "Hard";
    organizer.handleTag(UOrganizePresetsDialog::kRenameTag);
    EXPECT_EQ(rows().rows, (Names{"Soft", "Hard", "Factory"}));
}

TEST_F(OrganizePresetsDialog, LockedPresetsKeepTheirRows) {
    kit.answer = "Mine";
    UOrganizePresetsDialog organizer(kit, &presets);
    rows().selected = {2};
    organizer.handleTag(UOrganizePresetsDialog::kRenameTag);
    organizer.handleTag(UOrganizePresetsDialog::kDeleteTag);
    EXPECT_EQ(rows().rows, (Names{"Soft", "Punchy", "Factory"}));
}

TEST_F(OrganizePresetsDialog, WithoutAListTheDialogIsEmpty) {
    UOrganizePresetsDialog organizer(kit, nullptr);
    ASSERT_NE(kit.last, nullptr);
    EXPECT_EQ(dialog().listsAdded, 0);
    EXPECT_TRUE(dialog().buttons.empty());
    EXPECT_TRUE(dialog().standardTags.empty());
    EXPECT_EQ(organizer.getWorkingCopy(), nullptr);
    EXPECT_TRUE(organizer.handleTag(UOrganizePresetsDialog::kDeleteTag));
    EXPECT_TRUE(organizer.handleTag(UOrganizePresetsDialog::kOkTag));

    CmObject notAList;
    UOrganizePresetsDialog other(kit, &notAList);
    EXPECT_EQ(kit.last->listsAdded, 0);
}

TEST_F(OrganizePresetsDialog, OtherTagsAreNotHandled) {
    UOrganizePresetsDialog organizer(kit, &presets);
    EXPECT_FALSE(organizer.handleTag(1000));
    EXPECT_FALSE(dialog().closed);
}

}  // namespace
