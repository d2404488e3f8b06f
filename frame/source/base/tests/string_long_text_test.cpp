// Long texts: the length the string keeps beside its block must always be the
// count of bytes before the first zero, whatever wrote them, and searching
// must find the first place a byte-wise (or case-blind) comparison at every
// position would find.
#include "base/orvantastring.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <strings.h>

namespace {

using Orvanta::String;

void expectCountedLength(const String& s, const char* step) {
    EXPECT_EQ(s.length(), int32(std::strlen(s.text()))) << step;
}

TEST(StringLongText, AppendingInSmallPiecesKeepsTextAndLength) {
    String s;
    std::string expected;
    for (int i = 0; i < 8192; ++i) {
        const std::string piece = std::to_string(i % 100000000 + 10000000);
        s.append(piece.c_str());
        expected += piece;
    }
    EXPECT_EQ(s.length(), int32(expected.size()));
    EXPECT_EQ(s.text(), expected);
    s.remove(0);
    EXPECT_FALSE(s.hasBuffer());
    EXPECT_EQ(s.length(), 0);
}

TEST(StringLongText, EveryEditLeavesTheLengthOfTheTextBeforeItsFirstZero) {
    const std::string seed(300, 'x');
    struct Edit {
        const char* name;
        std::function<void(String&)> apply;
    };
    const Edit edits[] = {
        {"append", [](String& s) { s.append("tail text"); }},
        {"appendChars zero", [](String& s) { s.appendChars('\0', 3); }},
        {"insertChars zero", [](String& s) { s.insertChars(5, '\0', 2); }},
        {"replace by zeros", [](String& s) { s.replace(10, 4, '\0', 1); }},
        {"replaceChar to zero", [](String& s) { s.replaceChar('x', '\0'); }},
        {"removeChar", [](String& s) { s.removeChar('x'); }},
        {"remove middle", [](String& s) { s.remove(2, 100); }},
        {"remove all", [](String& s) { s.remove(0); }},
        {"trim", [](String& s) { s.insert(0, "   "); s.append("  "); s.trim(); }},
        {"trimNonAlpha", [](String& s) { s.insert(0, "12"); s.trimNonAlpha(true); }},
        {"resize shorter", [](String& s) { s.resize(7); }},
        {"resize longer", [](String& s) { s.resize(1000); }},
        {"assign shorter", [](String& s) { s.assign("abc"); }},
        {"assign from own text", [](String& s) { s.assign(s.text() + 4); }},
        {"append own text", [](String& s) { s.append(s.text() + 1, 20); }},
        {"adopt", [](String& s) { s.adopt(strdup("adopted")); }},
        {"detach", [](String& s) { std::free(s.detach()); }},
        {"printf", [](String& s) { s.printf("%s-%d", "n", 42); }},
    };
    for (const Edit& edit : edits) {
        String s(seed.c_str());
        edit.apply(s);
        expectCountedLength(s, edit.name);
        s.append("more");  // appends behind whatever length it kept
        expectCountedLength(s, edit.name);
        EXPECT_EQ(std::string(s.text()).substr(std::max<size_t>(std::strlen(s.text()), 4) - 4), "more") << edit.name;
    }
}

TEST(StringLongText, AStoredTextWithAZeroInsideReadsToItsFirstZero) {
    FMemoryStream stream;
    stream.writeInt32(8);
    stream.writeRaw("abc\0defg", 8);
    stream.rewind();
    String s;
    ASSERT_TRUE(s.readFromStream(stream));
    EXPECT_EQ(s.length(), 3);
    s.append("!");
    EXPECT_STREQ(s.text(), "abc!");
}

// The first position where n bytes compare equal, tried at every position.
int32 firstPlaceByComparing(const std::string& text, const std::string& needle, bool ignoreCase) {
    if (needle.empty() || needle.size() > text.size()) return -1;
    for (size_t p = 0; p + needle.size() <= text.size(); ++p) {
        const char* at = text.c_str() + p;
        const int result = ignoreCase ? strncasecmp(at, needle.c_str(), needle.size())
                                      : strncmp(at, needle.c_str(), needle.size());
        if (result == 0) return int32(p);
    }
    return -1;
}

TEST(StringLongText, SearchingFindsTheFirstPlaceInEitherMode) {
    std::mt19937 random(11);
    const std::string alphabet = "aAbB#";
    auto randomText = [&](size_t length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
        return text;
    };
    for (int round = 0; round < 3000; ++round) {
        const std::string text = randomText(random() % 400);
        const std::string needle = randomText(1 + random() % 6);
        const String haystack(text.c_str());
        for (const int32 mode : {1, 2}) {
            EXPECT_EQ(haystack.indexOf(needle.c_str(), -1, mode), firstPlaceByComparing(text, needle, mode == 2))
                << "'" << needle << "' in '" << text << "' mode " << mode;
        }
    }
}

TEST(StringLongText, ACountBeyondTheSearchedTextsZeroNeverMatches) {
    const String haystack(std::string(100, 'a').c_str());
    EXPECT_EQ(haystack.indexOf("aa", 2, 1), 0);
    EXPECT_EQ(haystack.indexOf("aa", 5, 1), -1);
    EXPECT_EQ(haystack.indexOf("AA", 5, 2), -1);
}

TEST(StringLongText, ReplacingEveryOccurrenceInALongText) {
    std::string text;
    for (int i = 0; i < 2000; ++i) text += "Track-";
    String s(text.c_str());
    EXPECT_EQ(s.replaceText("-", ", ", true), 2);
    EXPECT_EQ(s.length(), 2000 * 7);
    EXPECT_EQ(s.indexOf("track,", -1, 2), 0);
    EXPECT_EQ(s.indexOf("Track, Track", -1, 1), 0);
}

}  // namespace
