#include "curves/mwindowfilter.h"

#include "base/classregistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<double> tableOf(const MWindowFilter& filter) {
    return {filter.getWindow(), filter.getWindow() + filter.getLength()};
}

}  // namespace

TEST(WindowFilter, DefaultIsA2048PointHammingWindow) {
    MWindowFilter filter;
    ASSERT_EQ(filter.getLength(), 2048);
    EXPECT_EQ(filter.getWindowType(), MWindowFilter::kHamming);
    EXPECT_NEAR(filter.getWindow()[0], 0.08, 1e-12);
    EXPECT_NEAR(filter.getWindow()[2047], 0.08, 1e-12);
    EXPECT_NEAR(filter.getWindow()[1023], 1, 1e-5);
    EXPECT_NEAR(filter.getWindow()[1024], 1, 1e-5);
}

TEST(WindowFilter, FivePointTables) {
    struct Row {
        uint32 type;
        std::vector<double> table;
        double tolerance;
    };
    const Row rows[] = {
        {MWindowFilter::kRectangular, {1, 1, 1, 1, 1}, 0},
        {MWindowFilter::kHann, {0, 0.5, 1, 0.5, 0}, 1e-15},
        {MWindowFilter::kTriangular, {0, 0.5, 1, 0.5, 0}, 0},
        {MWindowFilter::kBlackman, {0, 0.34, 1, 0.34, 0}, 5e-3},
        {MWindowFilter::kHamming, {0.08, 0.54, 1, 0.54, 0.08}, 1e-15},
        {MWindowFilter::kBlackmanHarris, {6e-5, 0.21747, 1, 0.21747, 6e-5}, 1e-5},
    };
    for (const Row& row : rows) {
        MWindowFilter filter(row.type, 5);
        const std::vector<double> table = tableOf(filter);
        ASSERT_EQ(table.size(), 5u);
        for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(table[i], row.table[i], row.tolerance) << "type " << row.type;
    }
}

TEST(WindowFilter, ApplyRebuildsForANewLength) {
    MWindowFilter filter(MWindowFilter::kHann, 2048);
    std::vector<float> block(512, 2.0f);
    ASSERT_TRUE(filter.apply(block.data(), block.data(), 512));
    EXPECT_EQ(filter.getLength(), 512);
    EXPECT_EQ(block[0], 0.0f);
    EXPECT_EQ(block[511], 0.0f);
    const MWindowFilter hann512(MWindowFilter::kHann, 512);
    for (size_t i = 0; i < 512; ++i) EXPECT_EQ(block[i], float(hann512.getWindow()[i]) * 2.0f);

    // Out of place leaves the input alone.
    const std::vector<float> input(512, 1.0f);
    std::vector<float> output(512);
    ASSERT_TRUE(filter.apply(input.data(), output.data(), 512));
    EXPECT_EQ(input, std::vector<float>(512, 1.0f));
    EXPECT_EQ(output[256], float(hann512.getWindow()[256]));
}

TEST(WindowFilter, WindowType) {
    MWindowFilter filter(MWindowFilter::kHann, 5);
    EXPECT_FALSE(filter.setWindowType(MWindowFilter::kHann));
    EXPECT_FALSE(filter.setWindowType(6));
    EXPECT_EQ(filter.getWindowType(), MWindowFilter::kHann);
    EXPECT_NEAR(tableOf(filter)[1], 0.5, 1e-15);
    EXPECT_TRUE(filter.setWindowType(MWindowFilter::kRectangular));
    EXPECT_EQ(tableOf(filter), std::vector<double>(5, 1.0));
    EXPECT_EQ(MWindowFilter(6, 5).getWindowType(), MWindowFilter::kRectangular);
}

TEST(WindowFilter, LengthsAtTheEdges) {
    for (uint32 type = 0; type <= 5; ++type) EXPECT_EQ(tableOf(MWindowFilter(type, 1)), std::vector<double>{1});

    MWindowFilter filter(MWindowFilter::kHamming, 16);
    float sample = 3;
    EXPECT_FALSE(filter.apply(&sample, &sample, 0));
    EXPECT_FALSE(filter.apply(&sample, &sample, -8));
    EXPECT_FALSE(filter.apply(&sample, &sample, int32(MWindowFilter::kMaxLength) + 1));
    EXPECT_FALSE(filter.rebuild(0));
    EXPECT_FALSE(filter.rebuild(MWindowFilter::kMaxLength + 1));
    EXPECT_EQ(filter.getLength(), 16);
    EXPECT_EQ(sample, 3.0f);
    EXPECT_EQ(MWindowFilter(0, 0).getLength(), 1);
}

TEST(WindowFilter, CopiesAndCreationByName) {
    MWindowFilter filter(MWindowFilter::kBlackman, 64);
    MWindowFilter* copy = filter.clone();
    EXPECT_EQ(tableOf(*copy), tableOf(filter));
    EXPECT_EQ(copy->getWindowType(), MWindowFilter::kBlackman);
    copy->rebuild(8);
    EXPECT_EQ(filter.getLength(), 64);
    copy->release();

    CmObject* made = FClassRegistry::instance().createObject("MWindowFilter");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(static_cast<MWindowFilter*>(made)->getLength(), 2048);
    made->release();
}
