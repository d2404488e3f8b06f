// Exporting an object into a file: the given path or the one the user
// chooses, and a failed export that leaves no cut file behind.
#include "services/ufilefilter.h"

#include "base/cmowned.h"
#include "base/cmstring.h"
#include "files/fnpath.h"
#include "files/ufileselector.h"
#include "platform/testkit/scratchfolder.h"
#include "platform/testkit/scriptedalert.h"
#include "services/utextfilter.h"
#include "storage/fstream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

namespace {

// Answers the save dialog with a file of the scratch folder, or cancels.
class ScriptedSaveDialog : public IFileSelectorPresenter {
public:
    ScriptedSaveDialog() : previous(UFileSelector::setPresenter(this)) {}
    ScriptedSaveDialog(const ScriptedSaveDialog&) = delete;
    ScriptedSaveDialog& operator=(const ScriptedSaveDialog&) = delete;
    ~ScriptedSaveDialog() override { UFileSelector::setPresenter(previous); }

    int32 present(UFileSelector& selector) override {
        ++shown;
        kind = selector.getKind();
        title = selector.getTitle();
        if (answer.empty()) return 0;
        CmOwned<FNPath> chosen(new FNPath(answer.c_str(), FPath::kFile));
        selector.addChosen(chosen.get());
        return 1;
    }

    std::string answer;
    int shown = 0;
    int32 kind = -1;
    std::string title;

private:
    IFileSelectorPresenter* previous;
};

// Writes part of the text, then fails in the way asked.
class BrokenTextFilter : public UTextFilter {
public:
    explicit BrokenTextFilter(bool throws) : throws(throws) {}
    bool exportTo(CmObject*) override {
        getStream()->writeString("cut", false);
        if (throws) throw std::runtime_error("disk gone");
        return false;
    }
    bool throws;
};

class ExportToFile : public ::testing::Test {
protected:
    CmOwned<FNPath> pathOf(const std::string& name) {
        return CmOwned<FNPath>(new FNPath((scratch / name).c_str(), FPath::kFile));
    }
    size_t filesInScratch() { return size_t(std::distance(std::filesystem::directory_iterator(scratch.path()), {})); }

    ScratchFolder scratch;
    ScriptedAlert alerts{1};
    ScriptedSaveDialog dialog;
    CmString text{"hello"};
};

TEST_F(ExportToFile, WritesIntoTheGivenFile) {
    UTextFilter filter;
    CmOwned<FNPath> path = pathOf("note.txt");
    EXPECT_TRUE(filter.exportToFile(&text, path.get()));
    EXPECT_EQ(ScratchFolder::contents(scratch / "note.txt"), "hello");
    EXPECT_EQ(filesInScratch(), 1u);
    EXPECT_EQ(path->getRefCount(), 1);
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_TRUE(alerts.asked.empty());
}

TEST_F(ExportToFile, AsksForTheFileWhenNoneIsGiven) {
    UTextFilter filter;
    dialog.answer = scratch / "chosen.txt";
    EXPECT_TRUE(filter.exportToFile(&text, nullptr));
    EXPECT_EQ(dialog.kind, UFileSelector::kSaveFile);
    EXPECT_EQ(dialog.title, "Export Text File");
    EXPECT_EQ(ScratchFolder::contents(scratch / "chosen.txt"), "hello");

    dialog.answer.clear();  // the user cancels
    EXPECT_FALSE(filter.exportToFile(&text, nullptr));
    EXPECT_EQ(filesInScratch(), 1u);
}

TEST_F(ExportToFile, AFailedExportKeepsTheOldFileAndTellsTheUser) {
    for (bool throws : {false, true}) {
        scratch.write("song.txt", "older text");
        BrokenTextFilter filter(throws);
        CmOwned<FNPath> path = pathOf("song.txt");
        EXPECT_FALSE(filter.exportToFile(&text, path.get()));
        EXPECT_EQ(ScratchFolder::contents(scratch / "song.txt"), "older text");
        EXPECT_EQ(filesInScratch(), 1u);
        ASSERT_EQ(alerts.asked.size(), 1u);
        EXPECT_EQ(alerts.asked[0].message, "Could not export song.txt");
        EXPECT_EQ(alerts.asked[0].kind, ScriptedAlert::Kind::information);
        alerts.asked.clear();
    }
}

TEST_F(ExportToFile, FiltersThatCannotExportAskNothing) {
    UFileFilter filter;
    EXPECT_FALSE(filter.exportToFile(&text, nullptr));
    EXPECT_EQ(dialog.shown, 0);
    EXPECT_TRUE(alerts.asked.empty());
}

}  // namespace
