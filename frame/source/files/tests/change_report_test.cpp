// Changes the program makes reach the monitor's listeners on the main thread.
#include "base/cmowned.h"
#include "base/fmessenger.h"
#include "files/fnfilesystem.h"
#include "files/fnmonitor.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"
#include "services/fdefaultpool.h"
#include "services/tests/settingshome.h"
#include "storage/fstream.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

FNFileSystem& disk() {
    return *FNFileSystem::instance();
}
FNMonitor& monitor() {
    return *FNMonitor::instance();
}

std::string fullPath(const FPath* path) {
    if (!path) return "(none)";
    FString text;
    path->getFullPath(text);
    return text.text();
}

class RecordingListener : public IFileSystemListener {
public:
    void onFileSystemChange(FileSystemChange* change) override {
        seen.push_back(std::to_string(change->getKind()) + " " + fullPath(change->getPath()) +
                       (change->getOldPath() ? " from " + fullPath(change->getOldPath()) : ""));
    }
    std::vector<std::string> seen;
};

void deliverPosted() {
    FMessenger::instance()->dispatchPostedMessages();
}

class ChangeReport : public ::testing::Test {
protected:
    void SetUp() override {
        deliverPosted();
        monitor().addWatch(&listener, &root);
    }
    void TearDown() override { monitor().removeWatch(&listener, nullptr); }

    ScratchFolder temp;
    FNPath root{"/", FPath::kFolder};
    RecordingListener listener;
};

TEST_F(ChangeReport, WritingRemovingAndRenamingAreReportedInOrder) {
    FNPath file((temp / "take.wav").c_str(), FPath::kFile);
    FStream* stream = disk().createFile(&file, FFileSystem::kModeWrite, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(disk().closeStream(stream));
    ASSERT_TRUE(disk().rename(&file, "mix.wav"));
    ASSERT_TRUE(disk().deleteFile(&file));
    EXPECT_TRUE(listener.seen.empty()) << "told before the main loop ran";
    deliverPosted();
    EXPECT_EQ(listener.seen,
              (std::vector<std::string>{"1 " + temp / "take.wav", "4 " + temp / "mix.wav from " + temp / "take.wav",
                                        "2 " + temp / "mix.wav"}));
}

TEST_F(ChangeReport, AListenerWatchingTheRootTwiceIsToldOnce) {
    CmOwned<FNPath> again(new FNPath("/", FPath::kFolder));
    monitor().addWatch(&listener, again.get());
    FNPath folder((temp / "new").c_str(), FPath::kFolder);
    ASSERT_TRUE(disk().createFolder(&folder));
    deliverPosted();
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"1 " + temp / "new"}));
}

TEST_F(ChangeReport, AListenerWatchingOnlyAFolderHearsNothing) {
    FNPath folder(temp.path().c_str(), FPath::kFolder);
    RecordingListener folderListener;
    monitor().addWatch(&folderListener, &folder);
    disk().notifyChange(FNFileSystem::kPathChanged, &folder, nullptr);
    deliverPosted();
    EXPECT_TRUE(folderListener.seen.empty());
    EXPECT_EQ(listener.seen.size(), 1u);
}

TEST_F(ChangeReport, ExcludedPathsReachNobody) {
    monitor().addExcludePattern("*.tmp");
    monitor().addExcludePattern("*.TMP");
    FNPath excluded((temp / "cache.tmp").c_str(), FPath::kFile);
    FNPath kept((temp / "cache.wav").c_str(), FPath::kFile);
    disk().notifyChange(FNFileSystem::kPathChanged, &excluded, nullptr);
    disk().notifyChange(FNFileSystem::kPathChanged, &kept, nullptr);
    deliverPosted();
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"1 " + temp / "cache.wav"}));
}

TEST_F(ChangeReport, ReadingReportsNothing) {
    const std::string text = temp.write("read.wav", "abc");
    FNPath file(text.c_str(), FPath::kFile);
    FStream* stream = disk().openStream(&file, FFileSystem::kModeRead, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(disk().closeStream(stream));
    deliverPosted();
    EXPECT_TRUE(listener.seen.empty());
}

TEST_F(ChangeReport, RemovingAllWatchesForgetsTheListener) {
    const int32 listeners = monitor().countListeners();
    EXPECT_TRUE(monitor().removeWatch(&listener, nullptr));
    EXPECT_EQ(monitor().countListeners(), listeners - 1);
    EXPECT_FALSE(monitor().removeWatch(&listener, nullptr));
    disk().notifyChange(FNFileSystem::kPathChanged, &root, nullptr);
    deliverPosted();
    EXPECT_TRUE(listener.seen.empty());
}

TEST_F(ChangeReport, AListenerThatGoesAwayIsForgotten) {
    const int32 listeners = monitor().countListeners();
    {
        RecordingListener shortLived;
        monitor().addWatch(&shortLived, &root);
        EXPECT_EQ(monitor().countListeners(), listeners + 1);
    }
    EXPECT_EQ(monitor().countListeners(), listeners);
    disk().notifyChange(FNFileSystem::kPathChanged, &root, nullptr);
    deliverPosted();
    EXPECT_EQ(listener.seen.size(), 1u);
}

TEST_F(ChangeReport, ChangesFromOtherThreadsArriveOnTheMainLoop) {
    std::thread worker([&] {
        FNPath file((temp / "worker.wav").c_str(), FPath::kFile);
        FStream* stream = disk().createFile(&file, FFileSystem::kModeWrite, nullptr);
        if (stream) disk().closeStream(stream);
    });
    worker.join();
    deliverPosted();
    EXPECT_EQ(listener.seen, (std::vector<std::string>{"1 " + temp / "worker.wav"}));
}

// Shutting down is for good, so it runs in a child process of its own.
bool filesWorkSilentlyAfterShutDown() {
    ScratchFolder temp;
    deliverPosted();
    FNMonitor::shutDown();
    FNPath file((temp / "late.wav").c_str(), FPath::kFile);
    FStream* stream = disk().createFile(&file, FFileSystem::kModeWrite, nullptr);
    const bool written = stream && disk().closeStream(stream) && disk().deleteFile(&file);
    return written && FNMonitor::instance() == nullptr && !FMessenger::instance()->hasPendingMessages(nullptr);
}

TEST(ChangeReportDeathTest, AfterShutDownFilesStillWorkAndNothingIsReported) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(filesWorkSilentlyAfterShutDown() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// Saving the defaults with their hooks, as the program does at the end of
// the run, shuts the monitor down.
bool savingTheDefaultsShutsTheMonitorDown() {
    SettingsHome home;
    FDefaultPool pool;
    pool.restoreAutoSavers();
    const bool madeBefore = FNMonitor::instance() != nullptr;
    return madeBefore && pool.save(true) && FNMonitor::instance() == nullptr;
}

TEST(ChangeReportDeathTest, SavingTheDefaultsShutsTheMonitorDown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(savingTheDefaultsShutsTheMonitorDown() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

}  // namespace
