#include "platform/system/limits.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

TEST(Limits, RaiseOpenFilesIsClampedToTheHardLimit)
{
    const plat::system::Limit before = plat::system::openFileLimit();
    ASSERT_TRUE(plat::system::raiseLimits(10240, false));
    const plat::system::Limit after = plat::system::openFileLimit();
    const uint64_t expected = before.hard == RLIM_INFINITY ? 10240 : std::min<uint64_t>(10240, before.hard);
    EXPECT_GE(after.soft, std::min(expected, before.hard));
    EXPECT_EQ(after.hard, before.hard);
}

TEST(Limits, NeverLowersALimitAlreadyHigher)
{
    const plat::system::Limit before = plat::system::openFileLimit();
    ASSERT_TRUE(plat::system::raiseLimits(1, false));
    EXPECT_EQ(plat::system::openFileLimit().soft, before.soft);
}

TEST(Limits, StackGoesToItsHardMaximum)
{
    ASSERT_TRUE(plat::system::raiseLimits(0, true));
    const plat::system::Limit stack = plat::system::stackLimit();
    EXPECT_EQ(stack.soft, stack.hard);
}

}  // namespace
