// The character parser over a memory stream: tokens, lines, terminators,
// identifiers, and the end of the data or a zero byte.
#include "services/fparser.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A memory stream holding the bytes, read from the start.
class Text {
public:
    explicit Text(const std::string& bytes) {
        stream.writeRaw(bytes.data(), int64(bytes.size()));
        stream.rewind();
    }
    FMemoryStream stream;
};

TEST(CharacterParser, ARequestLineByTokenThenLine) {
    Text text("GET /a HTTP/1.0\r\n");
    FParser parser(&text.stream);
    FString word;
    ASSERT_TRUE(parser.readToken(word, true));
    EXPECT_STREQ(word.text(), "GET");
    EXPECT_EQ(parser.getCurrent(), '/');
    FString rest;
    ASSERT_TRUE(parser.readLine(rest));
    EXPECT_STREQ(rest.text(), "/a HTTP/1.0");
    EXPECT_EQ(parser.getCurrent(), '\n') << "only the CR of CR LF is consumed";
}

TEST(CharacterParser, AnEmptyStreamHasNoLine) {
    Text text("");
    FParser parser(&text.stream);
    FString line("old");
    EXPECT_FALSE(parser.readLine(line));
    EXPECT_STREQ(line.text(), "");
    EXPECT_FALSE(parser.skipLine());
}

TEST(CharacterParser, ALastLineWithoutLineEndCounts) {
    Text text("one\ntwo");
    FParser parser(&text.stream);
    FString line;
    ASSERT_TRUE(parser.readLine(line));
    EXPECT_STREQ(line.text(), "one");
    ASSERT_TRUE(parser.readLine(line));
    EXPECT_STREQ(line.text(), "two");
    EXPECT_FALSE(parser.readLine(line));
}

struct UntilCase {
    const char* name;
    std::string data;
    bool found;
    const char* read;
    char currentAfter;
};

class ReadUntil : public ::testing::TestWithParam<UntilCase> {};

TEST_P(ReadUntil, StopsAfterTheTerminator) {
    const UntilCase& c = GetParam();
    Text text(c.data);
    FParser parser(&text.stream);
    FString out;
    EXPECT_EQ(parser.readUntil("\r\n\r\n", out), c.found);
    EXPECT_STREQ(out.text(), c.read);
    EXPECT_EQ(parser.getCurrent(), c.currentAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ReadUntil,
    ::testing::Values(UntilCase{"HeaderThenBody", "Host: h\r\nA: b\r\n\r\nbody", true, "Host: h\r\nA: b", 'b'},
                      UntilCase{"TerminatorAtTheEnd", "abc\r\n\r\n", true, "abc", 0},
                      UntilCase{"TerminatorOnly", "\r\n\r\nx", true, "", 'x'},
                      UntilCase{"NoTerminator", "abc\r\n", false, "abc\r\n", 0},
                      UntilCase{"ShorterThanTerminator", "ab", false, "ab", 0},
                      UntilCase{"ZeroByte", std::string("ab\0\r\n\r\n", 7), false, "ab", 0}),
    [](const ::testing::TestParamInfo<UntilCase>& info) { return std::string(info.param.name); });

TEST(CharacterParser, ReadUntilAppendsToWhatTheTextHeld) {
    Text text("b;c");
    FParser parser(&text.stream);
    FString out("a");
    ASSERT_TRUE(parser.readUntil(";", out));
    EXPECT_STREQ(out.text(), "ab");
}

TEST(CharacterParser, IdentifiersUseLettersDigitsAndTheGivenCharacters) {
    Text text("a_b c");
    FParser parser(&text.stream);
    FString name;
    ASSERT_TRUE(parser.readIdentifier(name));
    EXPECT_STREQ(name.text(), "a");
    EXPECT_EQ(parser.getCurrent(), '_');
    EXPECT_FALSE(parser.readIdentifier(name)) << "'_' starts no identifier of its own";

    parser.setIdentifierChars("_");
    parser.rewind();
    ASSERT_TRUE(parser.readIdentifier(name));
    EXPECT_STREQ(name.text(), "a_b");
    parser.skipDelimiters();
    ASSERT_TRUE(parser.readIdentifier(name));
    EXPECT_STREQ(name.text(), "c");
}

TEST(CharacterParser, AZeroByteEndsReadingAsTheEndDoes) {
    Text text(std::string("ab\0cd", 5));
    FParser parser(&text.stream);
    FString out;
    EXPECT_EQ(parser.readChars(out, 10), 2);
    EXPECT_STREQ(out.text(), "ab");
    EXPECT_EQ(parser.readChars(out, 10), 0);

    Text identifier(std::string("ab\0cd", 5));
    parser.setStream(&identifier.stream);
    ASSERT_TRUE(parser.readIdentifier(out));
    EXPECT_STREQ(out.text(), "ab");
    EXPECT_EQ(parser.getCurrent(), 0);
}

TEST(CharacterParser, DelimitersAndLinesCanBeSkipped) {
    Text text("a, b\r\nnext");
    FParser parser(&text.stream);
    parser.setDelimiters(", ");
    FString token;
    ASSERT_TRUE(parser.readToken(token, true));
    EXPECT_STREQ(token.text(), "a");
    EXPECT_EQ(parser.getCurrent(), 'b');
    EXPECT_TRUE(parser.skipLine());
    EXPECT_EQ(parser.getCurrent(), '\n');
    EXPECT_TRUE(parser.skipLine());
    ASSERT_TRUE(parser.readToken(token, false));
    EXPECT_STREQ(token.text(), "next");
    EXPECT_EQ(parser.readChars(token, 0), 0);
}

TEST(CharacterParser, WithoutAStreamNothingIsRead) {
    FParser parser;
    FString out;
    EXPECT_FALSE(parser.readToken(out, true));
    parser.setStream(nullptr);
    EXPECT_FALSE(parser.readLine(out));
    EXPECT_EQ(parser.getCurrent(), 0);
}

}  // namespace
