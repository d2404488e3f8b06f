// The Trash, links standing in for aliases, showing items in the file
// manager and starting other applications; no program is really started.
#include "base/fmessenger.h"
#include "base/cmowned.h"
#include "files/fnapplicationpath.h"
#include "files/fnfilesystem.h"
#include "files/fnmonitor.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"
#include "platform/files/desktop.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <stdlib.h>
#include <sys/stat.h>

namespace {

FNFileSystem& disk() {
    return *FNFileSystem::instance();
}

std::string fullPath(const FPath* path) {
    FString text;
    path->getFullPath(text);
    return text.text();
}

class RecordingSpawner final : public plat::files::Spawner {
public:
    std::optional<int> run(const std::vector<std::string>& argv) override {
        ran.push_back(argv);
        return 0;
    }
    std::optional<int> launch(const std::vector<std::string>& argv) override {
        launched.push_back(argv);
        return nextPid++;
    }
    bool isRunning(int pid) override { return pid == runningPid; }

    std::vector<std::vector<std::string>> ran, launched;
    int nextPid = 500;
    int runningPid = -1;
};

class DesktopService : public ::testing::Test {
protected:
    void SetUp() override {
        plat::files::setSpawner(&spawner);
        const char* old = getenv("XDG_DATA_HOME");
        hadDataHome = old != nullptr;
        if (old) oldDataHome = old;
        setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
    }
    void TearDown() override {
        plat::files::setSpawner(nullptr);
        if (hadDataHome)
            setenv("XDG_DATA_HOME", oldDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

    ScratchFolder temp;
    RecordingSpawner spawner;
    bool hadDataHome = false;
    std::string oldDataHome;
};

class RemovalListener : public IFileSystemListener {
public:
    void onFileSystemChange(FileSystemChange* change) override { kinds.push_back(change->getKind()); }
    std::vector<int32> kinds;
};

TEST_F(DesktopService, TrashingMovesTheItemAndReportsItRemoved) {
    FNPath root("/", FPath::kFolder);
    RemovalListener listener;
    FMessenger::instance()->dispatchPostedMessages();
    FNMonitor::instance()->addWatch(&listener, &root);
    FNPath file(temp.write("old take.wav", "x").c_str(), FPath::kFile);
    ASSERT_TRUE(disk().moveToTrash(&file));
    EXPECT_FALSE(std::filesystem::exists(temp / "old take.wav"));
    EXPECT_TRUE(std::filesystem::exists(temp / "data/Trash/files/old take.wav"));
    FMessenger::instance()->dispatchPostedMessages();
    EXPECT_EQ(listener.kinds, std::vector<int32>{FNFileSystem::kPathRemoved});
    EXPECT_FALSE(disk().moveToTrash(&file));
}

TEST_F(DesktopService, AliasesAreLinks) {
    FNPath target(temp.write("target.wav").c_str(), FPath::kFile);
    FNPath link((temp / "link.wav").c_str(), FPath::kFile);
    std::filesystem::create_symlink(temp / "target.wav", temp / "link.wav");
    EXPECT_TRUE(canMakeAlias(nullptr, &target));
    EXPECT_FALSE(canMakeAlias(nullptr, CmOwned<FNPath>(new FNPath((temp / "none").c_str(), FPath::kFile)).get()));
    EXPECT_TRUE(resolveAliasFile(&link));
    EXPECT_EQ(fullPath(&link), temp / "target.wav");
    EXPECT_FALSE(resolveAliasFile(&target)) << "no alias";
}

TEST_F(DesktopService, RevealShowsOnlyExistingItems) {
    FNPath file(temp.write("shown.wav").c_str(), FPath::kFile);
    EXPECT_TRUE(revealInFinder(&file));
    ASSERT_EQ(spawner.ran.size(), 1u);
    EXPECT_NE(spawner.ran[0][spawner.ran[0].size() - 2].find(plat::files::fileUri(temp / "shown.wav")),
              std::string::npos);
    FNPath missing((temp / "missing.wav").c_str(), FPath::kFile);
    EXPECT_FALSE(revealInFinder(&missing));
    EXPECT_EQ(spawner.ran.size(), 1u);
}

TEST_F(DesktopService, AnApplicationIsStartedOnceWhileItRuns) {
    const std::string program = temp.write("tool", "");
    ASSERT_EQ(chmod(program.c_str(), 0755), 0);
    FNApplicationPath application(FNPath(program.c_str(), FPath::kFile));
    EXPECT_EQ(application.activateOrLaunch(), 0);
    EXPECT_EQ(application.getProcessId(), 500);
    spawner.runningPid = 500;
    EXPECT_EQ(application.activateOrLaunch(), EALREADY);
    spawner.runningPid = -1;
    EXPECT_EQ(application.activateOrLaunch(), 0);
    EXPECT_EQ(spawner.launched.size(), 2u);

    FNApplicationPath missing(FNPath((temp / "missing").c_str(), FPath::kFile));
    EXPECT_EQ(missing.activateOrLaunch(), ENOENT);
    EXPECT_EQ(FNApplicationPath(application).getProcessId(), 0) << "a copy names the program, not its process";
}

}  // namespace
