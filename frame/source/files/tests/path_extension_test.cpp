// Extensions, names without them, file types of plain paths, and names in
// the double-byte encodings of the East Asian interfaces.
#include "files/fpath.h"
#include "services/languagesettings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ExtensionCase {
    const char* name;
    bool hasExtension;
    const char* extension;
    const char* withoutExtension;
};

TEST(PathExtension, FoundAfterTheLastDot) {
    const ExtensionCase cases[] = {
        {"archive.tar.gz", true, "gz", "archive.tar"},
        {"take 2.final mix", false, "", "take 2.final mix"},
        {"mix 2.wav", true, "wav", "mix 2"},
        {"noextension", false, "", "noextension"},
        {".profile", true, "profile", ""},
        {"trailing.", true, "", "trailing"},
    };
    for (const ExtensionCase& c : cases) {
        const FPath path(c.name, "/", FPath::kFile);
        Orvanta::String extension("untouched");
        EXPECT_EQ(path.getExtension(extension), c.hasExtension) << c.name;
        EXPECT_STREQ(extension.text(), c.hasExtension ? c.extension : "untouched") << c.name;
        Orvanta::String base;
        EXPECT_TRUE(path.getNameWithoutExtension(base, false));
        EXPECT_STREQ(base.text(), c.withoutExtension) << c.name;
    }
}

TEST(PathExtension, KnownOnlyAcceptsTheTypesOwnExtensionInAnyCase) {
    const FFileType wave("Wave", nullptr, "wav", "wave", nullptr, nullptr);
    FPath take("Take.WAV", "/", FPath::kFile);
    take.setFileType(wave);
    EXPECT_EQ(take.findExtension(true), 5);
    Orvanta::String extension;
    EXPECT_TRUE(take.getExtension(extension));
    EXPECT_STREQ(extension.text(), "WAV");

    FPath unixName("Take.Wave", "/", FPath::kFile);
    unixName.setFileType(wave);
    EXPECT_EQ(unixName.findExtension(true), 5);

    FPath other("Take.aif", "/", FPath::kFile);
    other.setFileType(wave);
    EXPECT_EQ(other.findExtension(true), -1);
    EXPECT_EQ(other.findExtension(false), 5);
    Orvanta::String base;
    other.getNameWithoutExtension(base, true);
    EXPECT_STREQ(base.text(), "Take.aif");
}

TEST(PathFileType, DeterminedFromTheExtension) {
    FPath upper("/a/Take.WAV", FPath::kFile);
    EXPECT_STREQ(upper.getFileType().getDosType().text(), "wav");
    EXPECT_STREQ(upper.getFileTypeAsSet().getUnixType().text(), "wav");

    FPath none("/a/README", FPath::kFile);
    EXPECT_STREQ(none.getFileType().getDosType().text(), "???");

    FPath folder("/a/b", FPath::kFolder);
    EXPECT_STREQ(folder.getFileType().getName().text(), "Directory");
    EXPECT_FALSE(folder.getFileTypeAsSet().isDefined());
}

TEST(PathInterface, CopiesIntoCallerBuffersOnlyWhatFits) {
    FPath* path = new FPath("/music/take.wav", FPath::kFile);
    Orvanta::IPath2* iface = path->getPathInterface();
    char buffer[16];
    EXPECT_EQ(iface->copyFullPath(buffer, sizeof buffer), kResultOk);
    EXPECT_STREQ(buffer, "/music/take.wav");
    char small[15] = "untouched";
    EXPECT_EQ(iface->copyFullPath(small, sizeof small), kResultFalse);
    EXPECT_STREQ(small, "untouched");
    EXPECT_EQ(iface->copyFolder(buffer, sizeof buffer), kResultOk);
    EXPECT_STREQ(buffer, "/music/");
    EXPECT_EQ(iface->copyNameWithoutExtension(buffer, sizeof buffer), kResultOk);
    EXPECT_STREQ(buffer, "take");
    EXPECT_EQ(iface->copyName(nullptr, 100), kResultFalse);
    path->release();
}

TEST(PathInterface, ExtensionOf32CharactersIsRefused) {
    char buffer[64] = "untouched";
    FPath thirtyTwo(("a." + std::string(32, 'x')).c_str(), "/", FPath::kFile);
    EXPECT_EQ(thirtyTwo.getPathInterface()->copyExtension(buffer, sizeof buffer), kResultFalse);
    EXPECT_STREQ(buffer, "untouched");
    FPath thirtyOne(("a." + std::string(31, 'x')).c_str(), "/", FPath::kFile);
    EXPECT_EQ(thirtyOne.getPathInterface()->copyExtension(buffer, sizeof buffer), kResultOk);
    EXPECT_EQ(std::string(buffer), std::string(31, 'x'));
}

TEST(PathInterface, TypesMoveAndCloneThroughTheInterface) {
    FPath* path = new FPath;
    Orvanta::IPath2* iface = nullptr;
    ASSERT_EQ(path->queryInterface(Orvanta::IPath2::iid.toTUID(), reinterpret_cast<void**>(&iface)), kResultOk);
    EXPECT_EQ(path->getRefCount(), 2);
    EXPECT_EQ(iface->setPathText("/a/b", 1), kResultOk);
    int32 type = -1;
    iface->getType(&type);
    EXPECT_EQ(type, 1);
    iface->descend("c.wav", 7);  // unknown types mean a file
    iface->getType(&type);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(iface->ascend(), kResultOk);
    iface->ascend();
    iface->ascend();
    EXPECT_EQ(iface->ascend(), kResultOk);  // at the root: still kResultOk

    Orvanta::IPath2* copy = nullptr;
    EXPECT_EQ(iface->clonePath(&copy), kResultOk);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, iface);
    copy->release();

    FileTypeRecord record = {0x57415645u, "wav", "Wave"};
    iface->setFileTypeRecord(&record);
    FileTypeRecord back = {};
    iface->getFileTypeRecord(&back);
    EXPECT_EQ(back.typeCode, record.typeCode);
    EXPECT_STREQ(back.extension, "wav");
    EXPECT_EQ(iface->makeUnique(), kResultOk);
    iface->release();
    EXPECT_EQ(path->getRefCount(), 1);
    path->release();
}

// A double-byte character whose second byte is '/' or '.' is one character.
class DoubleBytePath : public ::testing::Test {
protected:
    void SetUp() override { LanguageSettings::instance().setLanguage(LanguageSettings::kJapanese); }
    void TearDown() override { LanguageSettings::instance().setLanguage(LanguageSettings::kEnglish); }
};

TEST_F(DoubleBytePath, SecondByteSlashIsNoSeparator) {
    FPath path("c", "/a/\x81/", FPath::kFile);
    EXPECT_TRUE(path.ascend());
    EXPECT_STREQ(path.getFolderString().text(), "/a/");
    EXPECT_STREQ(path.getName().text(), "\x81/");

    FPath folder("", "/a\x81/", FPath::kFolder);
    folder.descend("b", FPath::kFile);
    EXPECT_STREQ(folder.getFolderString().text(), "/a\x81//");
}

TEST_F(DoubleBytePath, SecondByteDotIsNoExtension) {
    const FPath path("x\x81.y", "/", FPath::kFile);
    EXPECT_EQ(path.findExtension(false), -1);
    const FPath real("x\x81.y.wav", "/", FPath::kFile);
    EXPECT_EQ(real.findExtension(false), 5);
}

TEST_F(DoubleBytePath, Utf8TextIsWalkedAsUtf8) {
    // U+3042 is E3 81 82: read as the double-byte encoding, 82 2E would swallow the dot.
    const FPath path("\xE3\x81\x82.wav", "/", FPath::kFile);
    EXPECT_EQ(path.findExtension(false), 4);
}

TEST(PathText, CutsOnlyAtCharacterBoundaries) {
    const Orvanta::String text("ab\xC3\xA9" "cd");
    EXPECT_EQ(FPath::charBoundaryAtOrBefore(text, 3), 2);
    EXPECT_EQ(FPath::charBoundaryAtOrBefore(text, 4), 4);
    EXPECT_EQ(FPath::charBoundaryAtOrBefore(text, 99), 6);
}

}  // namespace
