// The tokenizer: token by token with the delimiter that ended each, copies
// that start again, and the expression character classes.
#include "services/cmtokens.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Steps = std::vector<std::pair<std::string, char>>;

Steps split(CmTokens& tokens, const char* delimiters, int calls) {
    Steps steps;
    for (int i = 0; i < calls; ++i) {
        std::string token = tokens.nextToken(delimiters);
        steps.emplace_back(std::move(token), tokens.getLastDelimiter());
    }
    return steps;
}

TEST(StringTokenizer, SplitsAtRunsOfDelimiters) {
    CmTokens tokens("/a//b/");
    EXPECT_EQ(tokens.getLastDelimiter(), '\n');
    EXPECT_EQ(split(tokens, "/", 4), (Steps{{"a", '/'}, {"b", '/'}, {"", '/'}, {"", 0}}));
}

TEST(StringTokenizer, ATextWithoutDelimitersIsOneToken) {
    CmTokens tokens("abc");
    EXPECT_EQ(split(tokens, "/", 2), (Steps{{"abc", 0}, {"", 0}}));
}

TEST(StringTokenizer, TheEmptyTextEndsAtOnce) {
    for (CmTokens tokens : {CmTokens(""), CmTokens(nullptr), CmTokens()}) {
        EXPECT_EQ(split(tokens, "/", 1), (Steps{{"", 0}}));
    }
}

TEST(StringTokenizer, AnyDelimiterOfTheSetSplits) {
    CmTokens tokens("x=1, y=2");
    EXPECT_EQ(split(tokens, ", ", 3), (Steps{{"x=1", ','}, {"y=2", 0}, {"", 0}}));
    CmTokens whole("a/b");
    EXPECT_EQ(split(whole, nullptr, 1), (Steps{{"a/b", 0}}));
}

TEST(StringTokenizer, ACopyStartsAgainAtTheBeginning) {
    CmTokens tokens("/a/b");
    tokens.nextToken("/");
    CmTokens copy(tokens);
    EXPECT_EQ(copy.getPosition(), 0);
    EXPECT_EQ(copy.getLastDelimiter(), '/');
    EXPECT_EQ(split(copy, "/", 2), (Steps{{"a", '/'}, {"b", 0}}));
    CmTokens assigned;
    assigned = tokens;
    EXPECT_EQ(split(assigned, "/", 1), (Steps{{"a", '/'}}));
}

TEST(StringTokenizer, ComparesAndHashesByText) {
    const CmTokens a("path/one");
    const CmTokens same("path/one");
    const CmTokens b("path/two");
    EXPECT_TRUE(a.isEqual(&same));
    EXPECT_FALSE(a.isEqual(&b));
    EXPECT_LT(a.compare(&b), 0);
    EXPECT_EQ(a.hash(101), same.hash(101));
    EXPECT_EQ(CmTokens("").hash(101), 0u);
    EXPECT_EQ(a.hash(0), 0u);
    // h = (h * 64 + byte) mod size
    EXPECT_EQ(CmTokens("ab").hash(1000), uint32((97 * 64 + 98) % 1000));
}

TEST(StringTokenizer, ClassifiesExpressionCharacters) {
    const std::vector<std::pair<std::string, int32>> classes{
        {" \t\n", 4}, {"([{", 2}, {")]}", 3}, {"+-*/&|=<>!~", 1}, {"a0_.,", 0}};
    for (const auto& [characters, kind] : classes) {
        for (char c : characters) EXPECT_EQ(classifyExpressionChar(c), kind) << c;
    }
    EXPECT_EQ(classifyExpressionChar('\0'), 1);
}

}  // namespace
