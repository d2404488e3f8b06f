// Copying a file from one file system to another: blocks, progress, cancel,
// and no cut destination left behind.
#include "files/ffilesystem.h"
#include "files/fpath.h"
#include "services/uprogresshook.h"
#include "services/utranslator.h"
#include "storage/tests/scriptedstream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

std::string keyOf(const FPath* path) {
    Orvanta::String text;
    path->getFullPath(text);
    return text.text();
}

// A source whose reads fail from a given position on.
class FailingSource : public ScriptedStream {
public:
    using ScriptedStream::ScriptedStream;
    int64 readRaw(void* buffer, int64 size) override {
        return int64(readPosition) >= readFailsAfter ? -1 : ScriptedStream::readRaw(buffer, size);
    }
    int64 readFailsAfter = INT64_MAX;
};

// Files in memory; what is written reaches the file when its stream is closed.
class MemoryFileSystem : public FFileSystem {
public:
    FStream* createFile(FPath* path, int32 mode, int32*) override {
        log.push_back("create " + keyOf(path) + " mode " + std::to_string(mode));
        auto* stream = new ScriptedStream;
        stream->writeLimit = writeLimit;
        writers[stream] = keyOf(path);
        return stream;
    }
    FStream* openStream(FPath* path, int32 mode, int32*) override {
        log.push_back("open " + keyOf(path) + " mode " + std::to_string(mode));
        auto* stream = new FailingSource(files[keyOf(path)]);
        stream->readFailsAfter = readFailsAfter;
        return stream;
    }
    bool closeStream(FStream* stream) override {
        auto* scripted = static_cast<ScriptedStream*>(stream);
        if (writers.count(scripted)) files[writers[scripted]] = scripted->output;
        writers.erase(scripted);
        stream->release();
        return true;
    }
    bool deleteFile(FPath* path) override {
        log.push_back("delete " + keyOf(path));
        return files.erase(keyOf(path)) == 1;
    }
    bool fileExists(FPath* path) override { return files.count(keyOf(path)) == 1; }
    int64 getFileSize(FPath* path) override {
        return reportedSize >= 0 ? reportedSize : int64(files[keyOf(path)].size());
    }

    std::map<std::string, std::string> files;
    std::map<ScriptedStream*, std::string> writers;
    std::vector<std::string> log;
    int64 writeLimit = INT64_MAX;
    int64 reportedSize = -1;
    int64 readFailsAfter = INT64_MAX;
};

// Records what a copy tells it; cancels like a user once the value reaches cancelAt.
class RecordingHook : public UProgressHook {
public:
    void start() override {
        UProgressHook::start();
        ++starts;
    }
    void setText(const char* value) override { text = value; }
    void setMinimum(int32 value) override { minimum = value; }
    void setMaximum(int32 value) override { maximum = value; }
    void setValue(int32 value) override {
        current = value;
        values.push_back(value);
        if (cancelAt >= 0 && value >= cancelAt && getCancelFlag()) *getCancelFlag() = true;
    }
    int32 getValue() const override { return current; }

    std::string text;
    int32 minimum = -1;
    int32 maximum = -1;
    int32 current = 0;
    int32 starts = 0;
    int32 cancelAt = -1;
    std::vector<int32> values;
};

class FileSystemCopy : public ::testing::Test {
protected:
    FileSystemCopy() : source("a.wav", "/in/", FPath::kFile), destination("b.wav", "/out/", FPath::kFile) {}

    FPath* copy(UProgressHook* hook, bool overwrite = false) {
        return from.copyFileTo(&source, &to, &destination, hook, overwrite, nullptr);
    }

    MemoryFileSystem from;
    MemoryFileSystem to;
    FPath source;
    FPath destination;
};

// The progress text goes through the translator. A text keeps its first
// translation for the run, so this runs in a process of its own.
TEST_F(FileSystemCopy, TheProgressTextIsTranslated) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    from.files["/in/a.wav"] = "data";
    EXPECT_EXIT(
        {
            UTranslator::instance().addTranslation("Copying File: ", UTranslator::kBuiltInLanguage, "Kopiere: ");
            RecordingHook hook;
            copy(&hook);
            std::exit(hook.text == "Kopiere: a.wav" ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(FileSystemCopy, CopiesInBlocksAndReportsEachOne) {
    const std::string data(150000, 'd');
    from.files["/in/a.wav"] = data;
    RecordingHook hook;
    EXPECT_EQ(copy(&hook), &destination);
    EXPECT_EQ(to.files["/out/b.wav"], data);
    EXPECT_EQ(from.log, (std::vector<std::string>{"open /in/a.wav mode 5"}));
    EXPECT_EQ(to.log, (std::vector<std::string>{"create /out/b.wav mode 2"}));
    EXPECT_EQ(hook.text, "Copying File: a.wav");
    EXPECT_EQ(hook.minimum, 0);
    EXPECT_EQ(hook.maximum, 150000);
    EXPECT_EQ(hook.values, (std::vector<int32>{0, 65536, 131072, 150000}));
    EXPECT_EQ(hook.starts, 1);
    EXPECT_EQ(hook.getNesting(), 0);
    EXPECT_EQ(hook.getCancelFlag(), nullptr);
}

TEST_F(FileSystemCopy, ExistingDestinationFailsBeforeAnythingOpens) {
    from.files["/in/a.wav"] = "new";
    to.files["/out/b.wav"] = "old";
    EXPECT_EQ(copy(nullptr), nullptr);
    EXPECT_TRUE(from.log.empty());
    EXPECT_TRUE(to.log.empty());
    EXPECT_EQ(to.files["/out/b.wav"], "old");

    EXPECT_EQ(copy(nullptr, true), &destination);
    EXPECT_EQ(to.files["/out/b.wav"], "new");
}

TEST_F(FileSystemCopy, MissingSourceFails) {
    EXPECT_EQ(copy(nullptr), nullptr);
    EXPECT_TRUE(to.log.empty());
    EXPECT_EQ(from.copyFileTo(&source, nullptr, &destination, nullptr, false, nullptr), nullptr);
}

TEST_F(FileSystemCopy, EmptySourceCopiesWithoutProgress) {
    from.files["/in/a.wav"] = "";
    RecordingHook hook;
    EXPECT_EQ(copy(&hook), &destination);
    EXPECT_EQ(to.files.count("/out/b.wav"), 1u);
    EXPECT_EQ(hook.starts, 0);
    EXPECT_TRUE(hook.values.empty());
}

TEST_F(FileSystemCopy, ShortWriteRemovesTheCutDestination) {
    from.files["/in/a.wav"] = std::string(100000, 'd');
    to.writeLimit = 70000;
    RecordingHook hook;
    EXPECT_EQ(copy(&hook), nullptr);
    EXPECT_EQ(to.files.count("/out/b.wav"), 0u);
    EXPECT_EQ(to.log.back(), "delete /out/b.wav");
    EXPECT_EQ(hook.getNesting(), 0);
}

TEST_F(FileSystemCopy, FailedReadRemovesTheCutDestination) {
    from.files["/in/a.wav"] = std::string(100000, 'd');
    from.readFailsAfter = 65536;
    EXPECT_EQ(copy(nullptr), nullptr);
    EXPECT_EQ(to.files.count("/out/b.wav"), 0u);
}

TEST_F(FileSystemCopy, UserCancelRemovesTheCutDestination) {
    from.files["/in/a.wav"] = std::string(200000, 'd');
    RecordingHook hook;
    hook.cancelAt = 65536;
    EXPECT_EQ(copy(&hook), nullptr);
    EXPECT_EQ(to.files.count("/out/b.wav"), 0u);
    EXPECT_EQ(hook.values.back(), 65536);
    EXPECT_EQ(hook.getCancelFlag(), nullptr);
}

TEST_F(FileSystemCopy, HooksOwnCancelFlagIsKept) {
    from.files["/in/a.wav"] = std::string(200000, 'd');
    bool userCancelled = false;
    RecordingHook hook;
    hook.setCancelFlag(&userCancelled);
    hook.cancelAt = 131072;
    EXPECT_EQ(copy(&hook), nullptr);
    EXPECT_TRUE(userCancelled);
    EXPECT_EQ(hook.getCancelFlag(), &userCancelled);
}

TEST_F(FileSystemCopy, HugeSizesAreScaledInto31Bits) {
    from.files["/in/a.wav"] = std::string(300, 'd');
    from.reportedSize = 5000000000;
    RecordingHook hook;
    EXPECT_EQ(copy(&hook), &destination);
    EXPECT_EQ(hook.maximum, int32(5000000000 / 3));
    EXPECT_EQ(hook.values.back(), 100);

    RecordingHook scaled;
    scaled.setScale(1000);
    from.files["/in/a.wav"] = std::string(3000, 'd');
    to.files.clear();
    EXPECT_EQ(copy(&scaled), &destination);
    EXPECT_EQ(scaled.maximum, 5000000);
    EXPECT_EQ(scaled.values.back(), 3);

    RecordingHook tooFine;
    tooFine.setScale(2);
    from.reportedSize = 10000000000;
    to.files.clear();
    EXPECT_EQ(copy(&tooFine), &destination);
    EXPECT_EQ(tooFine.maximum, int32(10000000000 / 5));
}

TEST_F(FileSystemCopy, DefaultCopyStaysInOneFileSystemWithoutOverwriting) {
    from.files["/in/a.wav"] = "data";
    EXPECT_EQ(from.copyFile(&source, &destination, nullptr, nullptr), &destination);
    EXPECT_EQ(from.files["/out/b.wav"], "data");
    from.files["/in/a.wav"] = "changed";
    EXPECT_EQ(from.copyFile(&source, &destination, nullptr, nullptr), nullptr);
    EXPECT_EQ(from.files["/out/b.wav"], "data");
}

}  // namespace
