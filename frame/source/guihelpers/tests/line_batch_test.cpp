// The line batch: joining lines that continue each other, normalising their
// direction, flushing when full, and the pen it draws with.
#include "guihelpers/ulinebatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Values = std::vector<int32>;

class RecordingDevice : public ILineDevice {
public:
    LinePen getPen() const override { return current; }
    void setPen(const LinePen& pen) override {
        current = pen;
        pensSet.push_back(pen);
    }
    void drawLines(const int32* values, int32 count) override { calls.emplace_back(values, values + count); }

    LinePen current;
    std::vector<LinePen> pensSet;
    std::vector<Values> calls;
};

class LineBatch : public ::testing::Test {
protected:
    void SetUp() override {
        device.current.width = 3;
        device.current.color = 0x112233;
        batch.prepare(&device, 512);
    }

    Values flushed() {
        batch.flush();
        return device.calls.empty() ? Values{} : device.calls.back();
    }

    RecordingDevice device;
    ULineBatch batch;
};

TEST_F(LineBatch, JoinsLinesThatContinueTheLastOne) {
    const struct {
        Values first, second, expected;
    } cases[] = {
        {{10, 0, 10, 5}, {10, 3, 10, 9}, {10, 0, 10, 9}},     // overlapping below
        {{10, 3, 10, 9}, {10, 0, 10, 5}, {10, 0, 10, 9}},     // overlapping above
        {{10, 0, 10, 5}, {10, 5, 10, 7}, {10, 0, 10, 7}},     // touching
        {{10, 0, 10, 9}, {10, 2, 10, 4}, {10, 0, 10, 9}},     // inside
        {{0, 4, 6, 4}, {5, 4, 12, 4}, {0, 4, 12, 4}},         // horizontal
        {{0, 4, 6, 4}, {12, 4, 3, 4}, {0, 4, 12, 4}},         // horizontal, drawn backwards
        {{10, 0, 10, 5}, {11, 0, 11, 5}, {10, 0, 10, 5, 11, 0, 11, 5}},
        {{10, 0, 10, 5}, {10, 7, 10, 9}, {10, 0, 10, 5, 10, 7, 10, 9}},
        {{0, 4, 6, 4}, {0, 5, 6, 5}, {0, 4, 6, 4, 0, 5, 6, 5}},
        {{10, 0, 10, 5}, {10, 2, 14, 2}, {10, 0, 10, 5, 10, 2, 14, 2}},
    };
    for (const auto& c : cases) {
        batch.addLine(c.first[0], c.first[1], c.first[2], c.first[3]);
        batch.addLine(c.second[0], c.second[1], c.second[2], c.second[3]);
        EXPECT_EQ(flushed(), c.expected);
    }
}

TEST_F(LineBatch, StoresLinesTopDownAndLeftToRight) {
    batch.addLine(10, 5, 10, 0);
    EXPECT_EQ(flushed(), (Values{10, 0, 10, 5}));
    batch.addLine(9, 2, 1, 2);
    EXPECT_EQ(flushed(), (Values{1, 2, 9, 2}));
    batch.addLine(9, 7, 1, 2);  // slanted lines stay as given
    EXPECT_EQ(flushed(), (Values{9, 7, 1, 2}));
}

TEST_F(LineBatch, DrawsWhenTheStoreIsFull) {
    batch.prepare(&device, 2);
    batch.addLine(0, 0, 0, 1);
    batch.addLine(2, 0, 2, 1);
    ASSERT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(device.calls[0], (Values{0, 0, 0, 1, 2, 0, 2, 1}));
    batch.addLine(4, 0, 4, 1);
    EXPECT_EQ(device.calls.size(), 1u);
    EXPECT_EQ(batch.getUsed(), 4);
    batch.finish();
    ASSERT_EQ(device.calls.size(), 2u);
    EXPECT_EQ(device.calls[1], (Values{4, 0, 4, 1}));
}

TEST_F(LineBatch, NothingCollectedMeansNoDeviceCall) {
    batch.flush();
    batch.finish();
    EXPECT_TRUE(device.calls.empty());
    EXPECT_TRUE(device.pensSet.empty());
}

TEST_F(LineBatch, DrawsWithAMarkedCopyOfThePen) {
    batch.addLine(0, 0, 0, 1);
    batch.flush();
    ASSERT_EQ(device.pensSet.size(), 1u);
    EXPECT_EQ(device.pensSet[0].width, 3);
    EXPECT_EQ(device.pensSet[0].color, 0x112233u);
    EXPECT_EQ(device.pensSet[0].batched, 1);

    LinePen thick;
    thick.width = 8;
    batch.setPen(thick);
    batch.addLine(0, 0, 0, 1);
    batch.flush();
    EXPECT_EQ(device.pensSet.back().width, 8);
    EXPECT_EQ(device.pensSet.back().batched, 1);
    EXPECT_EQ(thick.batched, 0);
}

TEST(LineBatchBounds, LinesOutsidePreparationAreNotDrawn) {
    RecordingDevice device;
    ULineBatch batch;
    batch.addLine(0, 0, 0, 1);
    batch.flush();
    EXPECT_TRUE(device.calls.empty());

    batch.prepare(&device, 0);  // room for one line at least
    batch.addLine(0, 0, 0, 1);
    EXPECT_EQ(device.calls.size(), 1u);
    batch.finish();
    batch.addLine(5, 0, 5, 1);
    batch.flush();
    EXPECT_EQ(device.calls.size(), 1u);
}

}  // namespace
