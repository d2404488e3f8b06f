// The key table: default keys, assignment rules, lookups and key texts.
#include "commands/gcommandmanager.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8 kCommand = UKeyCode::kCommand;
constexpr uint8 kShift = UKeyCode::kShift;

std::vector<uint32> packedKeysOf(const GCommandManager& manager, const char* category, const char* name) {
    std::vector<uint32> keys;
    for (GKeyCommand* entry : manager.getKeyCommands(category, name)) keys.push_back(entry->getPackedKey());
    return keys;
}

uint32 packed(UKeyCode key) { return GKeyCommand::packed(key); }

TEST(KeyTable, ResetGivesASharedDefaultKeyToTheFirstCommandInOrder) {
    GCommandManager manager;
    const GDefaultKeyCommand late[] = {{"Zoom", "In", {'z', 0, kCommand}}};
    const GDefaultKeyCommand early[] = {{"Edit", "Zap", {'z', 0, kCommand}}, {"Edit", "Zap", {0, 40, 0}}};
    manager.addDefaultKeyCommands(late, 1);
    manager.addDefaultKeyCommands(early, 2);
    EXPECT_EQ(manager.findKeyCommand(UKeyCode('Z', 0, kCommand))->getCategory(), std::string("Zoom"));

    manager.resetKeyCommands();
    EXPECT_EQ(packedKeysOf(manager, "Edit", "Zap"),
              (std::vector<uint32>{packed({'z', 0, kCommand}), packed({0, 40, 0})}));
    EXPECT_TRUE(packedKeysOf(manager, "Zoom", "In").empty());
    EXPECT_EQ(manager.findCommand("Zoom", "In")->getDefaultKeyCount(), 1);
}

TEST(KeyTable, AddingKeys) {
    GCommandManager manager;
    EXPECT_TRUE(manager.addKeyCommand("Edit", "Cut", UKeyCode(0, 0, kCommand | kShift)));  // modifiers only
    EXPECT_EQ(manager.getKeyTable().count(), 0);
    EXPECT_TRUE(manager.addKeyCommand("Edit", "Cut", UKeyCode('x', 0, kCommand)));
    EXPECT_FALSE(manager.addKeyCommand("Edit", "Other", UKeyCode('X', 0, kCommand)));  // taken
    EXPECT_TRUE(manager.addKeyCommand("Edit", "Cut", UKeyCode(0, 22, 0)));
    EXPECT_TRUE(manager.addKeyCommand("Edit", "Copy", UKeyCode('c', 0, kCommand)));
    // The table is in command order, a command's keys in the order added.
    const auto& entries = manager.getKeyTable().getEntries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_STREQ(entries[0]->getName(), "Copy");
    EXPECT_EQ(entries[1]->getKey(), UKeyCode('x', 0, kCommand));
    EXPECT_EQ(entries[2]->getKey(), UKeyCode(0, 22, 0));

    EXPECT_TRUE(manager.removeKeyCommand(UKeyCode('x', 0, kCommand)));
    EXPECT_FALSE(manager.removeKeyCommand(UKeyCode('x', 0, kCommand)));
    EXPECT_TRUE(manager.removeKeyCommands("Edit", "Cut"));
    EXPECT_FALSE(manager.removeKeyCommands("Edit", "Cut"));
}

TEST(KeyTable, KeyTextListsTheCommandsKeys) {
    GCommandManager manager;
    std::string text = "untouched";
    EXPECT_FALSE(manager.getKeyText("File", "Save", text));
    EXPECT_EQ(text, "untouched");
    manager.addKeyCommand("File", "Save", UKeyCode('s', 0, kCommand));
    manager.addKeyCommand("File", "Save", UKeyCode(0, 40, kShift));
    ASSERT_TRUE(manager.getKeyText("File", "Save", text));
    EXPECT_EQ(text, "(Command+S, Shift+F1)");
}

TEST(KeyTable, RegisteringAppendsDefaultKeysAndRemovingDropsTheKeys) {
    GCommandManager manager;
    GCommand* command = manager.registerCommand("Transport", "Start", UKeyCode(0, 19, 0));
    EXPECT_EQ(manager.registerCommand("Transport", "Start", UKeyCode(0, 7, 0)), command);
    EXPECT_EQ(command->getDefaultKeyCount(), 2);
    EXPECT_EQ(manager.getKeyCommands("Transport", "Start").size(), 2u);
    manager.removeCommand("Transport", "Start");
    EXPECT_EQ(manager.findCommand("Transport", "Start"), nullptr);
    EXPECT_EQ(manager.getKeyTable().count(), 0);
}

}  // namespace
