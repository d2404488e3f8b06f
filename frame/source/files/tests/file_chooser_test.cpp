// The file choosers through a scripted file dialog, and the folder
// remembered per file type.
#include "base/cmlinkedlist.h"
#include "base/cmowned.h"
#include "files/ffiletype.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"
#include "files/ufileselector.h"
#include "services/fdefaultpool.h"
#include "services/finitializer.h"
#include "services/tests/settingshome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

FNFileSystem& disk() {
    return *FNFileSystem::instance();
}

std::string fullPath(const FPath* path) {
    if (!path) return "(none)";
    FString text;
    path->getFullPath(text);
    return text.text();
}

// Answers each dialog with the next scripted choice and records what it was asked.
class ScriptedSelector : public IFileSelectorPresenter {
public:
    struct Request {
        int32 kind;
        std::string title, start;
        int32 typeIndex;
        int32 word;
    };
    int32 present(UFileSelector& selector) override {
        requests.push_back({selector.getKind(), selector.getTitle(), fullPath(selector.getStart()), selector.typeIndex,
                            selector.getWord()});
        for (const std::string& item : answer)
            selector.addChosen(CmOwned<FNPath>(new FNPath(item.c_str(), answerKind)).get());
        selector.typeIndex = chosenType;
        return int32(answer.size());
    }
    std::vector<Request> requests;
    std::vector<std::string> answer;
    uint16 answerKind = FPath::kFile;
    int32 chosenType = 0;
};

class FileChooser : public ::testing::Test {
protected:
    void SetUp() override { previous = UFileSelector::setPresenter(&script); }
    void TearDown() override { UFileSelector::setPresenter(previous); }

    ScratchFolder temp;
    ScriptedSelector script;
    IFileSelectorPresenter* previous = nullptr;
    FFileType wave{"Wave", nullptr, "wav", nullptr, nullptr, nullptr};
    FFileType aiff{"AIFF", nullptr, "aif", nullptr, nullptr, nullptr};
};

TEST_F(FileChooser, TheChosenFilesFolderIsRememberedForItsType) {
    script.answer = {temp / "takes/one.wav"};
    CmOwned<FPath> chosen(disk().chooseFileToOpen("Open", &wave, nullptr, nullptr, 0));
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(fullPath(chosen.get()), temp / "takes/one.wav");

    CmLinkedList types;
    types.add(&wave);
    FPath* remembered = nullptr;
    FString key;
    ASSERT_TRUE(disk().defaultPathForType(remembered, key, &types, 0));
    EXPECT_STREQ(key.text(), "Default Path for \".wav\" Files");
    ASSERT_NE(remembered, nullptr);
    EXPECT_EQ(fullPath(remembered), temp / "takes");

    script.answer = {temp / "other/two.wav"};
    CmOwned<FPath> second(disk().chooseFileToOpen("Open", &wave, nullptr, nullptr, 0));
    EXPECT_EQ(script.requests.back().start, temp / "takes") << "the dialog starts in the remembered folder";
    // Kept with the defaults, so that it outlives the run.
    EXPECT_EQ(std::string(FDefaultPool::instance().getString("Default Paths", "Default Path for \".wav\" Files")),
              temp / "other");
}

TEST_F(FileChooser, SeveralFilesAreAllReturnedAndTheFirstFolderRemembered) {
    CmLinkedList types;
    types.add(&wave);
    types.add(&aiff);
    CmLinkedList results;
    script.answer = {temp / "many/a.aif", temp / "elsewhere/b.aif"};
    script.chosenType = 1;
    EXPECT_EQ(disk().chooseFilesToOpen("Open", &results, &types, 1, nullptr, nullptr, 0, 7), 2);
    EXPECT_EQ(script.requests.back().kind, UFileSelector::kOpenFiles);
    EXPECT_EQ(script.requests.back().word, 7);
    EXPECT_EQ(FNFileSystem::getLastChosenTypeIndex(), 1);
    EXPECT_EQ(results.getOwnership(), CmContainer::kRetained);
    ASSERT_EQ(results.size(), 2);
    EXPECT_EQ(fullPath(static_cast<FPath*>(results.at(1))), temp / "elsewhere/b.aif");
    FPath* remembered = nullptr;
    FString key;
    disk().defaultPathForType(remembered, key, &types, 1);
    EXPECT_EQ(fullPath(remembered), temp / "many");
    EXPECT_EQ(types.getOwnership(), CmContainer::kPointed);
}

TEST_F(FileChooser, CancellingReturnsNothingAndRemembersNothing) {
    FFileType unusual{"Unusual", nullptr, "unu", nullptr, nullptr, nullptr};
    FNPath start((temp / "start/x.unu").c_str(), FPath::kFile);
    EXPECT_EQ(disk().chooseFileToSave("Save", &unusual, &start, nullptr, 0, 0), nullptr);
    EXPECT_EQ(script.requests.back().kind, UFileSelector::kSaveFile);
    EXPECT_EQ(fullPath(&start), temp / "start/x.unu");
    CmLinkedList types;
    types.add(&unusual);
    FPath* remembered = nullptr;
    FString key;
    EXPECT_TRUE(disk().defaultPathForType(remembered, key, &types, 0));
    EXPECT_EQ(remembered, nullptr);
    EXPECT_FALSE(disk().defaultPathForType(remembered, key, &types, 5));
}

TEST_F(FileChooser, WithoutADialogEveryChoiceIsCancelled) {
    UFileSelector::setPresenter(nullptr);
    EXPECT_EQ(disk().chooseFileToOpen("Open", &wave, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(disk().chooseFolder("Folder", nullptr), nullptr);
}

TEST_F(FileChooser, AChosenFolderMustExistOrBeMade) {
    script.answerKind = FPath::kFolder;
    script.answer = {temp / "made/here"};
    FNPath start(temp.path().c_str(), FPath::kFolder);
    CmOwned<FPath> made(disk().chooseFolder("Folder", &start));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(std::filesystem::is_directory(temp / "made/here"));
    EXPECT_EQ(fullPath(&start), temp / "made/here");
    EXPECT_EQ(script.requests.back().kind, UFileSelector::kFolder);

    script.answer = {temp / "absent"};
    EXPECT_EQ(disk().chooseExistingFolder("Folder", &start), nullptr);
    EXPECT_FALSE(std::filesystem::exists(temp / "absent"));
    EXPECT_EQ(fullPath(&start), temp / "made/here");
    script.answer = {temp / "made"};
    CmOwned<FPath> existing(disk().chooseExistingFolder("Folder", &start));
    ASSERT_NE(existing, nullptr);
    EXPECT_EQ(script.requests.back().kind, UFileSelector::kExistingFolder);
}

// The shared last-used folder is written when the defaults are saved and
// read when they are loaded again. The hooks stay for the run, so this runs
// in a process of its own.
TEST_F(FileChooser, TheLastFolderIsKeptWithTheDefaults) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SettingsHome home;
            FInitializer::runAll();
            FDefaultPool& pool = FDefaultPool::instance();
            pool.restoreAutoSavers();
            script.answerKind = FPath::kFolder;
            script.answer = {temp / "kept"};
            CmOwned<FPath> kept(disk().chooseFolder("Folder", nullptr));
            const bool saved = kept && pool.save(true);
            const char* stored = pool.getString("Default Paths", "Global Default");
            const bool written = stored && stored == temp / "kept";

            // Another choice, not saved, then the defaults as the next run finds them.
            script.answer = {temp / "forgotten"};
            CmOwned<FPath> forgotten(disk().chooseFolder("Folder", nullptr));
            const bool loaded = pool.load() && pool.restoreAutoSavers();
            script.answer = {};
            disk().chooseFolder("Folder", nullptr);
            const bool restored = script.requests.back().start == temp / "kept";
            std::exit(saved && written && loaded && restored ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
