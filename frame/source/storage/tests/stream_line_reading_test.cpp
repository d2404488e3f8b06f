// Reading lines of text from a stream: into a character buffer (readLine) and
// into a byte buffer with optional trimming (readTextLine).
#include "scriptedstream.h"
#include "base/cmbuffer.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

void fill(FMemoryStream& stream, const std::string& bytes) {
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
}

struct ReadLineCase {
    const char* what;
    std::string bytes;
    int64 maxSize;
    int64 length;
    std::string text;
    int64 positionAfter;
};

const ReadLineCase kReadLineCases[] = {
    {"CR LF ends the line and is dropped", "abc\r\ndef", 10, 3, "abc", 5},
    {"LF alone is kept", "abc\ndef", 10, 4, "abc\n", 4},
    {"a zero byte ends the line", std::string("ab\0cd", 5), 10, 2, "ab", 3},
    {"the end of the data ends the line", "abc", 10, 3, "abc", 3},
    // The byte that does not fit stays in the stream.
    {"a long line fills the buffer", "abcdefghijklm", 10, 9, "abcdefghi", 9},
    {"a line that fits exactly with its LF", "abcdefghi\nz", 10, 9, "abcdefghi", 10},
    {"a CR LF split by the buffer's end", "abcdefgh\r\nz", 10, 8, "abcdefgh", 10},
    {"one byte of room holds only the zero", "abc", 1, 0, "", 0},
    {"nothing left", "", 10, 0, "", 0},
};

TEST(StreamReadLine, SplitsAsTheLineEndsSay) {
    for (const ReadLineCase& c : kReadLineCases) {
        FMemoryStream stream;
        fill(stream, c.bytes);
        char buffer[16];
        std::memset(buffer, 'X', sizeof buffer);
        EXPECT_EQ(stream.readLine(buffer, c.maxSize), c.length) << c.what;
        EXPECT_EQ(std::string(buffer), c.text) << c.what;
        EXPECT_EQ(stream.tell(), c.positionAfter) << c.what;
        EXPECT_EQ(buffer[c.maxSize], 'X') << c.what << ": wrote past the buffer";
    }
}

TEST(StreamReadLine, ALongLineArrivesWholeInPieces) {
    FMemoryStream stream;
    fill(stream, "abcdefghijklm\n");
    char buffer[10];
    std::string joined;
    while (stream.readLine(buffer, sizeof buffer) > 0) joined += buffer;
    EXPECT_EQ(joined, "abcdefghijklm\n");
}

TEST(StreamReadLine, NoRoomReadsAndWritesNothing) {
    FMemoryStream stream;
    fill(stream, "abc");
    char buffer[4] = {'X', 'X', 'X', 'X'};
    EXPECT_EQ(stream.readLine(buffer, 0), 0);
    EXPECT_EQ(stream.readLine(buffer, -3), 0);
    EXPECT_EQ(buffer[0], 'X');
    EXPECT_EQ(stream.tell(), 0);
}

std::string textOf(const CmBuffer& line) {
    const Orvanta::Buffer& bytes = line.getBuffer();
    return std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getFillSize());
}

struct TextLineCase {
    const char* what;
    std::string bytes;
    bool trim;
    std::string line;
    int64 positionAfter;
};

const std::string kSpacedLines("  a b \r\n\r\nnext");

const TextLineCase kTextLineCases[] = {
    {"trimmed, inner space kept", kSpacedLines, true, "a b", 10},
    {"untrimmed, up to the first line end", kSpacedLines, false, "  a b ", 10},
    {"no line end", "abcd", false, "abcd", 4},
    {"tabs are trimmed too", "\t x\t\n", true, "x", 5},
    {"a blank line in trim mode", "  \t \nx", true, "", 5},
    {"an empty line", "\nx", false, "", 1},
    {"LF CR LF are skipped together", "a\n\r\nb", false, "a", 4},
};

TEST(StreamReadTextLine, SplitsAndTrims) {
    for (const TextLineCase& c : kTextLineCases) {
        FMemoryStream stream;
        fill(stream, c.bytes);
        CmBuffer line;
        ASSERT_TRUE(stream.readTextLine(line, c.trim)) << c.what;
        EXPECT_EQ(textOf(line), c.line) << c.what;
        EXPECT_EQ(line.getBuffer().getData()[line.getBuffer().getFillSize()], 0) << c.what;
        EXPECT_EQ(stream.tell(), c.positionAfter) << c.what;
    }
}

TEST(StreamReadTextLine, ReadsLineAfterLineUntilTheEnd) {
    FMemoryStream stream;
    fill(stream, "one\r\n\r\ntwo\nthree");
    CmBuffer line;
    std::string lines;
    while (stream.readTextLine(line, true)) lines += textOf(line) + "|";
    EXPECT_EQ(lines, "one|two|three|");
}

TEST(StreamReadTextLine, FailsAtTheEndAndOnStreamsThatCannotSeek) {
    FMemoryStream empty;
    CmBuffer line;
    EXPECT_FALSE(empty.readTextLine(line, false));

    ScriptedStream unseekable("abc\n");
    EXPECT_FALSE(unseekable.readTextLine(line, false));
}

}  // namespace
