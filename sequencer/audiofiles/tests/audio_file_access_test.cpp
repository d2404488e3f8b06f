// Frames of an audio file read and written by position through both access
// streams, over the raw test format: header rewrites on close, the frame
// count growing with writes, clamped reads, the shared block cache seeing
// writes, and readers on several threads.
#include "audiofiles/audiofile.h"
#include "audiofiles/audiofileaccessstream.h"

#include "audiofiles/tests/rawtesthandler.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace Mode = AudioOpenMode;

constexpr int32 kFrameBytes = 4;  // 16-bit stereo

struct AccessCloser {
    void operator()(AudioAccessStream* access) const {
        access->close();
        AudioAccessStream::release(access);
    }
};
using Access = std::unique_ptr<AudioAccessStream, AccessCloser>;

// Frame i holds the bytes i, i + 1, i + 2, i + 3 (mod 256) plus salt.
std::vector<uint8> framesFrom(int32 first, int32 count, uint8 salt = 0) {
    std::vector<uint8> bytes(size_t(count) * kFrameBytes);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8(size_t(first) * kFrameBytes + i + salt);
    return bytes;
}

uint32 headerFrameCount(const std::string& file) {
    const std::string bytes = ScratchFolder::contents(file);
    if (bytes.size() < 12) return 0;
    uint32 count = 0;
    for (int i = 3; i >= 0; --i) count = count << 8 | uint8(bytes[size_t(8 + i)]);
    return count;
}

class AudioFileAccessTest : public testing::Test {
protected:
    void SetUp() override {
        RawTestHandler::registerOnce();
        RawTestHandler::failRewrite = RawTestHandler::failWrite = false;
        RawTestHandler::rewrites = 0;
    }
    void TearDown() override { RawTestHandler::failRewrite = RawTestHandler::failWrite = false; }

    // A new audio file of the given name with frames written through a new
    // access stream, closed.
    std::unique_ptr<AudioFile, void (*)(AudioFile*)> recorded(const char* name, int32 frames) {
        FNPath* path = new FNPath((scratch / name).c_str(), FPath::kFile);
        auto file = std::unique_ptr<AudioFile, void (*)(AudioFile*)>(new AudioFile(path, true),
                                                                     [](AudioFile* f) { f->release(); });
        path->release();
        file->setChannelCount(2);
        file->setSampleSize(16);
        Access access(file->newAccessStream(Mode::kRewriteHeader));
        EXPECT_NE(access, nullptr);
        if (access && frames > 0) {
            EXPECT_EQ(access->write(frames, framesFrom(0, frames).data()), frames);
        }
        return file;
    }

    ScratchFolder scratch;
};

TEST_F(AudioFileAccessTest, WritingPastTheEndGrowsTheCountAndCloseRewritesTheHeader) {
    auto file = recorded("take.rawt", 100);
    const std::string name = scratch / "take.rawt";
    EXPECT_EQ(headerFrameCount(name), 100u);
    EXPECT_EQ(std::filesystem::file_size(name), 12u + 100 * kFrameBytes);

    Access access(file->openAccessStream(Mode::kRewriteHeader));
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(access->seek(100), 100);
    EXPECT_EQ(access->write(10, framesFrom(100, 10).data()), 10);
    EXPECT_EQ(access->tell(), 110);
    EXPECT_EQ(file->getFrameCount(), 110);
    EXPECT_FALSE(file->getFileFlags() & AudioFile::kChanged) << "the close writes the count";
    const int32 rewritesBefore = RawTestHandler::rewrites;
    EXPECT_TRUE(access->close());
    EXPECT_EQ(RawTestHandler::rewrites, rewritesBefore + 1);
    EXPECT_EQ(headerFrameCount(name), 110u);
}

TEST_F(AudioFileAccessTest, ACloseWhoseHeaderRewriteFailsAnswersFalse) {
    auto file = recorded("full.rawt", 0);
    Access access(file->openAccessStream(Mode::kRewriteHeader));
    ASSERT_NE(access, nullptr);
    access->seek(0);
    ASSERT_EQ(access->write(5, framesFrom(0, 5).data()), 5);
    RawTestHandler::failRewrite = true;
    EXPECT_FALSE(access->close());
    EXPECT_TRUE(access->close()) << "closed already";

    Access reader(file->openAccessStream(Mode::kRead));
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->close()) << "nothing written, no header to rewrite";
}

TEST_F(AudioFileAccessTest, AFileWhoseNewHeaderFailsIsNotLeftBehind) {
    RawTestHandler::failWrite = true;
    FNPath* path = new FNPath((scratch / "never.rawt").c_str(), FPath::kFile);
    AudioFile* file = new AudioFile(path, true);
    path->release();
    EXPECT_EQ(file->newAccessStream(Mode::kRewriteHeader), nullptr);
    EXPECT_FALSE(std::filesystem::exists(scratch / "never.rawt"));
    file->release();
}

TEST_F(AudioFileAccessTest, ReadsStopAtTheLastFrameInBothStreams) {
    auto file = recorded("read.rawt", 100);
    for (int32 mode : {Mode::kRead, Mode::kRead | Mode::kUnbuffered}) {
        Access access(file->openAccessStream(mode));
        ASSERT_NE(access, nullptr);
        EXPECT_EQ(dynamic_cast<AudioBlockAccessStream*>(access.get()) != nullptr, (mode & Mode::kUnbuffered) != 0);
        std::vector<uint8> out(10 * kFrameBytes);
        EXPECT_EQ(access->seek(99), 99);
        EXPECT_EQ(access->read(10, out.data()), 1) << mode;
        EXPECT_EQ(std::vector<uint8>(out.begin(), out.begin() + kFrameBytes), framesFrom(99, 1));
        EXPECT_EQ(access->tell(), 100);
        EXPECT_EQ(access->read(10, out.data()), 0);
        access->seek(3);
        EXPECT_EQ(access->read(4, out.data()), 4);
        EXPECT_EQ(std::vector<uint8>(out.begin(), out.begin() + 4 * kFrameBytes), framesFrom(3, 4));
        EXPECT_EQ(access->read(0, out.data()), kAudioStreamError);
    }
}

TEST_F(AudioFileAccessTest, BlockStreamsRefuseWritesAndReadOnlyFilesRefuseWriteModes) {
    auto file = recorded("blocks.rawt", 8);
    Access blocks(file->openAccessStream(Mode::kRead | Mode::kUnbuffered));
    ASSERT_NE(blocks, nullptr);
    EXPECT_EQ(blocks->write(1, framesFrom(0, 1).data()), kAudioStreamError);

    std::filesystem::copy_file(scratch / "blocks.rawt", scratch / "fixed.rawr");
    FNPath* path = new FNPath((scratch / "fixed.rawr").c_str(), FPath::kFile);
    AudioFile* fixed = new AudioFile(path);
    path->release();
    EXPECT_TRUE(fixed->isReadOnly());
    EXPECT_EQ(fixed->openAccessStream(Mode::kRewriteHeader), nullptr);
    Access reader(fixed->openAccessStream(Mode::kRead));
    EXPECT_NE(reader, nullptr);
    EXPECT_EQ(fixed->getFrameCount(), 8);
    reader.reset();
    fixed->release();
}

TEST_F(AudioFileAccessTest, ABlockReadAfterAWriteSeesTheNewBytes) {
    auto file = recorded("fresh.rawt", 64);
    Access blocks(file->openAccessStream(Mode::kRead | Mode::kUnbuffered));
    ASSERT_NE(blocks, nullptr);
    std::vector<uint8> out(kFrameBytes);
    blocks->seek(5);
    ASSERT_EQ(blocks->read(1, out.data()), 1);
    EXPECT_EQ(out, framesFrom(5, 1));
    {
        Access writer(file->openAccessStream(Mode::kRewriteHeader));
        ASSERT_NE(writer, nullptr);
        writer->seek(5);
        ASSERT_EQ(writer->write(1, framesFrom(5, 1, 0x80).data()), 1);
    }
    blocks->seek(5);
    ASSERT_EQ(blocks->read(1, out.data()), 1);
    EXPECT_EQ(out, framesFrom(5, 1, 0x80));
}

TEST_F(AudioFileAccessTest, FourThreadsReadOneFileThroughBlockStreams) {
    constexpr int32 kFrames = 300000;  // over a megabyte: several blocks
    auto file = recorded("shared.rawt", kFrames);
    const std::vector<uint8> expected = framesFrom(0, kFrames);
    // Opened here, where the header is parsed; only reading happens on the threads.
    std::vector<Access> streams;
    for (int32 t = 0; t < 4; ++t) streams.emplace_back(file->openAccessStream(Mode::kRead | Mode::kUnbuffered));
    std::atomic<int32> wrong{0};
    std::vector<std::thread> readers;
    for (int32 t = 0; t < 4; ++t) {
        readers.emplace_back([&, t] {
            AudioAccessStream* access = streams[size_t(t)].get();
            if (!access) return wrong++, void();
            std::vector<uint8> out(4096 * kFrameBytes);
            for (int32 frame = t * 311; frame < kFrames; frame += 4096 * 3) {
                access->seek(frame);
                const int32 got = access->read(4096, out.data());
                const int32 want = std::min(4096, kFrames - frame);
                if (got != want || !std::equal(out.begin(), out.begin() + got * kFrameBytes,
                                               expected.begin() + int64(frame) * kFrameBytes))
                    wrong++;
            }
        });
    }
    for (auto& reader : readers) reader.join();
    EXPECT_EQ(wrong, 0);
}

TEST_F(AudioFileAccessTest, ARecordingThreadCountsFramesWhileTheMainThreadReadsAttributes) {
    auto file = recorded("recording.rawt", 0);
    Access writer(file->openAccessStream(Mode::kRewriteHeader));
    ASSERT_NE(writer, nullptr);
    writer->seek(0);
    std::atomic<bool> done{false};
    std::thread recorder([&] {
        const std::vector<uint8> block = framesFrom(0, 256);
        for (int32 i = 0; i < 40; ++i) writer->write(256, block.data());
        done = true;
    });
    while (!done) {
        EXPECT_GE(file->getAttributeList().count(), 1);
        EXPECT_LE(file->getFrameCount(), 40 * 256);
    }
    recorder.join();
    int64 frames = 0;
    EXPECT_TRUE(file->getAttributeList().getInt(AudioAttributeKey::kFrameCount, frames));
    EXPECT_EQ(frames, 40 * 256);
    EXPECT_TRUE(writer->close());
    EXPECT_EQ(headerFrameCount(scratch / "recording.rawt"), 40u * 256);
}

}  // namespace
