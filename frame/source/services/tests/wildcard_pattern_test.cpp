// Wildcard patterns: '?', '*', backslash escapes, literal mode, letter case,
// the stored form, and patterns that would make a backtracking matcher crawl.
#include "services/cmregularexpression.h"

#include "base/classregistry.h"
#include "storage/farchive.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Case {
    const char* pattern;
    bool caseSensitive;
    const char* text;
    bool matches;
};

class WildcardPattern : public testing::TestWithParam<Case> {};

TEST_P(WildcardPattern, MatchesTheWholeText) {
    const Case& c = GetParam();
    const CmRegularExpression expression(c.pattern, c.caseSensitive);
    EXPECT_EQ(expression.matches(c.text), c.matches) << "'" << c.pattern << "' against '" << c.text << "'";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, WildcardPattern,
    testing::Values(
        Case{"*.txt", false, "a.TXT", true}, Case{"*.txt", false, ".txt", true},
        Case{"*.txt", false, "a.txt.bak", false}, Case{"*.txt", true, "a.TXT", false},
        // '?' is one character or none.
        Case{"a?c", true, "ac", true}, Case{"a?c", true, "abc", true}, Case{"a?c", true, "abbc", false},
        Case{"a?", true, "a", true},
        // A final '*' takes any rest; an inner one needs text where it starts.
        Case{"a*", true, "a", true}, Case{"a*", true, "abc", true}, Case{"*", true, "", true},
        Case{"a*?", true, "a", false}, Case{"a*?", true, "ab", true}, Case{"*x", true, "", false},
        Case{"*x", true, "x", true}, Case{"a*b*c", true, "aXbYc", true}, Case{"a*b*c", true, "abc", true},
        Case{"a*b*c", true, "acb", false},
        // Escapes.
        Case{"a\\*b", true, "a*b", true}, Case{"a\\*b", true, "aXb", false}, Case{"a\\?", true, "a?", true},
        Case{"a\\?", true, "a", false}, Case{"a\\\\", true, "a\\", true},
        Case{"ab\\", true, "ab", true}, Case{"ab\\", true, "abc", false},
        // Literal mode.
        Case{"**", true, "**", true}, Case{"**", true, "", false}, Case{"**", true, "abc", false},
        Case{"x**y", true, "x**y", true}, Case{"x**y", true, "xay", false}, Case{"x**y", false, "X**Y", true},
        Case{"x**y", true, "X**Y", false}, Case{"\\**", true, "*", true}, Case{"\\**", true, "*abc", true},
        Case{"\\**", true, "abc", false},
        // The empty pattern.
        Case{"", true, "", true}, Case{"", true, "a", false},
        // Case.
        Case{"ABC", false, "abc", true}, Case{"ABC", true, "abc", false}, Case{"A?C", false, "abc", true}));

TEST(WildcardPatternBasics, ANullPatternIsEmptyAndANullTextCountsAsEmpty) {
    const CmRegularExpression expression(nullptr, true);
    EXPECT_TRUE(expression.matches(""));
    EXPECT_TRUE(expression.matches(nullptr));
    EXPECT_FALSE(expression.matches("a"));
}

TEST(WildcardPatternBasics, PatternAndCaseMayBeSetAfterConstruction) {
    CmRegularExpression expression;
    expression.pattern = "*.WAV";
    expression.caseSensitive = false;
    EXPECT_TRUE(expression.matches("take.wav"));
}

TEST(WildcardPatternBasics, ManyStarsStayFast) {
    // A backtracking matcher needs about 10^25 steps here.
    const CmRegularExpression expression("*a*a*a*a*a*a*a*a*a*a*a*a*b", true);
    const std::string text(20000, 'a');
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(expression.matches(text.c_str()));
    EXPECT_TRUE(expression.matches((text + "b").c_str()));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(WildcardPatternBasics, OneExpressionIsMatchedByManyThreadsAtOnce) {
    const CmRegularExpression expression("*take?.w*v", false);
    std::vector<std::thread> threads;
    std::vector<int> hits(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 2000; ++i) hits[size_t(t)] += expression.matches(i % 2 ? "Take1.WAV" : "take.aif");
        });
    }
    for (std::thread& thread : threads) thread.join();
    for (int count : hits) EXPECT_EQ(count, 1000);
}

class BareArchive : public FArchive {
public:
    using FArchive::FArchive;
    bool writeObject(CmObject*, bool) override { return false; }
    CmObject* readObject(const char*, bool) override { return nullptr; }
};

TEST(WildcardPatternStorage, WritesThePatternAndTheFlagAndReadsThemBack) {
    FMemoryStream stream;
    stream.byteOrder = Orvanta::FStreamer::kLittleEndian;
    const CmRegularExpression original("*.mid", false);
    BareArchive writer(&stream, true);
    ASSERT_TRUE(original.write(&writer));
    const std::vector<uint8> expected{6, 0, 0, 0, '*', '.', 'm', 'i', 'd', 0, 0, 0};
    ASSERT_EQ(stream.getSize(), int64(expected.size()));
    EXPECT_EQ(std::vector<uint8>(stream.getData(), stream.getData() + expected.size()), expected);

    stream.seek(0, Orvanta::FStreamer::kSeekSet);
    BareArchive reader(&stream, false);
    CmRegularExpression copy("x", true);
    ASSERT_TRUE(copy.read(&reader));
    EXPECT_STREQ(copy.pattern.text(), "*.mid");
    EXPECT_FALSE(copy.caseSensitive);
}

TEST(WildcardPatternStorage, AnyNonzeroFlagReadsAsCaseSensitive) {
    const uint8 bytes[] = {2, 0, 0, 0, 'a', 0, 7, 0};
    FMemoryStream stream(const_cast<uint8*>(bytes), int32(sizeof bytes));
    stream.byteOrder = Orvanta::FStreamer::kLittleEndian;
    BareArchive reader(&stream, false);
    CmRegularExpression expression("", false);
    ASSERT_TRUE(expression.read(&reader));
    EXPECT_STREQ(expression.pattern.text(), "a");
    EXPECT_TRUE(expression.caseSensitive);
}

TEST(WildcardPatternStorage, RefusesAStoredPatternOfMoreThan50000Bytes) {
    for (const int32 count : {50000, 50001}) {
        FMemoryStream stream;
        stream.byteOrder = Orvanta::FStreamer::kLittleEndian;
        stream.writeInt32(count);
        const std::string body(size_t(count - 1), 'x');
        stream.writeRaw(body.c_str(), count);  // the text and its zero
        stream.writeBool(false);
        stream.seek(0, Orvanta::FStreamer::kSeekSet);
        BareArchive reader(&stream, false);
        CmRegularExpression expression("kept", true);
        EXPECT_EQ(expression.read(&reader), count == 50000) << count;
        EXPECT_EQ(expression.caseSensitive, count == 50001) << count;
    }
}

TEST(WildcardPatternStorage, AFlagCutShortFailsTheRead) {
    const uint8 bytes[] = {2, 0, 0, 0, 'a', 0, 1};
    FMemoryStream stream(const_cast<uint8*>(bytes), int32(sizeof bytes));
    stream.byteOrder = Orvanta::FStreamer::kLittleEndian;
    BareArchive reader(&stream, false);
    CmRegularExpression expression("", false);
    EXPECT_FALSE(expression.read(&reader));
    EXPECT_FALSE(expression.caseSensitive);
}

TEST(WildcardPatternStorage, TheClassIsMadeByNameWithAnEmptyCaseSensitivePattern) {
    CmObject* made = FClassRegistry::instance().createObject("CmRegularExpression");
    ASSERT_NE(made, nullptr);
    auto* expression = static_cast<CmRegularExpression*>(made);
    EXPECT_STREQ(expression->pattern.text(), "");
    EXPECT_TRUE(expression->caseSensitive);
    CmRegularExpression* copy = expression->clone();
    EXPECT_TRUE(copy->isTypeOf("CmRegularExpression"));
    copy->release();
    made->release();
}

}  // namespace
