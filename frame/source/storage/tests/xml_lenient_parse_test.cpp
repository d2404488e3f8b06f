// The program's own XML reader: the callbacks each small document produces,
// with the lenient rules stored documents depend on, the options, and the
// error states. Every document is read in blocks and byte by byte, from a
// stream that can seek and from one that cannot, with the same result.
#include "files/ffiletype.h"
#include "xmltrace.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* name;
    std::string document;
    uint32 options;
    int32 error;
    Events events;
};

const uint32 kComments = FXmlParser::kReportComments;

const std::vector<Case> kCases = {
    {"ChildAfterTextIsText", "<a>x<b>y</b></a>", 0, 0, {"<a>", "T[x<b>y</b>]", "T0", "</a>"}},
    {"EmptyElementHasNoEnd", "<a>\r\n\t<b/>\r\n</a>", 0, 0, {"<a>", "<b/>", "</a>"}},
    {"EndTagClosesByPrefix", "<a>t</ab>", 0, 0, {"<a>", "T[t]", "T0", "</a>"}},
    {"OtherEndTagIsMalformed", "<a></b>", 0, 1, {"<a>"}},
    {"StrayEndTagIsMalformed", "</a>", 0, 1, {}},
    {"BlankBeforeEndTagCloseIsMalformed", "<a></a >", 0, 1, {"<a>"}},
    {"CDataGivesNoText", "<a><![CDATA[x<y]]]></a>", 0, 0, {"<a>", "</a>"}},
    {"DeclarationOnOneLine", "<?xml version=\"1.0\" encoding=\"UTF-8\"?><a/>", 0, 0, {"<a/>"}},
    {"DeclarationOverTwoLines", "<?xml version=\"1.0\"\r\nencoding=\"UTF-8\"?><a/>", 0, 1, {}},
    {"DoctypeWithSubset", "<!DOCTYPE a [<!ENTITY e \"x>y\"> ]>\r\n<a/>", 0, 0, {"<a/>"}},
    {"EndInsideComment", "<a><!-- never closed", 0, 3, {"<a>"}},
    {"EndInsideCData", "<a><![CDATA[never", 0, 3, {"<a>"}},
    {"EndInsideText", "<a>abc", 0, 3, {"<a>", "T[abc]"}},
    {"EndBetweenTagsWithOpenElements", "<a><b>", 0, 0, {"<a>", "<b>"}},
    {"Attributes", "<a x='1' y = \"&lt;&#x41;&#65;\"/>", 0, 0, {"<a x=\"1\" y=\"<AA\"/>"}},
    {"QuoteOfTheOtherKindInValue", "<a v='say \"hi\">'/>", 0, 0, {"<a v=\"say \"hi\">\"/>"}},
    {"AttributeOverLines", "<a\r\n x=\"1\"\r\n/>", 0, 0, {"<a x=\"1\"/>"}},
    {"AttributeWithoutQuoteIsMalformed", "<a x=1/>", 0, 1, {}},
    {"CommentsAndBlanksBetweenTags", "<a>\r\n  <!-- c --> <b>t</b>\r\n</a>", 0, 0,
     {"<a>", "<b>", "T[t]", "T0", "</b>", "</a>"}},
    {"NestedCommentsAreSkippedWhole", "<!-- <!-- x --> y --><a/>", 0, 0, {"<a/>"}},
    {"TextAfterChild", "<a><b/>tail</a>", 0, 0, {"<a>", "<b/>", "T[tail]", "T0", "</a>"}},
    {"LessThanInText", "<a>1 < 2</a>", 0, 0, {"<a>", "T[1 < 2]", "T0", "</a>"}},
    {"TextAtTopLevelStopsAtMarkup", "x<a/>", 0, 0, {"T[x]", "T0", "<a/>"}},
    {"SecondRootIsRead", "<a></a><b></b>", 0, 0, {"<a>", "</a>", "<b>", "</b>"}},
    {"StopAfterRoot", "<a></a><b></b>", FXmlParser::kStopAfterRoot, 0, {"<a>", "</a>"}},
    {"LeadingBlanksAreNotText", "<a> x </a>", 0, 0, {"<a>", "T[x ]", "T0", "</a>"}},
    {"KeepWhitespace", "<a> x </a>", FXmlParser::kKeepWhitespace, 0, {"<a>", "T[ x ]", "T0", "</a>"}},
    {"KeepWhitespaceStillReadsAttributes", "<a b=\"1\"> </a>", FXmlParser::kKeepWhitespace, 0,
     {"<a b=\"1\">", "T[ ]", "T0", "</a>"}},
    {"ReportedComment", "<a><!-- a-b <c --></a>", kComments, 0, {"<a>", "C[ a-b <c ]!", "</a>"}},
    {"ReportedNestedComment", "<!-- x <!-- y --> z --><a/>", kComments, 0, {"C[ x  y  z ]!", "<a/>"}},
    {"CommentOpenEndsText", "<!-- one <!-- two --><a/>", kComments | FXmlParser::kCommentOpenEndsText, 0,
     {"C[ one ]!", "C[ two ]!", "<a/>"}},
    {"CommentKeepsFirstByteOfBreak", "<!--a\r\nb\n\rc\r\rd-->", kComments, 0, {"C[a\rb\nc\r\rd]!"}},
    {"BackslashKeepsValueOpen", "<a v=\"x\\\"y\"/>", FXmlParser::kBackslashQuotes, 0, {"<a v=\"x\\\"y\"/>"}},
    {"UnknownBangIsMalformed", "<!x>", 0, 1, {}},
};

class LenientParse : public testing::TestWithParam<Case> {};

TEST_P(LenientParse, Callbacks) {
    const Case& c = GetParam();
    for (Source source : {Source::Blocks, Source::Bytes, Source::UnseekableBlocks, Source::UnseekableBytes}) {
        SCOPED_TRACE(int(source));
        const Trace trace = traceDocument(c.document, c.options, source);
        EXPECT_EQ(trace.error, c.error);
        EXPECT_EQ(trace.ok, c.error == 0);
        EXPECT_EQ(trace.events, c.events);
    }
}

INSTANTIATE_TEST_SUITE_P(Documents, LenientParse, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// An end tag that straddles the boundary of two read blocks is found without
// moving the stream back.
TEST(LenientParseBlocks, EndTagAcrossBlockBoundaries) {
    for (size_t fill = 2036; fill < 2052; ++fill) {
        const std::string text = std::string(fill, 'x') + "<b>y</b>z";
        for (Source source : {Source::Blocks, Source::UnseekableBlocks}) {
            const Trace trace = traceDocument("<a>" + text + "</a>", 0, source);
            EXPECT_TRUE(trace.ok);
            EXPECT_EQ(trace.events, (Events{"<a>", "T[" + text + "]", "T0", "</a>"})) << fill;
        }
    }
}

TEST(LenientParseErrors, TextOfEachState) {
    const std::vector<std::pair<int32, std::string>> texts = {
        {0, ""},
        {1, "Xml data malformed!"},
        {2, "Unexpected tag or invalid attributes!"},
        {3, "Unexpected end of file!"},
        {4, "Not enough actual attributes in tag!"},
        {5, "Unexpected Tag!"},
        {6, ""},
    };
    for (const auto& [state, text] : texts) {
        TraceParser parser(nullptr, true);
        parser.error = state;
        EXPECT_EQ(parser.getErrorText(), text) << state;
    }
}

// A receiver that answers false stops the parse at once; a state it set
// itself stays.
TEST(LenientParseErrors, RejectedStart) {
    for (int32 own : {0, 4}) {
        FStream* stream = makeStream("<a><b/><c/></a>", Source::Blocks);
        TraceParser parser(stream, true);
        stream->decRef();
        parser.onStart = [own](TraceParser& p, const char* name) {
            if (std::string(name) != "b") return true;
            if (own) p.error = own;
            return false;
        };
        EXPECT_FALSE(parser.parse(nullptr));
        EXPECT_EQ(parser.getError(), own ? own : 2);
        EXPECT_EQ(parser.events, (Events{"<a>", "<b/>"}));
    }
}

TEST(LenientParseErrors, LineOfTheError) {
    const std::vector<std::pair<std::string, int32>> breaks = {
        {"", 0}, {"\r\n", 1}, {"\n\r", 1}, {"\r\r", 2}, {"\n\n", 2}, {"\r\n\r\n", 2}, {"\r\n\n", 2},
    };
    for (const auto& [lineBreaks, lines] : breaks) {
        FStream* stream = makeStream("<a x=\"1\r\n2\">" + lineBreaks + "</b>", Source::Bytes);
        TraceParser parser(stream, false);
        stream->decRef();
        EXPECT_FALSE(parser.parse(nullptr));
        EXPECT_EQ(parser.getLine(), lines + 1);
        Orvanta::String location;
        parser.getErrorLocation(location);
        EXPECT_STREQ(location.text(), ("Line " + std::to_string(lines + 2)).c_str());
    }
}

// A nested parse from startElement consumes the element just opened and
// hands the loop back to the caller after its end tag.
TEST(LenientParseNesting, ParseFromStartElementReadsOneElement) {
    FStream* stream = makeStream("<a><b>t</b><c/></a>", Source::Blocks);
    TraceParser parser(stream, true);
    stream->decRef();
    std::vector<std::string> seen;
    parser.onStart = [&seen](TraceParser& p, const char* name) {
        if (std::string(name) == "b") {
            EXPECT_STREQ(p.getCurrentElement().text(), "b");
            EXPECT_TRUE(p.parse(nullptr));
            seen = p.events;
            EXPECT_STREQ(p.getCurrentElement().text(), "a");
        }
        return true;
    };
    EXPECT_TRUE(parser.parse(nullptr));
    EXPECT_EQ(seen, (Events{"<a>", "<b>", "T[t]", "T0", "</b>"}));
    EXPECT_EQ(parser.events, (Events{"<a>", "<b>", "T[t]", "T0", "</b>", "<c/>", "</a>"}));
    EXPECT_STREQ(parser.getCurrentElement().text(), "");
}

TEST(LenientParseNesting, SkipElementSuppressesTextAndEnds) {
    FStream* stream = makeStream("<a><b>t<c x=\"1\"/></b><d>u</d></a>", Source::Blocks);
    TraceParser parser(stream, true);
    stream->decRef();
    parser.onStart = [](TraceParser& p, const char* name) {
        return std::string(name) != "b" || p.skipElement();
    };
    EXPECT_TRUE(parser.parse(nullptr));
    EXPECT_EQ(parser.events, (Events{"<a>", "<b>", "<d>", "T[u]", "T0", "</d>", "</a>"}));
}

// The parser reports the stream position of the first byte it has not used,
// whatever it has read ahead.
TEST(LenientParsePosition, TellAfterTheRoot) {
    for (Source source : {Source::Blocks, Source::Bytes}) {
        FStream* stream = makeStream("<a>t</a><b/>rest", source);
        TraceParser parser(stream, isBuffered(source));
        parser.setOptions(FXmlParser::kStopAfterRoot);
        EXPECT_TRUE(parser.parse(nullptr));
        EXPECT_EQ(parser.tell(), 8);
        stream->decRef();
    }
    TraceParser unattached(nullptr, true);
    EXPECT_EQ(unattached.tell(), -1);
    EXPECT_TRUE(unattached.parse(nullptr));
}

TEST(LenientParseFileType, XmlFile) {
    const FFileType& type = FXmlParser::getFileType();
    EXPECT_STREQ(type.getName().text(), "XML File");
    EXPECT_STREQ(type.getDosType().text(), "xml");
    EXPECT_STREQ(type.getMimeType().text(), "text/xml");
}

}  // namespace
