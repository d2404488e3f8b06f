// Counted texts on streams: the exact bytes written, and the counts a reader
// refuses so that a damaged file cannot choose how much memory is taken.
#include "scriptedstream.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Orvanta::FStreamer;

std::string contents(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

std::string storedCount(int32 count) {
    return {char(count), char(count >> 8), char(count >> 16), char(uint32(count) >> 24)};
}

struct FreeText {
    void operator()(char* text) const { std::free(text); }
};
using Text = std::unique_ptr<char, FreeText>;

struct WriteCase {
    const char* name;
    const char* text;
    int16 byteOrder;
    std::string bytes;
};

class CountedTextWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(CountedTextWrite, WritesCountAndBytes) {
    const WriteCase& c = GetParam();
    FMemoryStream stream;
    stream.byteOrder = c.byteOrder;
    EXPECT_TRUE(stream.writeCountedString(c.text));
    EXPECT_EQ(contents(stream), c.bytes);
    EXPECT_EQ(FStream::countedStringSize(c.text), int32(c.bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountedTextWrite,
    testing::Values(WriteCase{"Null", nullptr, FStreamer::kLittleEndian, std::string(4, '\0')},
                    WriteCase{"Empty", "", FStreamer::kLittleEndian, std::string("\1\0\0\0\0", 5)},
                    WriteCase{"TextLittleEndian", "abc", FStreamer::kLittleEndian, std::string("\4\0\0\0abc\0", 8)},
                    WriteCase{"TextBigEndian", "abc", FStreamer::kBigEndian, std::string("\0\0\0\4abc\0", 8)}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

TEST(CountedTextWriteFailure, ShortWriteIsReported) {
    ScriptedStream stream;
    stream.writeLimit = 6;
    EXPECT_FALSE(stream.writeCountedString("abc"));
}

TEST(CountedTextRead, ReadsBackWhatWasWritten) {
    FMemoryStream stream;
    stream.writeCountedString("hello");
    stream.rewind();
    Text text(stream.readCountedString());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "hello");
    EXPECT_EQ(stream.tell(), 10);
}

struct RefusedCase {
    const char* name;
    std::string bytes;
    int64 positionAfter;
};

class CountedTextRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(CountedTextRefused, GivesNull) {
    const RefusedCase& c = GetParam();
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    stream.writeRaw(c.bytes.data(), int64(c.bytes.size()));
    stream.rewind();
    Text text(stream.readCountedString());
    EXPECT_EQ(text, nullptr);
    EXPECT_EQ(stream.tell(), c.positionAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CountedTextRefused,
    testing::Values(RefusedCase{"CutCount", std::string("\4\0", 2), 2},
                    RefusedCase{"CountZero", storedCount(0) + "abc", 4},
                    RefusedCase{"NegativeCount", storedCount(-1) + "abc", 4},
                    RefusedCase{"CountBeyondTheData", storedCount(5) + "abc", 4},
                    RefusedCase{"HugeCount", storedCount(INT32_MAX) + "abc", 4}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(CountedTextRead, CountEqualToTheRestIsRead) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    std::string bytes = storedCount(4) + std::string("abc\0", 4);
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
    Text text(stream.readCountedString());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "abc");
}

TEST(CountedTextRead, MissingZeroIsSupplied) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    std::string bytes = storedCount(3) + "abc";
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
    Text text(stream.readCountedString());
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text.get(), "ab");
}

TEST(CountedTextRead, UnseekableStreamWithHugeCountGivesNullAfterItsData) {
    ScriptedStream stream(storedCount(INT32_MAX) + std::string(100000, 'x'));
    stream.byteOrder = FStreamer::kLittleEndian;
    EXPECT_EQ(Text(stream.readCountedString()), nullptr);
    EXPECT_EQ(stream.readPosition, stream.input.size());
}

TEST(CountedTextRead, UnseekableStreamReadsLongText) {
    std::string body(200000, 'y');
    ScriptedStream stream(storedCount(int32(body.size() + 1)) + body + '\0');
    stream.byteOrder = FStreamer::kLittleEndian;
    Text text(stream.readCountedString());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(text.get()), body);
}

TEST(StreamWriteString, WithAndWithoutZero) {
    FMemoryStream stream;
    EXPECT_EQ(stream.writeString("ab", false), 2);
    EXPECT_EQ(stream.writeString("cd", true), 3);
    EXPECT_EQ(stream.writeString(nullptr, true), 0);
    EXPECT_EQ(contents(stream), std::string("abcd\0", 5));
}

}  // namespace
