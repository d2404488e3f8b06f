// Native paths that make their names unique in a real folder.
#include "files/fnpath.h"
#include "files/tests/tempfolder.h"
#include "services/utranslator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct UniqueCase {
    std::vector<std::string> files;
    const char* name;
    const char* unique;
};

TEST(NativePathUniqueName, FilesGetTheNextFreeNumber) {
    const UniqueCase cases[] = {
        {{}, "Take.wav", "Take.wav"},
        {{"Take.wav"}, "Take.wav", "Take-01.wav"},
        {{"Take-07.wav"}, "Take-07.wav", "Take-08.wav"},
        {{"Take.wav", "Take-01.wav", "Take-12.wav"}, "Take.wav", "Take-13.wav"},
        {{"Take.wav", "Take-01.wav", "Take-02.wav"}, "Take.wav", "Take-03.wav"},
        {{"Notes"}, "Notes", "Notes-01"},
        {{".profile"}, ".profile", "file-01.profile"},
        {{"Take 1.final mix"}, "Take 1.final mix", "Take 1.final mix-01"},
        {{"Take-99.wav"}, "Take-99.wav", "Take-100.wav"},
    };
    for (const UniqueCase& c : cases) {
        TempFolder temp;
        for (const std::string& file : c.files) temp.makeFile(file);
        FNPath path((temp / c.name).c_str(), FPath::kFile);
        EXPECT_TRUE(path.makeUnique());
        EXPECT_STREQ(path.getName().text(), c.unique) << c.name;
    }
}

// An empty name becomes the translated "Untitled". A text keeps its first
// translation for the run, so this runs in a process of its own.
TEST(NativePathUniqueName, AnEmptyNameTakesTheTranslatedUntitled) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder temp;
    EXPECT_EXIT(
        {
            UTranslator::instance().addTranslation("Untitled", UTranslator::kBuiltInLanguage, "Sans titre");
            FNPath unnamed(FPath::kFolder);
            unnamed.setNativePath((temp.path() + "/x").c_str());
            unnamed.setName("");
            std::exit(unnamed.makeUnique() && std::strcmp(unnamed.getName().text(), "Sans titre") == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(NativePathUniqueName, FoldersAndEmptyNames) {
    TempFolder temp;
    temp.makeFolder("Untitled");
    FNPath folder((temp / "Untitled").c_str(), FPath::kFolder);
    EXPECT_TRUE(folder.makeUnique());
    EXPECT_STREQ(folder.getName().text(), "Untitled-01");

    FNPath unnamed(FPath::kFolder);
    unnamed.setNativePath((temp.path() + "/x").c_str());
    unnamed.setName("");
    EXPECT_TRUE(unnamed.makeUnique());
    EXPECT_STREQ(unnamed.getName().text(), "Untitled-01");
}

TEST(NativePathUniqueName, LongNamesStayWithinTheNameLimit) {
    TempFolder temp;
    const std::string base = std::string(FNPath::kMaxName - 8, 'a') + "\xC3\xA9";
    temp.makeFile(base + ".wav");
    FNPath path((temp / (base + ".wav")).c_str(), FPath::kFile);
    EXPECT_TRUE(path.makeUnique());
    // Cut before the two-byte letter rather than through it.
    const std::string name = path.getName().text();
    EXPECT_EQ(name, std::string(FNPath::kMaxName - 8, 'a') + "-01.wav");
    EXPECT_TRUE(std::ofstream(temp / name).is_open());
}

}  // namespace
