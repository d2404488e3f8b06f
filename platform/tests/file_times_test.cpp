#include "platform/files/filetimes.h"
#include "platform/files/typecodes.h"
#include "platform/testkit/scratchfolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

namespace {

TEST(FileTimes, ReportsModificationPastTheYear2038) {
    ScratchFolder scratch;
    const std::string file = scratch.write("late.wav", "x");
    const int64_t year2100 = 4102444800;  // 2100-01-01T00:00:00Z
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(year2100), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);

    plat::files::FileTimes result;
    ASSERT_TRUE(plat::files::fileTimes(file, result));
    EXPECT_EQ(result.modifiedSec, year2100);
    EXPECT_GT(result.createdSec, 0);
    EXPECT_LE(result.createdSec, int64_t(time(nullptr)) + 1);
}

TEST(FileTimes, AMissingItemLeavesTheTimesAlone) {
    plat::files::FileTimes result{7, 9};
    EXPECT_FALSE(plat::files::fileTimes("/nonexistent/item", result));
    EXPECT_EQ(result.modifiedSec, 7);
    EXPECT_EQ(result.createdSec, 9);
}

TEST(TypeCodes, RoundTripThroughTheItemsAttribute) {
    ScratchFolder scratch;
    const std::string file = scratch.write("song.wav", "x");
    uint32_t type = 1, creator = 1;
    EXPECT_FALSE(plat::files::typeCodes(file, type, creator));
    EXPECT_EQ(type, 0u);
    EXPECT_EQ(creator, 0u);
    if (!plat::files::setTypeCodes(file, 0x57415645, 0x4C554D52))
        GTEST_SKIP() << "the temporary folder keeps no user attributes";
    ASSERT_TRUE(plat::files::typeCodes(file, type, creator));
    EXPECT_EQ(type, 0x57415645u);
    EXPECT_EQ(creator, 0x4C554D52u);
}

}  // namespace
