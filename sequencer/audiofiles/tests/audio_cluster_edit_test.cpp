// Range edits on a cluster's time line: removal, insertion, replacement,
// extraction and silencing, with merging, over memory streams.
#include "audiofiles/tests/clustertestsupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace clustertest;

namespace {

class ClusterEditTest : public testing::Test {
protected:
    Held<MemoryAudioStream> file{countingStream(1000)};
    Held<MemoryAudioStream> other{countingStream(400, 5000)};
    Held<AudioCluster> cluster{new AudioCluster(file.get())};
};

TEST_F(ClusterEditTest, RemovingAndInsertingKeepTheTimeLineContiguous) {
    AudioStream* f = file.get();
    AudioStream* o = other.get();
    struct Case {
        const char* name;
        std::function<bool(AudioCluster&)> edit;
        std::vector<Row> expected;
    };
    const std::vector<Case> cases = {
        {"remove a middle range", [](AudioCluster& c) { return c.removeRange(200, 100); },
         {{0, 200, 0, f}, {200, 700, 300, f}}},
        {"remove, then insert the same file back",
         [f](AudioCluster& c) { return c.removeRange(200, 100) && c.insertRange(200, 100, f); },
         {{0, 200, 0, f}, {200, 100, 0, f}, {300, 700, 300, f}}},
        {"remove everything", [](AudioCluster& c) { return c.removeRange(0, 1000); }, {{0, 0, 0, nullptr}}},
        {"remove from the start", [](AudioCluster& c) { return c.removeRange(0, 100); }, {{0, 900, 100, f}}},
        {"remove past the end", [](AudioCluster& c) { return c.removeRange(900, 500); }, {{0, 900, 0, f}}},
        {"remove before the start only cuts the cluster's frames",
         [](AudioCluster& c) { return c.removeRange(-50, 100); }, {{0, 950, 50, f}}},
        {"insert beyond the end leaves a silent gap", [f](AudioCluster& c) { return c.insertRange(1500, 100, f); },
         {{0, 1000, 0, f}, {1000, 500, 0, nullptr}, {1500, 100, 0, f}}},
        {"insert at the end", [o](AudioCluster& c) { return c.insertRange(1000, 50, o); },
         {{0, 1000, 0, f}, {1000, 50, 0, o}}},
        {"insert at the front", [o](AudioCluster& c) { return c.insertRange(0, 50, o); },
         {{0, 50, 0, o}, {50, 1000, 0, f}}},
        {"insert inside a segment splits it", [o](AudioCluster& c) { return c.insertRange(500, 100, o); },
         {{0, 500, 0, f}, {500, 100, 0, o}, {600, 500, 500, f}}},
        {"silence next to silence merges",
         [](AudioCluster& c) { return c.insertRange(1000, 10, nullptr) && c.insertRange(1005, 20, nullptr); },
         {{0, 1000, 0, f}, {1000, 30, 0, nullptr}}},
        {"removing an inserted piece joins the file again",
         [o](AudioCluster& c) { return c.insertRange(500, 100, o) && c.removeRange(500, 100); },
         {{0, 1000, 0, f}}},
        {"replace a range", [o](AudioCluster& c) { return c.replaceRange(100, 50, o); },
         {{0, 100, 0, f}, {100, 50, 0, o}, {150, 850, 150, f}}},
    };
    for (const Case& c : cases) {
        AudioCluster edited(*cluster);
        EXPECT_TRUE(c.edit(edited)) << c.name;
        EXPECT_EQ(rows(edited), c.expected) << c.name;
        int64 sum = 0;
        for (const Row& row : c.expected) sum += row.length;
        EXPECT_EQ(edited.getFrameCount(), sum) << c.name;
        for (const Row& row : c.expected) EXPECT_TRUE(!row.stream || edited.hasSubstream(row.stream)) << c.name;
    }
}

TEST_F(ClusterEditTest, RefusedInsertionsChangeNothing) {
    const std::vector<Row> before = rows(*cluster);
    EXPECT_FALSE(cluster->insertRange(100, 401, other.get())) << "the stream is shorter than the range";
    EXPECT_FALSE(cluster->insertRange(-1, 10, nullptr)) << "before the start";
    EXPECT_EQ(rows(*cluster), before);
    EXPECT_FALSE(cluster->hasSubstream(other.get()));
}

TEST_F(ClusterEditTest, InsertingAClusterCopiesItsTimeLineUpToTheLength) {
    Held<AudioCluster> source(new AudioCluster(other.get()));
    ASSERT_TRUE(source->insertRange(100, 50, nullptr));  // other 0-99, silence, other 100-399
    ASSERT_TRUE(cluster->insertRange(200, 180, source.get()));
    EXPECT_EQ(rows(*cluster), (std::vector<Row>{{0, 200, 0, file.get()},
                                                {200, 100, 0, other.get()},
                                                {300, 50, 0, nullptr},
                                                {350, 30, 100, other.get()},
                                                {380, 800, 200, file.get()}}));
    EXPECT_TRUE(cluster->hasSubstream(other.get()));
}

TEST_F(ClusterEditTest, ExtractingARangeMakesANewCluster) {
    Held<AudioCluster> leading(cluster->createRangeCluster(-100, 300));
    ASSERT_NE(leading.get(), nullptr);
    EXPECT_EQ(rows(*leading), (std::vector<Row>{{0, 100, 0, nullptr}, {100, 200, 0, file.get()}}));
    EXPECT_EQ(leading->mainSubstream(), file.get());

    ASSERT_TRUE(cluster->insertRange(500, 100, other.get()));
    Held<AudioCluster> across(cluster->createRangeCluster(450, 200));
    ASSERT_NE(across.get(), nullptr);
    EXPECT_EQ(rows(*across),
              (std::vector<Row>{{0, 50, 450, file.get()}, {50, 100, 0, other.get()}, {150, 50, 500, file.get()}}));

    EXPECT_EQ(cluster->createRangeCluster(5000, 10), nullptr) << "nothing there";
    EXPECT_EQ(cluster->createRangeCluster(10, 0), nullptr);
    Held<AudioCluster> onlySilence(cluster->createRangeCluster(-10, 5));
    ASSERT_NE(onlySilence.get(), nullptr);
    EXPECT_EQ(rows(*onlySilence), (std::vector<Row>{{0, 10, 0, nullptr}}));
}

TEST_F(ClusterEditTest, CuttingToSilenceAnswersWhatWasThere) {
    Held<AudioCluster> cut(cluster->cutToSilence(100, 50));
    ASSERT_NE(cut.get(), nullptr);
    EXPECT_EQ(rows(*cut), (std::vector<Row>{{0, 50, 100, file.get()}}));
    EXPECT_EQ(rows(*cluster),
              (std::vector<Row>{{0, 100, 0, file.get()}, {100, 50, 0, nullptr}, {150, 850, 150, file.get()}}));
    EXPECT_EQ(cluster->cutToSilence(2000, 10), nullptr);
}

TEST_F(ClusterEditTest, MergingDropsEmptySegmentsAndJoinsContinuations) {
    AudioCluster spliced;
    spliced.appendSegment(new AClusterSegment(file.get(), 0, 0, 0));
    spliced.appendSegment(new AClusterSegment(file.get(), 10, 0, 20));
    spliced.appendSegment(new AClusterSegment(file.get(), 30, 20, 5));
    spliced.appendSegment(new AClusterSegment(file.get(), 40, 25, 5));
    spliced.appendSegment(new AClusterSegment(nullptr, 0, 30, 5));
    spliced.appendSegment(new AClusterSegment(nullptr, 0, 35, 5));
    spliced.mergeSegments();
    EXPECT_EQ(rows(spliced),
              (std::vector<Row>{{0, 25, 10, file.get()}, {25, 5, 40, file.get()}, {30, 10, 0, nullptr}}));
}

TEST_F(ClusterEditTest, RangesAreEqualWhenSourcesAndBoundariesAgree) {
    Held<AudioCluster> same(new AudioCluster(file.get()));
    EXPECT_TRUE(cluster->isEqual(same.get()));
    EXPECT_FALSE(cluster->isEqual(file.get())) << "a plain stream is no cluster";
    EXPECT_FALSE(cluster->isEqual(nullptr));

    Held<AudioCluster> split(new AudioCluster(file.get()));
    AClusterSegment* whole = split->segmentAt(0);
    whole->setLength(400);
    split->appendSegment(new AClusterSegment(file.get(), 400, 400, 600));
    EXPECT_FALSE(cluster->isEqual(split.get())) << "one extra split";
    EXPECT_TRUE(cluster->rangeEquals(split.get(), 0, 400, true)) << "equal up to the split";
    EXPECT_TRUE(cluster->rangeEquals(split.get(), -500, 400, false)) << "nothing left of the range";

    Held<AudioCluster> shifted(new AudioCluster(file.get()));
    shifted->segmentAt(0)->setOffset(1);
    EXPECT_FALSE(cluster->rangeEquals(shifted.get(), 0, 10, false));
    Held<AudioCluster> otherSource(new AudioCluster(other.get()));
    EXPECT_FALSE(cluster->rangeEquals(otherSource.get(), 0, 10, false));
}

TEST_F(ClusterEditTest, SegmentsAreFoundByPosition) {
    ASSERT_TRUE(cluster->insertRange(500, 100, nullptr));
    ASSERT_TRUE(cluster->insertRange(700, 100, other.get()));
    // file 0-499, silence 500-599, file 600-699, other 700-799, file 800-1199
    const std::vector<AClusterSegment*> list = cluster->segmentList();
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(cluster->findStreamSegment(-5), list[0]);
    EXPECT_EQ(cluster->findStreamSegment(520), list[2]) << "silence is passed over";
    EXPECT_EQ(cluster->findStreamSegment(5000), nullptr);
    EXPECT_EQ(cluster->nextStreamSegment(list[0]), list[2]);
    EXPECT_EQ(cluster->nextStreamSegment(list[4]), nullptr);
    AClusterSegment stranger;
    EXPECT_EQ(cluster->nextStreamSegment(&stranger), nullptr);

    CmLinkedList found;
    cluster->collectSegments(&found, 499, 600);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found.at(0), list[0]);
    EXPECT_EQ(found.at(2), list[2]);
}

TEST(ClusterSegment, GeometryOfTwoSegments) {
    const AClusterSegment outer(nullptr, 100, 0, 50), inner(nullptr, 0, 10, 20);
    EXPECT_TRUE(outer.covers(inner));
    EXPECT_FALSE(inner.covers(outer));
    EXPECT_TRUE(inner.liesInside(outer));
    EXPECT_FALSE(AClusterSegment(nullptr, 0, 0, 20).liesInside(outer)) << "touching the start";
    Held<AClusterSegment> head(inner.headOf(outer));
    Held<AClusterSegment> tail(inner.tailOf(outer));
    EXPECT_EQ((Row{head->getStart(), head->getLength(), head->getOffset(), nullptr}), (Row{0, 10, 100, nullptr}));
    EXPECT_EQ((Row{tail->getStart(), tail->getLength(), tail->getOffset(), nullptr}), (Row{30, 20, 130, nullptr}));
    AClusterSegment cut(outer);
    inner.clipBefore(cut);
    EXPECT_EQ(cut.getLength(), 10);
}

}  // namespace
