#include "platform/files/dropcache.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

TEST(DropCache, AnOpenFileAcceptsAnyRangeAndKeepsItsBytes) {
    ScratchFolder scratch;
    const std::string file = scratch.write("block.raw", std::string(8192, 'b'));
    const int descriptor = open(file.c_str(), O_RDONLY);
    ASSERT_GE(descriptor, 0);
    EXPECT_TRUE(plat::files::dropCache(descriptor, 0, 4096));
    EXPECT_TRUE(plat::files::dropCache(descriptor, 4096, 0));
    EXPECT_TRUE(plat::files::dropCache(descriptor, 1 << 20, 4096)) << "past the end";
    char byte = 0;
    EXPECT_EQ(pread(descriptor, &byte, 1, 5000), 1);
    EXPECT_EQ(byte, 'b');
    close(descriptor);
}

TEST(DropCache, RefusesWhatIsNoFileOrNoRange) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    struct Case {
        int descriptor;
        int64_t offset, length;
    } cases[] = {{-1, 0, 0}, {pipeEnds[0], 0, 0}, {STDIN_FILENO, -1, 0}, {STDIN_FILENO, 0, -4096}};
    for (const Case& c : cases)
        EXPECT_FALSE(plat::files::dropCache(c.descriptor, c.offset, c.length)) << c.descriptor << " " << c.offset;
    close(pipeEnds[0]);
    close(pipeEnds[1]);
}

}  // namespace
