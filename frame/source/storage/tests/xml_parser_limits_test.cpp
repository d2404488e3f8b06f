// The fixed bounds of the XML reader, at exactly the limit and one beyond,
// so that the sanitizers see every gathering loop reach its end: attribute
// names and values, token sizes, runs of character data, comments and white
// space longer than a token, and the depth of nested parses.
#include "xmltrace.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

constexpr int32 kToken = FXmlParser::kTokenSize;

struct Limit {
    const char* name;
    std::string document;
    int32 error;
};

std::string attributeWithName(size_t length) { return "<a " + std::string(length, 'n') + "=\"v\"/>"; }
std::string attributeWithValue(size_t length) { return "<a v=\"" + std::string(length, 'v') + "\"/>"; }

class ParserLimit : public testing::TestWithParam<Limit> {};

TEST_P(ParserLimit, AcceptsUpToTheLimit) {
    const Limit& limit = GetParam();
    for (Source source : {Source::Blocks, Source::Bytes}) {
        const Trace trace = traceDocument(limit.document, 0, source);
        EXPECT_EQ(trace.error, limit.error);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, ParserLimit,
    testing::Values(Limit{"Name47", attributeWithName(FXmlParser::kMaxNameLength), 0},
                    Limit{"Name48", attributeWithName(FXmlParser::kMaxNameLength + 1), 1},
                    Limit{"Value2047", attributeWithValue(FXmlParser::kMaxValueLength), 0},
                    Limit{"Value2048", attributeWithValue(FXmlParser::kMaxValueLength + 1), 1},
                    // '<' and the name fill the token but for its zero.
                    Limit{"TagName4094", "<" + std::string(kToken - 2, 't') + "/>", 0},
                    Limit{"TagName4095", "<" + std::string(kToken - 2 + 1, 't') + "/>", 1},
                    Limit{"AttributeTokenTooLong", "<a " + std::string(kToken, 'n') + "=\"v\"/>", 1},
                    Limit{"EndTag4095", "<a>" + std::string("</a") + std::string(kToken - 5, 'x') + ">", 0},
                    Limit{"EndTag4096", "<a>" + std::string("</a") + std::string(kToken - 4, 'x') + ">", 1},
                    Limit{"InstructionTarget", "<?" + std::string(kToken, 'x') + "?>", 1}),
    [](const testing::TestParamInfo<Limit>& info) { return info.param.name; });

TEST(ParserLimits, AcceptedNameAndValueArriveWhole) {
    const std::string name(FXmlParser::kMaxNameLength, 'n');
    const std::string value(FXmlParser::kMaxValueLength, 'v');
    const Trace trace = traceDocument("<a " + name + "=\"" + value + "\"/>");
    EXPECT_EQ(trace.events, (Events{"<a " + name + "=\"" + value + "\"/>"}));
}

// Long character data arrives in chunks no larger than a token, then the marker.
TEST(ParserLimits, LongTextInChunks) {
    for (size_t length : {size_t(kToken - 1), size_t(kToken), size_t(kToken + 1), size_t(10000)}) {
        const std::string text(length, 'x');
        const Trace trace = traceDocument("<a>" + text + "</a>");
        ASSERT_TRUE(trace.ok);
        ASSERT_GE(trace.chunkSizes.size(), 2u);
        EXPECT_EQ(trace.chunkSizes.back(), 0);
        for (int32 size : trace.chunkSizes) EXPECT_LE(size, kToken);
        EXPECT_EQ(std::accumulate(trace.chunkSizes.begin(), trace.chunkSizes.end(), size_t(0)), length);
    }
    const Trace tenThousand = traceDocument("<a>" + std::string(10000, 'x') + "</a>");
    EXPECT_EQ(tenThousand.chunkSizes, (std::vector<int32>{kToken, kToken, 10000 - 2 * kToken, 0}));
}

// White space runs longer than a token, between tags and inside a tag.
TEST(ParserLimits, LongWhitespaceRuns) {
    const std::string blanks(8000, ' ');
    const std::string tabs(8000, '\t');
    EXPECT_EQ(traceDocument("<a>" + blanks + tabs + "</a>").events, (Events{"<a>", "</a>"}));
    EXPECT_EQ(traceDocument("<a" + blanks + "b=\"1\"" + tabs + "/>").events, (Events{"<a b=\"1\"/>"}));
    EXPECT_EQ(traceDocument("<a b=" + blanks + "\"1\"/>").events, (Events{"<a b=\"1\"/>"}));

    const Trace kept = traceDocument("<a>" + blanks + "</a>", FXmlParser::kKeepWhitespace);
    EXPECT_TRUE(kept.ok);
    EXPECT_EQ(kept.chunkSizes, (std::vector<int32>{kToken, 8000 - kToken, 0}));
}

// Reported comments come in chunks that leave room for their zero.
TEST(ParserLimits, LongCommentInChunks) {
    const std::string text(10000, 'c');
    const Trace trace = traceDocument("<!--" + text + "-->", FXmlParser::kReportComments);
    ASSERT_TRUE(trace.ok);
    const size_t chunk = size_t(kToken - 2);
    EXPECT_EQ(trace.events, (Events{"C[" + text.substr(0, chunk) + "]", "C[" + text.substr(0, chunk) + "]",
                                    "C[" + text.substr(0, 10000 - 2 * chunk) + "]!"}));
}

// A reader that reads each element's content with a nested parse, as the UI
// description reader does.
std::string nested(int32 depth) {
    std::string document;
    for (int32 i = 0; i < depth; ++i) document += "<e>";
    for (int32 i = 0; i < depth; ++i) document += "</e>";
    return document;
}

Trace traceNested(int32 depth) {
    FStream* stream = makeStream(nested(depth), Source::Blocks);
    TraceParser parser(stream, true);
    stream->decRef();
    parser.onStart = [](TraceParser& p, const char*) { return p.parse(nullptr); };
    Trace trace;
    trace.ok = parser.parse(nullptr);
    trace.error = parser.getError();
    return trace;
}

// The outer parse plus one per open element.
TEST(ParserLimits, NestedParseDepth) {
    const Trace atLimit = traceNested(FXmlParser::kMaxNesting - 1);
    EXPECT_TRUE(atLimit.ok);
    const Trace beyond = traceNested(FXmlParser::kMaxNesting);
    EXPECT_FALSE(beyond.ok);
    EXPECT_EQ(beyond.error, FXmlParser::kMalformed);
}

// Element nesting in one parse is held on the heap and needs no limit.
TEST(ParserLimits, DeepElementsInOneParse) {
    const Trace trace = traceDocument(nested(10000));
    EXPECT_TRUE(trace.ok);
    EXPECT_EQ(trace.events.size(), 20000u);
}

}  // namespace
