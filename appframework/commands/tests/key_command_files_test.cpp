// The stored key tables: "Key Commands" (XML) and the older binary
// "Key Commands.bin", read from hand-built bytes, with damaged files that
// must change nothing and delete nothing.
#include "base/fattributes.h"
#include "commands/gcommandmanager.h"
#include "platform/folders/standardfolder.h"
#include "platform/testkit/scratchfolder.h"
#include "platform/testkit/scriptedalert.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>

namespace {

constexpr uint8 kCommand = UKeyCode::kCommand;
constexpr uint8 kShift = UKeyCode::kShift;

// Little-endian, as the program's binary settings files are.
class Bytes {
public:
    Bytes& int32(int32_t value) {
        for (int i = 0; i < 4; ++i) data.push_back(char(uint32_t(value) >> (8 * i) & 0xFF));
        return *this;
    }
    Bytes& text(const std::string& value) {
        if (value.empty()) return int32(0);
        int32(int32_t(value.size() + 1));
        data.append(value);
        data.push_back('\0');
        return *this;
    }
    Bytes& record(const std::string& category, const std::string& name, UKeyCode key) {
        text(category).text(name);
        data.push_back(char(key.character));
        data.push_back(char(key.virtualKey));
        data.push_back(char(key.modifiers));
        return *this;
    }
    std::string data;
};

std::vector<std::string> keyTexts(const GCommandManager& manager, const char* category, const char* name) {
    std::vector<std::string> texts;
    for (GKeyCommand* entry : manager.getKeyCommands(category, name)) texts.push_back(entry->getKey().toText(false));
    return texts;
}

bool readBinary(GCommandManager& manager, const std::string& bytes) {
    std::string copy = bytes;
    FMemoryStream stream(copy.data(), int32(copy.size()));
    FNewArchive archive(&stream, false);
    return manager.read(&archive);
}

std::string writeBinary(const GCommandManager& manager) {
    FMemoryStream stream;
    {
        FNewArchive archive(&stream, true);
        EXPECT_TRUE(manager.write(&archive));
    }
    return std::string(static_cast<const char*>(stream.getData()), std::size_t(stream.getSize()));
}

// Commands with 0, 1 and 3 keys.
void registerSample(GCommandManager& manager) {
    manager.getCommand("Edit", "Nothing");
    manager.registerCommand("Edit", "One", UKeyCode('o', 0, kCommand));
    manager.registerCommand("File", "Three", UKeyCode('t', 0, kCommand));
    manager.registerCommand("File", "Three", UKeyCode(0, 40, kShift));
    manager.registerCommand("File", "Three", UKeyCode('/', 0, kCommand));
}

TEST(KeyCommandAttributes, RoundTripWithNoneOneAndThreeKeys) {
    GCommandManager source;
    registerSample(source);
    FAttributes stored;
    ASSERT_TRUE(source.storeAttributes(&stored));

    GCommandManager target;
    target.registerCommand("Edit", "Nothing", UKeyCode(0, 41, 0));  // listed without "Key": loses it
    target.getCommand("Edit", "One");
    target.getCommand("File", "Three");
    ASSERT_TRUE(target.restoreAttributes(&stored));
    EXPECT_TRUE(keyTexts(target, "Edit", "Nothing").empty());
    EXPECT_EQ(keyTexts(target, "Edit", "One"), std::vector<std::string>{"Command+O"});
    EXPECT_EQ(keyTexts(target, "File", "Three"), (std::vector<std::string>{"Command+T", "Shift+F1", "Command+/"}));
}

TEST(KeyCommandAttributes, PendingKeysApplyWhenTheCommandRegistersLater) {
    GCommandManager source;
    registerSample(source);
    FAttributes stored;
    source.storeAttributes(&stored);

    GCommandManager target;
    ASSERT_TRUE(target.restoreAttributes(&stored));
    EXPECT_EQ(target.getKeyTable().count(), 0);
    EXPECT_EQ(target.getPendingCount(), 4);
    target.getCommand("File", "Three");
    EXPECT_EQ(keyTexts(target, "File", "Three"), (std::vector<std::string>{"Command+T", "Shift+F1", "Command+/"}));
    EXPECT_EQ(target.getPendingCount(), 4);
}

TEST(KeyCommandAttributes, AnEntryWithoutNameChangesNothing) {
    FAttributes stored;
    FAttributes* category = new FAttributes;
    category->setString("Name", "Edit");
    FAttributes* good = new FAttributes;
    good->setString("Name", "One");
    good->setString("Key", "Command+Q");
    FAttributes* nameless = new FAttributes;
    nameless->setString("Key", "Command+W");
    category->queueAttributes("Commands", good);
    category->queueAttributes("Commands", nameless);
    stored.queueAttributes("Categories", category);

    GCommandManager target;
    target.registerCommand("Edit", "One", UKeyCode('o', 0, kCommand));
    EXPECT_FALSE(target.restoreAttributes(&stored));
    EXPECT_EQ(keyTexts(target, "Edit", "One"), std::vector<std::string>{"Command+O"});
}

TEST(KeyCommandBinary, WritesBothGroupsAndReadsThemBack) {
    GCommandManager source;
    registerSample(source);
    source.addKeyCommand("Gone", "Unregistered", UKeyCode(0, 42, 0));  // not written
    Bytes expected;
    expected.int32(5)
        .record("Edit", "One", {'o', 0, kCommand})
        .record("File", "Three", {'t', 0, kCommand})
        .record("File", "Three", {0, 40, kShift})
        .record("File", "Three", {'/', 0, kCommand})
        .record("Edit", "Nothing", {0, 0, 0});
    EXPECT_EQ(writeBinary(source), expected.data);

    GCommandManager target;
    target.registerCommand("Edit", "Nothing", UKeyCode(0, 41, 0));
    target.getCommand("Edit", "One");
    target.getCommand("File", "Three");
    ASSERT_TRUE(readBinary(target, expected.data));
    EXPECT_TRUE(keyTexts(target, "Edit", "Nothing").empty());
    EXPECT_EQ(keyTexts(target, "File", "Three"), (std::vector<std::string>{"Command+T", "Shift+F1", "Command+/"}));
}

TEST(KeyCommandBinary, OnlyEmptyRecordsLeaveNoKeys) {
    GCommandManager target;
    target.registerCommand("Edit", "A", UKeyCode('a', 0, kCommand));
    target.registerCommand("Edit", "B", UKeyCode('b', 0, kCommand));
    Bytes bytes;
    bytes.int32(2).record("Edit", "A", {}).record("Edit", "B", {});
    ASSERT_TRUE(readBinary(target, bytes.data));
    EXPECT_EQ(target.getKeyTable().count(), 0);
}

TEST(KeyCommandBinary, DamagedFormsAreRefusedWholeWithOneAlert) {
    Bytes good;
    good.int32(2).record("Edit", "A", {'q', 0, kCommand}).record("Edit", "A", {'w', 0, kCommand});
    Bytes hugeCount;
    hugeCount.int32(0x7FFFFFFF).record("Edit", "A", {'q', 0, kCommand});
    Bytes hugeText;
    hugeText.int32(1).int32(0x7FFFFFFF).data += "Edit";
    Bytes negativeText;
    negativeText.int32(1).int32(-5);
    Bytes unterminated;
    unterminated.int32(1).int32(4).data += "Edit";
    const std::string cases[] = {good.data.substr(0, good.data.size() - 2), hugeCount.data, hugeText.data,
                                 negativeText.data, unterminated.data, std::string("\x01\x00", 2)};
    for (const std::string& bytes : cases) {
        ScriptedAlert alert;
        GCommandManager target;
        target.registerCommand("Edit", "A", UKeyCode('a', 0, kCommand));
        EXPECT_FALSE(readBinary(target, bytes));
        EXPECT_EQ(alert.messages(), std::vector<std::string>{"Could not read keycommands"});
        EXPECT_EQ(keyTexts(target, "Edit", "A"), std::vector<std::string>{"Command+A"});
    }
}

class KeyCommandFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = getenv("XDG_CONFIG_HOME")) previous = old;
        setenv("XDG_CONFIG_HOME", scratch.path().c_str(), 1);
        plat::folders::setSettingsVersion("test");
        folder = scratch / "Lumora/test";
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        plat::folders::setSettingsVersion("");
        if (previous.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", previous.c_str(), 1);
    }
    std::string readFile(const std::string& name) {
        std::ifstream in(folder + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const std::string& name, const std::string& bytes) {
        std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
    }

    ScratchFolder scratch;
    std::string folder;
    std::string previous;
};

TEST_F(KeyCommandFiles, SavedXmlLoadsIntoAnotherManager) {
    GCommandManager source;
    registerSample(source);
    ASSERT_TRUE(source.saveKeyCommandsOnQuit());
    std::string xml = readFile("Key Commands.xml");
    EXPECT_NE(xml.find("<KeyCommands>"), std::string::npos) << xml;
    const std::string threeKeys =
        "<list name=\"Key\" type=\"string\">\r                  <item value=\"Command+T\"/>\r"
        "                  <item value=\"Shift+F1\"/>\r                  <item value=\"Command+/\"/>";
    EXPECT_NE(xml.find(threeKeys), std::string::npos) << xml;
    EXPECT_NE(xml.find("<string name=\"Key\" value=\"Command+O\"/>"), std::string::npos);

    GCommandManager target;
    target.getCommand("File", "Three");
    target.loadKeyCommands();
    EXPECT_EQ(keyTexts(target, "File", "Three"), (std::vector<std::string>{"Command+T", "Shift+F1", "Command+/"}));
}

TEST_F(KeyCommandFiles, LegacyBinaryIsTheFallbackAndIsNeverDeleted) {
    Bytes bytes;
    bytes.int32(1).record("Edit", "A", {'q', 0, kCommand});
    writeFile("Key Commands.bin", bytes.data);
    GCommandManager target;
    target.getCommand("Edit", "A");
    target.loadKeyCommands();
    EXPECT_EQ(keyTexts(target, "Edit", "A"), std::vector<std::string>{"Command+Q"});

    writeFile("Key Commands.bin", bytes.data.substr(0, 9));
    ScriptedAlert alert;
    GCommandManager damaged;
    damaged.getCommand("Edit", "A");
    damaged.loadKeyCommands();
    EXPECT_EQ(alert.messages(), std::vector<std::string>{"Could not read keycommands"});
    EXPECT_EQ(readFile("Key Commands.bin"), bytes.data.substr(0, 9));
}

TEST_F(KeyCommandFiles, ADamagedXmlFileIsNeitherAppliedNorWrittenOver) {
    GCommandManager source;
    source.registerCommand("Edit", "One", UKeyCode('o', 0, kCommand));
    ASSERT_TRUE(source.saveKeyCommands());
    std::string xml = readFile("Key Commands.xml");
    // The command entry loses its name.
    std::string::size_type name = xml.find("One");
    ASSERT_NE(name, std::string::npos);
    std::string::size_type elementStart = xml.rfind('<', name);
    std::string::size_type elementEnd = xml.find('>', name);
    std::string damaged = xml.substr(0, elementStart) + xml.substr(elementEnd + 1);
    writeFile("Key Commands.xml", damaged);

    ScriptedAlert alert;
    GCommandManager target;
    target.registerCommand("Edit", "One", UKeyCode(0, 40, 0));
    target.loadKeyCommands();
    EXPECT_EQ(keyTexts(target, "Edit", "One"), std::vector<std::string>{"F1"});
    EXPECT_EQ(alert.messages(), std::vector<std::string>{"Could not read keycommands"});
    EXPECT_FALSE(target.saveKeyCommandsOnQuit());
    EXPECT_EQ(readFile("Key Commands.xml"), damaged);
}

}  // namespace
