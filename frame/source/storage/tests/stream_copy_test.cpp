// Copying a counted run of bytes from one stream to another.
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

TEST(StreamCopyFrom, CopiesFromTheSourcePositionAcrossBlocks) {
    std::string bytes = pattern(2600);
    FMemoryStream source;
    source.writeRaw(bytes.data(), int64(bytes.size()));
    source.seek(100, FMemoryStream::kSeekSet);
    FMemoryStream destination;
    EXPECT_TRUE(destination.copyFrom(source, 2500));
    EXPECT_EQ(contents(destination), bytes.substr(100));
    EXPECT_EQ(source.tell(), 2600);
}

TEST(StreamCopyFrom, CountZeroCopiesNothing) {
    FMemoryStream source;
    source.writeRaw("abc", 3);
    source.rewind();
    FMemoryStream destination;
    EXPECT_TRUE(destination.copyFrom(source, 0));
    EXPECT_EQ(destination.getSize(), 0);
}

TEST(StreamCopyFrom, ShortSourceWritesOnlyWhatWasReadAndFails) {
    std::string bytes = pattern(1500);
    FMemoryStream source;
    source.writeRaw(bytes.data(), int64(bytes.size()));
    source.rewind();
    FMemoryStream destination;
    EXPECT_FALSE(destination.copyFrom(source, 3000));
    EXPECT_EQ(contents(destination), bytes);
}

TEST(StreamCopyFrom, ShortWriteFails) {
    std::string bytes = pattern(2000);
    FMemoryStream source;
    source.writeRaw(bytes.data(), int64(bytes.size()));
    source.rewind();
    ScriptedStream destination;
    destination.writeLimit = 1500;
    EXPECT_FALSE(destination.copyFrom(source, 2000));
    EXPECT_EQ(destination.output, bytes.substr(0, 1500));
}

}  // namespace
