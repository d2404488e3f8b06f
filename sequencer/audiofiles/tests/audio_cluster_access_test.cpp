// Reading a cluster across segments and silence, and recording frames and
// silence into it, over memory streams.
#include "audiofiles/audioclusteraccessstream.h"
#include "audiofiles/tests/clustertestsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace clustertest;

namespace {

struct AccessCloser {
    void operator()(AudioAccessStream* access) const {
        access->close();
        AudioAccessStream::release(access);
    }
};
using Access = std::unique_ptr<AudioAccessStream, AccessCloser>;

// The 16-bit values of a buffer.
std::vector<int32> valuesOf(const std::vector<uint8>& bytes) {
    std::vector<int32> values;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) values.push_back(int16(bytes[i] | bytes[i + 1] << 8));
    return values;
}

std::vector<int32> run(int32 first, int32 count) {
    std::vector<int32> values;
    for (int32 i = 0; i < count; ++i) values.push_back(first + i);
    return values;
}

std::vector<int32> join(std::vector<int32> a, const std::vector<int32>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A stream whose reads all answer one result.
class FailingStream : public MemoryAudioStream {
public:
    FailingStream(int32 frames, int32 result) : MemoryAudioStream(monoFormat(), frames), result(result) {}
    static Format monoFormat() {
        Format mono;
        mono.channels = 1;
        mono.frameSize = 2;
        return mono;
    }
    class FailingAccess : public AudioAccessStream {
    public:
        FailingAccess(AudioStream* owner, int32 result) : AudioAccessStream(owner), result(result) {}
        int32 read(int32, void*) override { return result; }
        int32 write(int32, const void*) override { return result; }
        int64 seek(int64 frame) override { return position = frame; }
        int64 tell() override { return position; }

    private:
        int32 result;
        int64 position = 0;
    };
    AudioAccessStream* openAccessStream(int32) override { return new FailingAccess(this, result); }

private:
    int32 result;
};

class ClusterAccessTest : public testing::Test {
protected:
    std::vector<int32> read(AudioCluster& cluster, int64 at, int32 frames, int32 expectedResult) {
        Access access(cluster.openAccessStream(AudioOpenMode::kRead));
        EXPECT_NE(access, nullptr);
        if (!access) return {};
        EXPECT_EQ(access->seek(at), at);
        std::vector<uint8> bytes(size_t(frames) * 2, 0xEE);
        EXPECT_EQ(access->read(frames, bytes.data()), expectedResult);
        lastPosition = access->tell();
        return valuesOf(bytes);
    }

    Held<MemoryAudioStream> first{countingStream(100, 0)};
    Held<MemoryAudioStream> second{countingStream(100, 1000)};
    int64 lastPosition = 0;
};

TEST_F(ClusterAccessTest, ReadsAcrossSegmentsSilenceAndTheEdges) {
    Held<AudioCluster> cluster(new AudioCluster(first.get()));
    ASSERT_TRUE(cluster->insertRange(100, 20, nullptr));
    ASSERT_TRUE(cluster->insertRange(120, 100, second.get()));
    // first 0-99, silence 100-119, second 120-219
    struct Case {
        int64 at;
        int32 frames;
        std::vector<int32> expected;
        int64 position;
    };
    const std::vector<int32> silence10(10, 0);
    const Case cases[] = {
        {-10, 100, join(silence10, run(0, 90)), 90},
        {-200, 50, std::vector<int32>(50, 0), -150},
        {90, 40, join(join(run(90, 10), std::vector<int32>(20, 0)), run(1000, 10)), 130},
        {210, 30, join(run(1090, 10), std::vector<int32>(20, 0)), 240},
        {5000, 4, std::vector<int32>(4, 0), 5004},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read(*cluster, c.at, c.frames, c.frames), c.expected) << c.at;
        EXPECT_EQ(lastPosition, c.position) << c.at;
    }
}

TEST_F(ClusterAccessTest, AReaderPlaysTheSegmentsItCopied) {
    Held<AudioCluster> cluster(new AudioCluster(first.get()));
    Access access(cluster->openAccessStream(AudioOpenMode::kRead));
    ASSERT_NE(access, nullptr);
    ASSERT_TRUE(cluster->insertRange(0, 50, second.get()));
    std::vector<uint8> bytes(20);
    EXPECT_EQ(access->read(10, bytes.data()), 10);
    EXPECT_EQ(valuesOf(bytes), run(0, 10));
}

TEST_F(ClusterAccessTest, AShortReadOfTheLastSegmentIsTheEndOfAGrowingFile) {
    first->bytes.resize(60 * 2);  // 60 frames written so far of 100 stated
    first->setStatedFrames(100);
    Held<AudioCluster> cluster(new AudioCluster(first.get()));
    Access access(cluster->openAccessStream(AudioOpenMode::kRead));
    ASSERT_NE(access, nullptr);
    std::vector<uint8> bytes(200);
    EXPECT_EQ(access->read(100, bytes.data()), 60);
    EXPECT_EQ(access->tell(), 60);
    EXPECT_EQ(access->read(10, bytes.data()), 10) << "past the shortened segment: silence";
}

TEST_F(ClusterAccessTest, SubstreamFailuresEndTheRead) {
    struct Case {
        int32 substreamResult;
        bool lastSegment;
        int32 expected;
    };
    const Case cases[] = {
        {kAudioStreamPassedOn, true, kAudioStreamPassedOn},
        {-5, true, kAudioStreamPartFailed},
        {3, false, kAudioStreamPartFailed},
    };
    for (const Case& c : cases) {
        Held<FailingStream> failing(new FailingStream(100, c.substreamResult));
        Held<AudioCluster> cluster(new AudioCluster(failing.get()));
        if (!c.lastSegment) {
            ASSERT_TRUE(cluster->insertRange(100, 10, nullptr));
        }
        read(*cluster, 0, 20, c.expected);
    }
}

TEST_F(ClusterAccessTest, ASubstreamThatCannotBeOpenedRefusesTheAccess) {
    first->setReadOnly(true);
    Held<AudioCluster> cluster(new AudioCluster(first.get()));
    EXPECT_EQ(cluster->openAccessStream(AudioOpenMode::kWrite), nullptr);
    EXPECT_NE(Access(cluster->openAccessStream(AudioOpenMode::kRead)), nullptr);

    // An unused substream that cannot be opened is only left out.
    Held<AudioCluster> mixed(new AudioCluster(second.get()));
    ASSERT_TRUE(mixed->insertRange(0, 10, first.get()));
    ASSERT_TRUE(mixed->removeRange(0, 10));
    ASSERT_TRUE(mixed->hasSubstream(first.get()));
    Access access(mixed->openAccessStream(AudioOpenMode::kWrite));
    ASSERT_NE(access, nullptr);
    EXPECT_EQ(static_cast<AudioClusterAccessStream*>(access.get())->findAccessor(first.get()), nullptr);
}

TEST_F(ClusterAccessTest, UnsignedEightBitClustersReadSilenceAs128) {
    MemoryAudioStream::Format format;
    format.channels = 2;
    format.frameSize = 2;
    format.sampleSize = 8;
    format.sampleFormat = AudioFormatCode::kUnsigned8;
    Held<MemoryAudioStream> bytes(new MemoryAudioStream(format, 4));
    Held<AudioCluster> cluster(new AudioCluster(bytes.get()));
    Access access(cluster->openAccessStream(AudioOpenMode::kRead));
    ASSERT_NE(access, nullptr);
    access->seek(-2);
    std::vector<uint8> out(16, 1);
    EXPECT_EQ(access->read(8, out.data()), 8);
    EXPECT_EQ(out, (std::vector<uint8>{128, 128, 128, 128, 0, 0, 0, 0, 0, 0, 0, 0, 128, 128, 128, 128}));
}

TEST_F(ClusterAccessTest, RecordingFramesAndSilenceMakesSegments) {
    Held<MemoryAudioStream> take(countingStream(0));
    Held<AudioCluster> cluster(new AudioCluster(take.get()));
    Access recorder(cluster->newAccessStream(AudioOpenMode::kWrite));
    ASSERT_NE(recorder, nullptr);
    const std::vector<uint8> frames = first->bytes;
    EXPECT_EQ(recorder->write(100, frames.data()), 100);
    EXPECT_EQ(recorder->write(50, nullptr), 50);
    EXPECT_EQ(recorder->seek(0), 150) << "no seeking back into several segments";
    EXPECT_EQ(recorder->write(100, frames.data()), 100);
    EXPECT_EQ(rows(*cluster), (std::vector<Row>{{0, 100, 0, take.get()}, {100, 50, 0, nullptr}, {150, 100, 100, take.get()}}));
    EXPECT_EQ(take->storedFrames(), 200);

    EXPECT_EQ(read(*cluster, 145, 10, 10), join(std::vector<int32>(5, 0), run(0, 5)));
}

TEST_F(ClusterAccessTest, RecordingStartsOnTheTakesEmptySegment) {
    Held<MemoryAudioStream> take(countingStream(0));
    Held<AudioCluster> cluster(new AudioCluster(take.get()));
    Access recorder(cluster->newAccessStream(AudioOpenMode::kWrite));
    ASSERT_NE(recorder, nullptr);
    EXPECT_EQ(recorder->write(30, nullptr), 30) << "silence first replaces the empty segment";
    EXPECT_EQ(recorder->write(20, first->bytes.data()), 20);
    EXPECT_EQ(rows(*cluster), (std::vector<Row>{{0, 30, 0, nullptr}, {30, 20, 0, take.get()}}));

    Held<AudioCluster> two(new AudioCluster(first.get()));
    ASSERT_TRUE(two->insertRange(0, 10, second.get()));
    EXPECT_EQ(two->newAccessStream(AudioOpenMode::kWrite), nullptr) << "more than one substream";
    AudioCluster empty;
    EXPECT_EQ(empty.newAccessStream(AudioOpenMode::kWrite), nullptr);
}

}  // namespace
