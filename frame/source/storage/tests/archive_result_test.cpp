// The archive's result code: the first failure stays, a stream that stopped
// being good turns it to the stream-failed code for good, and a reader that
// skips an object can clear it.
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

TEST(ArchiveResult, ClearingGivesGoodUntilTheStreamFailsAgain) {
    ScriptedStream stream;
    StreamOnlyArchive archive(&stream, false);
    stream.good = false;
    ASSERT_EQ(archive.getResult(), FArchive::kResultStreamFailed);
    archive.clearResult();
    EXPECT_EQ(archive.getResult(), FArchive::kResultStreamFailed) << "the stream is still not good";
    stream.good = true;
    archive.clearResult();
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
}

}  // namespace
