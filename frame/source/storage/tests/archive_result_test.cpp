// The archive's result code: the first failure stays, and a stream that
// stopped being good turns it to the stream-failed code for good.
#include "scriptedstream.h"
#include "streamonlyarchive.h"

#include <gtest/gtest.h>

namespace {

TEST(ArchiveResult, GoodStreamGivesZero) {
    ScriptedStream stream;
    StreamOnlyArchive archive(&stream, true);
    EXPECT_EQ(archive.getStream(), &stream);
    EXPECT_TRUE(archive.isWriting());
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
}

TEST(ArchiveResult, FailedStreamStaysFailedAfterRecovery) {
    ScriptedStream stream;
    StreamOnlyArchive archive(&stream, false);
    stream.good = false;
    EXPECT_EQ(archive.getResult(), FArchive::kResultStreamFailed);
    stream.good = true;
    EXPECT_EQ(archive.getResult(), FArchive::kResultStreamFailed);
}

TEST(ArchiveResult, NoStreamGivesZero) {
    StreamOnlyArchive archive(nullptr, false);
    EXPECT_FALSE(archive.isWriting());
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
}

}  // namespace
