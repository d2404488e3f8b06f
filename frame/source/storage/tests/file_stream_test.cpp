// File streams over stdio and over descriptors: direction changes, sizes,
// seeking, errors and the progress hook.
#include "base/classregistry.h"
#include "files/fnfilesystem.h"
#include "files/fnpath.h"
#include "files/tests/tempfolder.h"
#include "services/uprogresshook.h"
#include "storage/ffilestream.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

class CountingHook : public UProgressHook {
public:
    void setText(const char*) override {}
    void setMinimum(int32) override {}
    void setMaximum(int32) override {}
    void setValue(int32 newValue) override { value = newValue; }
    int32 getValue() const override { return value; }
    int32 value = 0;
};

// One case per kind of access.
class FileStreamAccess : public ::testing::TestWithParam<int32> {
protected:
    FFileStream* open(const std::string& name, int32 mode, bool create = false) {
        FNPath* path = new FNPath((temp / name).c_str(), FPath::kFile);
        auto* stream = new FFileStream(mode | GetParam());
        const bool opened = stream->open(path, create, nullptr);
        path->release();
        EXPECT_TRUE(opened) << name;
        return stream;
    }

    TempFolder temp;
};

INSTANTIATE_TEST_SUITE_P(BufferedAndDescriptor, FileStreamAccess,
                         ::testing::Values(0, FFileSystem::kModeUnbuffered),
                         [](const auto& info) { return info.param ? "Descriptor" : "Buffered"; });

TEST_P(FileStreamAccess, ReadAfterWriteStartsBehindTheWrittenBytes) {
    temp.makeFile("take.raw", "0123456789");
    FFileStream* stream = open("take.raw", FFileSystem::kModeReadWrite);
    EXPECT_EQ(stream->writeRaw("AB", 2), 2);
    char buffer[4] = {};
    EXPECT_EQ(stream->readRaw(buffer, 3), 3);
    EXPECT_STREQ(buffer, "234");
    EXPECT_EQ(stream->writeRaw("x", 1), 1);
    stream->release();
    EXPECT_EQ(TempFolder::contents(temp / "take.raw"), "AB234x6789");
}

TEST_P(FileStreamAccess, SizeKeepsThePosition) {
    temp.makeFile("big.raw", std::string(1000, 'b'));
    FFileStream* stream = open("big.raw", FFileSystem::kModeRead);
    EXPECT_EQ(stream->seek(100, FStream::kSeekSet), 100);
    EXPECT_EQ(stream->getSize(), 1000);
    EXPECT_EQ(stream->tell(), 100);
    EXPECT_FALSE(stream->isAtEnd());
    stream->release();
}

TEST_P(FileStreamAccess, UnknownSeekModeDoesNotMove) {
    temp.makeFile("a.raw", "abcdef");
    FFileStream* stream = open("a.raw", FFileSystem::kModeRead);
    EXPECT_EQ(stream->seek(2, FStream::kSeekSet), 2);
    EXPECT_EQ(stream->seek(1, 3), -1);
    EXPECT_EQ(stream->seek(1, -1), -1);
    EXPECT_EQ(stream->tell(), 2);
    EXPECT_EQ(stream->seek(-1, FStream::kSeekEnd), 5);
    EXPECT_EQ(stream->seek(-2, FStream::kSeekCurrent), 3);
    stream->release();
}

TEST_P(FileStreamAccess, ReachesTheEnd) {
    temp.makeFile("a.raw", "abc");
    FFileStream* stream = open("a.raw", FFileSystem::kModeRead);
    char buffer[8];
    EXPECT_EQ(stream->readRaw(buffer, sizeof buffer), 3);
    EXPECT_EQ(stream->readRaw(buffer, sizeof buffer), 0);
    EXPECT_TRUE(stream->isAtEnd());
    stream->rewind();
    EXPECT_EQ(stream->tell(), 0);
    EXPECT_EQ(stream->readRaw(buffer, 0), 0);
    stream->release();
}

TEST_P(FileStreamAccess, CreatedFilesStartEmpty) {
    temp.makeFile("old.raw", "a much longer old content");
    FFileStream* stream = open("old.raw", FFileSystem::kModeWrite, true);
    EXPECT_EQ(stream->writeRaw("new", 3), 3);
    EXPECT_TRUE(stream->close());
    stream->release();
    EXPECT_EQ(TempFolder::contents(temp / "old.raw"), "new");
}

TEST_P(FileStreamAccess, TruncateCutsTheFile) {
    temp.makeFile("a.raw", "abcdef");
    FFileStream* stream = open("a.raw", FFileSystem::kModeReadWrite);
    EXPECT_TRUE(stream->truncate(2));
    EXPECT_EQ(stream->getSize(), 2);
    stream->release();
    EXPECT_EQ(TempFolder::contents(temp / "a.raw"), "ab");
}

TEST_P(FileStreamAccess, HookRunsAheadAndCancels) {
    temp.makeFile("a.raw", std::string(100, 'a'));
    FFileStream* stream = open("a.raw", FFileSystem::kModeReadWrite);
    CountingHook hook;
    EXPECT_EQ(stream->setProgressHook(&hook), stream);
    char buffer[512];
    EXPECT_EQ(stream->readRaw(buffer, 512), 100);
    EXPECT_EQ(hook.value, 512);
    EXPECT_EQ(stream->seek(10, FStream::kSeekSet), 10);
    EXPECT_EQ(hook.value, 10);
    stream->seek(5, FStream::kSeekCurrent);
    EXPECT_EQ(hook.value, 15);
    stream->seek(0, FStream::kSeekEnd);
    EXPECT_EQ(hook.value, 15);
    stream->rewind();
    EXPECT_EQ(hook.value, 0);

    bool cancelled = true;
    hook.setCancelFlag(&cancelled);
    EXPECT_EQ(stream->readRaw(buffer, 10), -1);
    EXPECT_EQ(stream->writeRaw("x", 1), -1);
    EXPECT_EQ(hook.value, 0);
    EXPECT_EQ(stream->tell(), 0);
    stream->release();
    EXPECT_EQ(TempFolder::contents(temp / "a.raw"), std::string(100, 'a'));
}

TEST(FileStream, BufferedErrorsKeepTheSystemsErrorNumber) {
    TempFolder temp;
    temp.makeFile("a.raw", "abc");
    FNPath path((temp / "a.raw").c_str(), FPath::kFile);
    FFileStream stream(FFileSystem::kModeRead);
    ASSERT_TRUE(stream.open(&path, false, nullptr));
    EXPECT_EQ(stream.getError(true), 0);
    EXPECT_EQ(stream.writeRaw("x", 1), 0);
    EXPECT_EQ(stream.getError(true), EBADF);
    EXPECT_EQ(stream.getError(false), -2000);
}

TEST(FileStream, KeepsItsPathAndTakesItsType) {
    TempFolder temp;
    FNPath* path = new FNPath((temp / "a.wav").c_str(), FPath::kFile);
    path->setFileType(FFileType("Wave", nullptr, "wav", nullptr, nullptr, nullptr));
    auto* stream = new FFileStream(FFileSystem::kModeWrite);
    int32 error = 0;
    ASSERT_TRUE(stream->open(path, true, &error));
    EXPECT_FALSE(stream->open(path, true, &error));
    EXPECT_EQ(path->getRefCount(), 2);
    EXPECT_EQ(stream->getPath(), path);
    EXPECT_STREQ(stream->getFileType().getDosType().text(), "wav");
    EXPECT_TRUE(stream->isWritable());
    stream->release();
    EXPECT_EQ(path->getRefCount(), 1);
    path->release();
}

TEST(FileStream, OpenFailuresGiveTheErrorNumber) {
    TempFolder temp;
    FNPath path((temp / "missing/a.raw").c_str(), FPath::kFile);
    FFileStream stream(FFileSystem::kModeRead);
    int32 error = 0;
    EXPECT_FALSE(stream.open(&path, false, &error));
    EXPECT_EQ(error, ENOENT);
    EXPECT_FALSE(stream.isOpen());
    EXPECT_EQ(stream.getPath(), nullptr);
}

TEST(FileStream, ClosedStreamsMoveNothing) {
    CmObject* made = FClassRegistry::instance().createObject("FFileStream");
    ASSERT_NE(made, nullptr);
    auto* stream = static_cast<FFileStream*>(made);
    char buffer[4];
    EXPECT_FALSE(stream->isOpen());
    EXPECT_TRUE(stream->isAtEnd());
    EXPECT_EQ(stream->readRaw(buffer, 4), 0);
    EXPECT_EQ(stream->writeRaw(buffer, 4), 0);
    EXPECT_EQ(stream->seek(0, FStream::kSeekSet), -1);
    EXPECT_EQ(stream->tell(), -1);
    EXPECT_EQ(stream->getSize(), 0);
    EXPECT_FALSE(stream->truncate(0));
    EXPECT_EQ(stream->getDescriptor(), -1);
    stream->release();
}

TEST(FileStream, ACopyIsNotOpen) {
    TempFolder temp;
    temp.makeFile("a.raw", "abc");
    FNPath path((temp / "a.raw").c_str(), FPath::kFile);
    FFileStream stream(FFileSystem::kModeRead);
    ASSERT_TRUE(stream.open(&path, false, nullptr));
    FFileStream* copy = stream.clone();
    EXPECT_FALSE(copy->isOpen());
    EXPECT_EQ(copy->getPath(), nullptr);
    EXPECT_EQ(copy->getMode(), FFileSystem::kModeRead);
    copy->release();
    char buffer[3];
    EXPECT_EQ(stream.readRaw(buffer, 3), 3);
}

TEST(FileStream, NativeFileSystemClosesWhatItOpened) {
    TempFolder temp;
    FNPath path((temp / "a.raw").c_str(), FPath::kFile);
    FNFileSystem* disk = FNFileSystem::instance();
    FStream* stream = disk->createFile(&path, FFileSystem::kModeWrite | FFileSystem::kModeUnbuffered, nullptr);
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->writeRaw("abc", 3), 3);
    EXPECT_TRUE(disk->closeStream(stream));
    EXPECT_EQ(TempFolder::contents(temp / "a.raw"), "abc");
}

}  // namespace
