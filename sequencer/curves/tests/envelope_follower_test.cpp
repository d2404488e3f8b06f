#include "curves/meanbuffer.h"
#include "curves/menvelopefollower.h"

#include "base/classregistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

std::vector<float> feed(mEnvelopeFollower& follower, const std::vector<float>& samples) {
    std::vector<float> envelopes;
    for (float sample : samples) {
        follower.process(sample);
        envelopes.push_back(follower.getEnvelope());
    }
    return envelopes;
}

std::vector<float> valuesOf(const meanBuffer& buffer) {
    std::vector<float> values;
    for (uint32 i = 0; i < buffer.getCapacity(); ++i) values.push_back(buffer.getValueAt(i));
    return values;
}

}  // namespace

TEST(EnvelopeFollower, Coefficients) {
    struct Row {
        int32 attackSamples, releaseSamples;
        float attack, release, tolerance;
    };
    const Row rows[] = {
        {1, 1, 0.01f, 0.01f, 0},
        {100, 1000, 0.955f, 0.9954f, 5e-4f},
        {0, 0, 0, 0, 0},
        {-1, -1000, 0, 0, 0},
        {INT32_MIN, 50, 0, std::exp(std::log(0.01f) / 50), 1e-6f},
    };
    for (const Row& row : rows) {
        mAbsEnvelopeFollower follower;
        follower.setTimes(row.attackSamples, row.releaseSamples);
        EXPECT_NEAR(follower.getAttack(), row.attack, row.tolerance) << row.attackSamples;
        EXPECT_NEAR(follower.getRelease(), row.release, row.tolerance) << row.releaseSamples;
    }
}

TEST(EnvelopeFollower, FollowsTheLevel) {
    mAbsEnvelopeFollower immediate;
    immediate.setTimes(0, 0);
    EXPECT_EQ(feed(immediate, {0.5f, -2, 0.25f, 0}), (std::vector<float>{0.5f, 2, 0.25f, 0}));

    mAbsEnvelopeFollower fast;
    fast.setTimes(0, 1);  // release 0.01
    EXPECT_EQ(feed(fast, {1, 0}), (std::vector<float>{1, 0.01f}));

    mRMSEnvelopeFollower squares;
    squares.setTimes(0, 0);
    EXPECT_EQ(feed(squares, {-2, 3}), (std::vector<float>{4, 9}));

    // A negative time no longer lets the envelope run away.
    mAbsEnvelopeFollower negative;
    negative.setTimes(-10, -10);
    EXPECT_EQ(feed(negative, {1, 1, 0}), (std::vector<float>{1, 1, 0}));
}

TEST(EnvelopeFollower, AttackAndReleaseApplyByDirection) {
    mAbsEnvelopeFollower follower;
    // About 0.5: the coefficient of ln(0.01) / ln(0.5) samples, rounded.
    follower.setTimes(0, int32(std::lround(std::log(0.01) / std::log(0.5))));
    EXPECT_NEAR(follower.getRelease(), 0.5f, 0.02f);
    const std::vector<float> envelopes = feed(follower, {1, 0, 0});
    EXPECT_EQ(envelopes[0], 1.0f);
    EXPECT_FLOAT_EQ(envelopes[1], follower.getRelease());
    EXPECT_FLOAT_EQ(envelopes[2], follower.getRelease() * follower.getRelease());
}

TEST(EnvelopeFollower, SilenceDecaysToZeroWithoutSubnormals) {
    mAbsEnvelopeFollower follower;
    follower.setTimes(1, 1000);
    follower.process(1);
    for (int32 i = 0; i < 100000; ++i) {
        follower.process(0);
        const float envelope = follower.getEnvelope();
        ASSERT_TRUE(envelope == 0 || std::fpclassify(envelope) == FP_NORMAL) << i;
    }
    EXPECT_EQ(follower.getEnvelope(), 0.0f);
}

TEST(EnvelopeFollower, CopiesAndCreationByName) {
    mRMSEnvelopeFollower follower;
    follower.setTimes(10, 20);
    follower.process(0.5f);
    mRMSEnvelopeFollower* copy = follower.clone();
    EXPECT_EQ(copy->getAttack(), follower.getAttack());
    EXPECT_EQ(copy->getRelease(), follower.getRelease());
    EXPECT_EQ(copy->getEnvelope(), follower.getEnvelope());
    copy->release();

    for (const char* name : {"mAbsEnvelopeFollower", "mRMSEnvelopeFollower", "meanBuffer"}) {
        CmObject* made = FClassRegistry::instance().createObject(name);
        ASSERT_NE(made, nullptr) << name;
        EXPECT_TRUE(made->isExactType(name));
        made->release();
    }
    EXPECT_EQ(FClassRegistry::instance().createObject("mEnvelopeFollower"), nullptr);
    ASSERT_NE(FClassRegistry::instance().findClass("mEnvelopeFollower"), nullptr);
}

TEST(MeanBuffer, FillAndResize) {
    meanBuffer buffer(4, 0);
    EXPECT_EQ(valuesOf(buffer), std::vector<float>(4, 0));
    buffer.fill(2, 10);
    EXPECT_EQ(buffer.getCount(), 4u);
    EXPECT_EQ(buffer.getSum(), 8);
    EXPECT_EQ(buffer.getPosition(), 0u);

    buffer.fill(3, 2);
    buffer.resize(6);  // mean 3 of the two counted values
    EXPECT_EQ(valuesOf(buffer), std::vector<float>(6, 3));
    EXPECT_EQ(buffer.getCount(), 2u);
    EXPECT_EQ(buffer.getSum(), 6);
    EXPECT_EQ(buffer.getPosition(), 2u);

    buffer.resize(0);
    EXPECT_EQ(buffer.getCapacity(), 1u);
    EXPECT_EQ(buffer.getCount(), 1u);
    EXPECT_EQ(buffer.getPosition(), 0u);  // wrapped at the capacity
    EXPECT_EQ(meanBuffer(0, 0).getCapacity(), 1u);
}

TEST(MeanBuffer, WeightedMode) {
    meanBuffer buffer(3, 0.5f);
    EXPECT_FLOAT_EQ(buffer.getWeightSum(), 1.75f);
    buffer.fill(1.75f, 3);
    buffer.resize(2);  // mean = sum / weight sum = 5.25 / 1.75
    EXPECT_FLOAT_EQ(buffer.getWeightSum(), 1.5f);
    EXPECT_EQ(valuesOf(buffer), std::vector<float>(2, 3));
    EXPECT_EQ(buffer.getCount(), 2u);

    buffer.drop(1);
    EXPECT_EQ(buffer.getCapacity(), 1u);
    EXPECT_EQ(buffer.getCount(), 1u);
    EXPECT_TRUE(std::isfinite(buffer.getValueAt(0)));

    // More than it holds: the smallest buffer, holding the mean, and nothing
    // huge is allocated.
    meanBuffer more(4, 0.5f);
    more.fill(1, 2);
    more.drop(100);
    EXPECT_EQ(more.getCapacity(), 1u);
    EXPECT_EQ(more.getCount(), 1u);
    EXPECT_FLOAT_EQ(more.getSum(), 2 / 1.875f);
}

TEST(MeanBuffer, PlainDropForgetsTheOldest) {
    meanBuffer buffer(4, 0);
    buffer.fill(0, 0);
    buffer.fill(1, 4);
    // Slots 1, 1, 1, 1 at position 0: the first drop takes slot 0.
    buffer.drop(1);
    EXPECT_EQ(buffer.getCount(), 3u);
    EXPECT_EQ(buffer.getSum(), 3);
    EXPECT_EQ(buffer.getPosition(), 0u);

    buffer.drop(10);
    EXPECT_EQ(buffer.getCount(), 0u);
    EXPECT_EQ(buffer.getSum(), 0);
    buffer.drop(1);
    EXPECT_EQ(buffer.getCount(), 0u);

    meanBuffer partly(8, 0);
    partly.fill(2, 3);
    partly.drop(1);
    EXPECT_EQ(partly.getCount(), 2u);
    EXPECT_EQ(partly.getSum(), 4);
    EXPECT_EQ(partly.getPosition(), 2u);  // the capacity exceeds the former count
}

TEST(MeanBuffer, CopiesOwnTheirValues) {
    meanBuffer buffer(3, 0);
    buffer.fill(5, 3);
    meanBuffer* copy = buffer.clone();
    copy->fill(1, 1);
    EXPECT_EQ(valuesOf(buffer), std::vector<float>(3, 5));
    EXPECT_EQ(buffer.getSum(), 15);
    copy->release();
}
