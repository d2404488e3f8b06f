// Copying between streams, a counted run of bytes or whole streams, and
// comparing whole streams.
#include "scriptedstream.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string contents(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

std::string pattern(size_t size) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = char('a' + i % 26);
    return bytes;
}

TEST(StreamCopyBytes, CopiesFromTheSourcePositionAcrossBlocks) {
    std::string bytes = pattern(2600);
    FMemoryStream source;
    source.writeRaw(bytes.data(), int64(bytes.size()));
    source.seek(100, FMemoryStream::kSeekSet);
    FMemoryStream destination;
    EXPECT_TRUE(destination.copyBytesFrom(source, 2500));
    EXPECT_EQ(contents(destination), bytes.substr(100));
    EXPECT_EQ(source.tell(), 2600);
}

TEST(StreamCopyBytes, CountZeroCopiesNothing) {
    FMemoryStream source;
    source.writeRaw("abc", 3);
    source.rewind();
    FMemoryStream destination;
    EXPECT_TRUE(destination.copyBytesFrom(source, 0));
    EXPECT_EQ(destination.getSize(), 0);
}

TEST(StreamCopyBytes, ShortSourceWritesOnlyWhatWasReadAndFails) {
    std::string bytes = pattern(1500);
    FMemoryStream source;
    source.writeRaw(bytes.data(), int64(bytes.size()));
    source.rewind();
    FMemoryStream destination;
    EXPECT_FALSE(destination.copyBytesFrom(source, 3000));
    EXPECT_EQ(contents(destination), bytes);
}

TEST(StreamCopyBytes, ShortWriteFails) {
    std::string bytes = pattern(2000);
    FMemoryStream source;
    source.writeRaw(bytes.data(), int64(bytes.size()));
    source.rewind();
    ScriptedStream destination;
    destination.writeLimit = 1500;
    EXPECT_FALSE(destination.copyBytesFrom(source, 2000));
    EXPECT_EQ(destination.output, bytes.substr(0, 1500));
}

TEST(StreamCopyBytes, CopyBytesToIsTheOtherDirection) {
    std::string bytes = pattern(1100);
    FMemoryStream source;
    source.writeRaw(bytes.data(), int64(bytes.size()));
    source.seek(50, FMemoryStream::kSeekSet);
    FMemoryStream destination;
    EXPECT_TRUE(source.copyBytesTo(destination, 1000));
    EXPECT_EQ(contents(destination), bytes.substr(50, 1000));
}

TEST(StreamCopyWhole, CopyToRewindsTheSourceFirst) {
    std::string bytes = pattern(2500);
    ScriptedStream source(bytes);
    source.readPosition = 100;
    FMemoryStream destination;
    EXPECT_TRUE(source.copyTo(destination));
    EXPECT_EQ(contents(destination), bytes);
}

TEST(StreamCopyWhole, CopyAllFromTakesTheWholeSource) {
    std::string bytes = pattern(2048);
    FMemoryStream source;
    source.writeRaw(bytes.data(), int64(bytes.size()));
    source.seek(100, FMemoryStream::kSeekSet);
    ScriptedStream destination;
    EXPECT_TRUE(destination.copyAllFrom(source));
    EXPECT_EQ(destination.output, bytes);
    EXPECT_EQ(source.tell(), 2048);
}

TEST(StreamCopyWhole, FailsOnAShortWriteOrAFailedRead) {
    ScriptedStream source(pattern(3000));
    ScriptedStream shortDestination;
    shortDestination.writeLimit = 2000;
    EXPECT_FALSE(source.copyTo(shortDestination));

    ScriptedStream failing(pattern(10));
    failing.readsFail = true;
    FMemoryStream destination;
    EXPECT_FALSE(failing.copyTo(destination));
    EXPECT_EQ(destination.getSize(), 0);
}

struct CompareCase {
    const char* what;
    std::string a;
    std::string b;
    bool same;
};

TEST(StreamCompare, ComparesWholeStreamsFromTheirStarts) {
    const std::string block = pattern(2048);
    std::string changed = pattern(2500);
    changed[2499] = '!';
    const CompareCase cases[] = {
        {"equal across blocks", pattern(2500), pattern(2500), true},
        {"the last byte differs", pattern(2500), changed, false},
        {"longer by one byte past a block", block, block + "x", false},
        {"both empty", "", "", true},
        {"one empty", "", "a", false},
    };
    for (const CompareCase& c : cases) {
        FMemoryStream a;
        FMemoryStream b;
        a.writeRaw(c.a.data(), int64(c.a.size()));
        b.writeRaw(c.b.data(), int64(c.b.size()));
        EXPECT_EQ(FStream::compareContents(a, b), c.same) << c.what;
    }
}

TEST(StreamCompare, AStreamEqualsItself) {
    FMemoryStream stream;
    stream.writeRaw("abc", 3);
    EXPECT_TRUE(FStream::compareContents(stream, stream));
}

}  // namespace
