#include "platform/files/links.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

namespace {

TEST(LinkResolution, FollowsChainsOfAbsoluteAndRelativeLinks) {
    ScratchFolder scratch;
    const std::string target = scratch.write("target.wav", "x");
    scratch.makeFolder("sub");
    ASSERT_TRUE(plat::files::makeLink(target, scratch / "first"));
    ASSERT_TRUE(plat::files::makeLink("../first", scratch / "sub/second"));
    EXPECT_TRUE(plat::files::isLink(scratch / "sub/second"));
    EXPECT_FALSE(plat::files::isLink(target));

    const auto resolved = plat::files::resolveLink(scratch / "sub/second");
    ASSERT_TRUE(resolved.has_value());
    EXPECT_EQ(*resolved, target);
}

TEST(LinkResolution, BrokenCyclicAndPlainItemsResolveToNothing) {
    ScratchFolder scratch;
    ASSERT_TRUE(plat::files::makeLink(scratch / "nowhere", scratch / "broken"));
    ASSERT_TRUE(plat::files::makeLink("b", scratch / "a"));
    ASSERT_TRUE(plat::files::makeLink("a", scratch / "b"));
    for (const char* name : {"broken", "a", "plain", "missing"}) {
        if (std::string(name) == "plain") scratch.write(name, "");
        EXPECT_FALSE(plat::files::resolveLink(scratch / name).has_value()) << name;
    }
}

TEST(LinkResolution, AnExistingItemIsNeverReplacedByALink) {
    ScratchFolder scratch;
    const std::string file = scratch.write("file", "keep");
    EXPECT_FALSE(plat::files::makeLink(scratch / "other", file));
    EXPECT_FALSE(plat::files::isLink(file));
}

}  // namespace
