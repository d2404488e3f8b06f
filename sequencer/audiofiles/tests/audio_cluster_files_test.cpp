// Clusters over audio files: both persistent forms (and damaged ones),
// validity and repair, paths, takes, the purge of unused takes and the
// playback segments handed out.
#include "audiofiles/audiofile.h"
#include "audiofiles/tests/clustertestsupport.h"
#include "audiofiles/tests/rawtesthandler.h"
#include "audioparts/paudiosegment.h"
#include "base/fattributes.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace clustertest;

namespace {

class ClusterFilesTest : public testing::Test {
protected:
    void SetUp() override { RawTestHandler::registerOnce(); }

    // A stereo 16-bit raw file of the given frames on disk, and its object.
    AudioFile* file(const std::string& name, uint32 frames) {
        scratch.write(name, RawTestHandler::fileImage(2, 16, frames, size_t(frames) * 4));
        return new AudioFile(pathOf(name).get());
    }
    Held<FNPath> pathOf(const std::string& name) { return Held<FNPath>(new FNPath((scratch / name).c_str(), FPath::kFile)); }
    static std::string nameOf(const AudioCluster& cluster) {
        return cluster.getPath() ? std::string(cluster.getPath()->getName().text()) : std::string();
    }

    ScratchFolder scratch;
};

TEST_F(ClusterFilesTest, TheAttributeFormRestoresTheTimeLine) {
    Held<AudioFile> a(file("a.rawt", 100)), b(file("b.rawt", 50));
    Held<AudioCluster> cluster(new AudioCluster(a.get()));
    ASSERT_TRUE(cluster->insertRange(40, 10, nullptr));
    ASSERT_TRUE(cluster->insertRange(50, 50, b.get()));
    Held<FAttributes> stored(new FAttributes);
    ASSERT_TRUE(cluster->storeAttributes(stored.get()));
    EXPECT_EQ(stored->queueItemCount("Substreams"), 2);
    EXPECT_EQ(stored->queueItemCount("Segments"), 4);

    Held<AudioCluster> restored(new AudioCluster);
    ASSERT_TRUE(restored->restoreAttributes(stored.get()));
    EXPECT_EQ(rows(*restored), rows(*cluster));
    EXPECT_EQ(restored->mainSubstream(), a.get());
    EXPECT_TRUE(restored->isEqual(cluster.get()));
}

TEST_F(ClusterFilesTest, RestoredSegmentsNeverKeepAStreamTheClusterDoesNotHold) {
    Held<AudioCluster> restored(new AudioCluster);
    {
        Held<FAttributes> stored(new FAttributes);
        AudioFile* main = file("main.rawt", 10);
        AudioFile* stray = file("stray.rawt", 10);
        stored->queueObject("Substreams", main, true);
        // As a project file gives it: the segment's list owns the only reference.
        auto* segment = new FAttributes;
        segment->setObject("Stream", stray, true);
        for (const char* key : {"Offset", "Start"}) segment->setInt(key, 0);
        segment->setInt("Length", 10);
        stored->queueAttributes("Segments", segment);
        ASSERT_TRUE(restored->restoreAttributes(stored.get()));
    }
    ASSERT_EQ(restored->countSubstreams(), 2) << "the stray stream was taken in";
    EXPECT_EQ(restored->segmentAt(0)->getStream(), restored->getSubstream(1));
    EXPECT_EQ(restored->getSubstream(1)->getFrameCount(), 10);
}

TEST_F(ClusterFilesTest, RestoringAnUnsoundTimeLineFails) {
    Held<AudioFile> a(file("a.rawt", 100));
    struct Case {
        const char* name;
        AClusterSegment segment;
    };
    const Case cases[] = {
        {"negative length", AClusterSegment(a.get(), 0, 0, -5)},
        {"negative offset", AClusterSegment(a.get(), -1, 0, 5)},
        {"not starting at 0", AClusterSegment(a.get(), 0, 7, 5)},
    };
    for (const Case& c : cases) {
        Held<FAttributes> stored(new FAttributes);
        stored->queueObject("Substreams", a.get(), false);
        stored->queueObjectAttributes("Segments", &c.segment);
        Held<AudioCluster> restored(new AudioCluster);
        EXPECT_FALSE(restored->restoreAttributes(stored.get())) << c.name;
        EXPECT_EQ(restored->countSegments(), 0) << c.name;
        EXPECT_EQ(restored->countSubstreams(), 0) << c.name;
    }
    Held<FAttributes> missing(new FAttributes);
    Held<FAttributes> noStart(new FAttributes);
    noStart->setInt("Offset", 0);
    noStart->setInt("Length", 0);
    missing->queueAttributes("Segments", noStart.get());
    noStart->addRef();
    Held<AudioCluster> restored(new AudioCluster);
    EXPECT_FALSE(restored->restoreAttributes(missing.get())) << "a segment without a start";
}

// Writes cluster into a binary archive and reads it back.
AudioCluster* roundTrip(AudioCluster* cluster, FMemoryStream& stream) {
    {
        FNewArchive writer(&stream, true);
        EXPECT_TRUE(writer.writeObject(cluster));
    }
    stream.seek(0, FStream::kSeekSet);
    FNewArchive reader(&stream, false);
    return static_cast<AudioCluster*>(reader.readObject("AudioCluster"));
}

TEST_F(ClusterFilesTest, TheBinaryFormRestoresTheTimeLineOverTheSameFiles) {
    Held<AudioFile> a(file("a.rawt", 100)), b(file("b.rawt", 50));
    Held<AudioCluster> cluster(new AudioCluster(a.get()));
    ASSERT_TRUE(cluster->insertRange(20, 30, b.get()));
    FMemoryStream stream;
    Held<AudioCluster> read(roundTrip(cluster.get(), stream));
    ASSERT_NE(read.get(), nullptr);
    ASSERT_EQ(read->countSegments(), 3);
    EXPECT_TRUE(read->isEqual(cluster.get())) << "the streams are equal by path";
    EXPECT_EQ(nameOf(*read), "a.rawt");
    EXPECT_EQ(read->getFrameCount(), 130);
    EXPECT_FALSE(read->getFlags() & AudioStream::kChanged);
}

TEST_F(ClusterFilesTest, TheBinaryFormRefusesBrokenTimeLinesAndAdoptsStrayStreams) {
    Held<AudioFile> a(file("a.rawt", 100)), stray(file("stray.rawt", 100));
    Held<AudioCluster> cluster(new AudioCluster(a.get()));
    cluster->appendSegment(new AClusterSegment(stray.get(), 0, 100, 10));  // not among the substreams
    FMemoryStream strayStream;
    Held<AudioCluster> adopted(roundTrip(cluster.get(), strayStream));
    ASSERT_NE(adopted.get(), nullptr);
    ASSERT_EQ(adopted->countSubstreams(), 2);
    EXPECT_EQ(adopted->segmentAt(1)->getStream(), adopted->getSubstream(1));

    cluster->appendSegment(new AClusterSegment(a.get(), 0, 110, -20));
    FMemoryStream brokenStream;
    Held<AudioCluster> broken(roundTrip(cluster.get(), brokenStream));
    EXPECT_EQ(broken.get(), nullptr);
}

TEST_F(ClusterFilesTest, ValidityRepairsOnlyASingleOutrunningSegment) {
    Held<AudioFile> a(file("a.rawt", 100));
    Held<AudioCluster> single(new AudioCluster(a.get()));
    single->segmentAt(0)->setLength(150);
    EXPECT_TRUE(single->isValid());
    EXPECT_EQ(single->segmentAt(0)->getLength(), 100);
    EXPECT_TRUE(single->validateFile(0));
    EXPECT_FALSE(single->validateFile(1));

    single->segmentAt(0)->setOffset(120);
    EXPECT_FALSE(single->isValid()) << "nothing of the file is left";

    Held<AudioCluster> two(new AudioCluster(a.get()));
    ASSERT_TRUE(two->insertRange(0, 10, nullptr));
    two->segmentAt(1)->setLength(150);
    EXPECT_FALSE(two->isValid());

    Held<AudioCluster> missing(new AudioCluster(pathOf("gone.rawt").get(), false));
    EXPECT_FALSE(missing->isValid());
}

TEST_F(ClusterFilesTest, AMissingPlainFileFoundElsewhereTakesItsLength) {
    Held<AudioCluster> cluster(new AudioCluster(pathOf("lost.rawt").get(), false));
    EXPECT_EQ(cluster->getFrameCount(), 0);
    EXPECT_TRUE(cluster->isPlainFile());
    scratch.write("found/lost.rawt", RawTestHandler::fileImage(2, 16, 40, 160));
    EXPECT_TRUE(cluster->setPath(pathOf("found/lost.rawt").get()));
    EXPECT_EQ(cluster->getFrameCount(), 40);
    EXPECT_TRUE(cluster->isPlainFile());
    EXPECT_FALSE(cluster->syncLengthToFile());
    cluster->segmentAt(0)->setLength(10);
    EXPECT_FALSE(cluster->isPlainFile());
    EXPECT_TRUE(cluster->syncLengthToFile());
}

TEST_F(ClusterFilesTest, AClusterAnswersForItsFiles) {
    Held<AudioFile> a(file("a.rawt", 100)), b(file("b.rawt", 50));
    Held<AudioCluster> cluster(new AudioCluster(a.get()));
    EXPECT_FALSE(cluster->isReadOnly());
    EXPECT_EQ(cluster->getAudioFile(), a.get());
    EXPECT_EQ(cluster->getChannelCount(), 2);
    EXPECT_EQ(cluster->getFrameSize(), 4);
    ASSERT_TRUE(cluster->insertRange(100, 50, b.get()));
    EXPECT_TRUE(cluster->isReadOnly()) << "more than one segment";
    EXPECT_EQ(cluster->countFiles(), 2);
    EXPECT_EQ(cluster->fileAt(1), b.get());
    EXPECT_EQ(cluster->fileAt(2), nullptr);
    EXPECT_TRUE(cluster->moveSubstreamToFront(b.get()));
    EXPECT_EQ(nameOf(*cluster), "b.rawt");
    EXPECT_FALSE(cluster->moveSubstreamToFront(nullptr));
    cluster->setFlag0(true);
    EXPECT_TRUE(b->getFlag0());
    EXPECT_TRUE(cluster->deleteFile());
    EXPECT_FALSE(std::filesystem::exists(scratch / "a.rawt"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "b.rawt"));
}

TEST_F(ClusterFilesTest, TakesAreNumberedAfterTheFilesOfTheCluster) {
    struct Case {
        const char* main;
        std::vector<const char*> others;
        const char* expected;
    };
    const Case cases[] = {
        {"Audio 03.rawt", {"Audio 07.rawt"}, "Audio 8.rawt"},
        {"Bass.rawt", {}, "Bass1.rawt"},
        {"Bass.rawt", {"Bass4.rawt", "Drums9.rawt"}, "Bass5.rawt"},
        {"0042.rawt", {}, "43.rawt"},
    };
    for (const Case& c : cases) {
        Held<AudioFile> main(file(c.main, 10));
        Held<AudioCluster> cluster(new AudioCluster(main.get()));
        for (const char* name : c.others) {
            Held<AudioFile> other(file(name, 10));
            ASSERT_TRUE(cluster->insertRange(0, 10, other.get()));
        }
        Held<AudioCluster> take(cluster->createTakeCluster(nullptr));
        ASSERT_NE(take.get(), nullptr) << c.main;
        EXPECT_EQ(nameOf(*take), c.expected) << c.main;
        EXPECT_EQ(rows(*take), (std::vector<Row>{{0, 0, 0, take->mainSubstream()}})) << c.main;
        EXPECT_EQ(take->getChannelCount(), 2) << "the take has the main file's format";
    }
}

TEST_F(ClusterFilesTest, TakesGoIntoAFolderOnlyWhenItIsOne) {
    Held<AudioFile> main(file("Vox.rawt", 10));
    Held<AudioCluster> cluster(new AudioCluster(main.get()));
    scratch.makeFolder("takes");
    Held<FNPath> folder(new FNPath((scratch / "takes").c_str(), FPath::kFolder));
    Held<AudioCluster> take(cluster->createTakeCluster(folder.get()));
    ASSERT_NE(take.get(), nullptr);
    EXPECT_TRUE(take->getPath()->isInside(folder.get()));
    EXPECT_EQ(nameOf(*take), "Vox1.rawt");
    EXPECT_EQ(cluster->createTakeCluster(pathOf("Vox.rawt").get()), nullptr) << "a file is no folder";
    AudioCluster pathless;
    EXPECT_EQ(pathless.createTakeCluster(nullptr), nullptr);
}

TEST_F(ClusterFilesTest, PurgingDeletesOnlyUnarchivedTakesNobodyElseHolds) {
    Held<AudioFile> main(file("main.rawt", 100));
    auto* cluster = new AudioCluster(main.get());
    struct Take {
        const char* name;
        bool archived, heldElsewhere, kept;
    };
    const Take takes[] = {
        {"unused.rawt", false, false, false},
        {"archived.rawt", true, false, true},
        {"shared.rawt", false, true, true},
    };
    std::vector<AudioFile*> held;
    for (const Take& t : takes) {
        AudioFile* take = file(t.name, 10);
        take->setFlags(AudioStream::kChanged, !t.archived);
        ASSERT_TRUE(cluster->insertRange(0, 10, take));
        ASSERT_TRUE(cluster->removeRange(0, 10));
        if (t.heldElsewhere)
            held.push_back(take);
        else
            take->release();
    }
    Held<AudioFile> used(file("used.rawt", 10));
    ASSERT_TRUE(cluster->insertRange(0, 10, used.get()));
    cluster->purgeSubstreams();
    EXPECT_EQ(cluster->countSubstreams(), 2) << "the main file and the one in use";
    for (const Take& t : takes) EXPECT_EQ(std::filesystem::exists(scratch / t.name), t.kept) << t.name;
    EXPECT_TRUE(std::filesystem::exists(scratch / "main.rawt"));
    cluster->release();
    EXPECT_TRUE(std::filesystem::exists(scratch / "used.rawt")) << "held by the test";
    for (AudioFile* take : held) take->release();
}

TEST_F(ClusterFilesTest, DiscardingFilesSilencesTheSegmentsThatUsedThem) {
    Held<AudioFile> main(file("main.rawt", 100));
    Held<AudioCluster> cluster(new AudioCluster(main.get()));
    AudioFile* take = file("take.rawt", 10);
    ASSERT_TRUE(cluster->insertRange(0, 10, take));
    take->release();
    cluster->setDiscardFiles(true);
    cluster->purgeSubstreams();
    EXPECT_FALSE(std::filesystem::exists(scratch / "take.rawt"));
    EXPECT_EQ(rows(*cluster), (std::vector<Row>{{0, 10, 0, nullptr}, {10, 100, 0, main.get()}}));
}

TEST(ClusterPlayback, SegmentsComeOutAsTimedPlaybackEvents) {
    Held<MemoryAudioStream> a(countingStream(1000, 0, 1000.0f)), b(countingStream(1000, 0, 1000.0f));
    Held<AudioCluster> cluster(new AudioCluster(a.get()));
    ASSERT_TRUE(cluster->insertRange(500, 250, nullptr));
    ASSERT_TRUE(cluster->insertRange(750, 100, b.get()));
    // a 0-499, silence 500-749, b 750-849, a 850-1349 (from 500)
    CmLinkedList events;
    cluster->collectPlaybackSegments(&events, 250, 1000);
    EXPECT_EQ(events.getOwnership(), CmContainer::kRetained);
    struct Expected {
        const AudioStream* stream;
        double start, offset, end;
    };
    const Expected expected[] = {{a.get(), 0.0, 0.25, 0.25}, {b.get(), 0.5, 0.0, 0.6}, {a.get(), 0.6, 0.5, 1.0}};
    ASSERT_EQ(events.size(), 3);
    for (int32 i = 0; i < 3; ++i) {
        auto* event = static_cast<PEvent*>(events.at(i));
        ASSERT_TRUE(event->isTypeOf(PAudioSegment::kClassName));
        EXPECT_EQ(event->getBound(), expected[i].stream) << i;
        EXPECT_DOUBLE_EQ(event->getStart(), expected[i].start) << i;
        EXPECT_DOUBLE_EQ(event->getOffset(), expected[i].offset) << i;
        EXPECT_DOUBLE_EQ(event->getEnd(), expected[i].end) << i;
        EXPECT_EQ(event->getRefCount(), 1) << "the list holds the only reference";
    }
}

}  // namespace
