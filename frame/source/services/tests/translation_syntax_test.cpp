// The grammar of translation texts: what parses, the first error each wrong
// text reports, the limits of names, comments and texts, and the error report.
#include "services/utranslator.h"

#include "base/cmbuffer.h"
#include "services/dictionnaryparser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Result {
    bool parsed;
    std::string report;
};

Result check(const std::string& text) {
    CmBuffer report;
    const char* place = UTranslator::checkSyntax(text.data(), int32(text.size()), report);
    const auto& buffer = report.getBuffer();
    return {place == nullptr, place ? std::string(reinterpret_cast<const char*>(buffer.getData())) : ""};
}

// The message part of a report: what comes before the two line feeds.
std::string messageOf(const Result& result) { return result.report.substr(0, result.report.find("\n\n")); }

TEST(TranslationSyntax, WellFormedTextsParse) {
    for (const std::string& text : {
             std::string(""),
             std::string(" \r\n\t"),
             std::string("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<!-- a -- comment -->"),
             std::string("<LanguageTable>\n <language key=\"de\">Deutsch</language>\n <language "
                         "key=\"fr\"/>\n</LanguageTable>"),
             std::string("<StringTable><String Key=\"Cancel\"><de>Abbrechen</de><us>=</us><fr/></String>"
                         "<String Key=\"x\"/></StringTable >"),
             std::string("<StringTable><String Key  =  \"a\"><de>  </de></String></StringTable>"),
             std::string("<LanguageTable/><StringTable/><LanguageTable></LanguageTable>"),
         }) {
        const Result result = check(text);
        EXPECT_TRUE(result.parsed) << text << "\n" << result.report;
    }
}

TEST(TranslationSyntax, FirstErrorIsReported) {
    struct Case {
        const char* text;
        const char* message;
    };
    for (const Case& c : {
             Case{"hello", "The context is not valid for raw text yet!"},
             Case{"<Other/>", "This tag is not supported in that context!"},
             Case{"<StringTable a=\"1\">", "This tag doesn't support attributes (or unknown tag)!"},
             Case{"<StringTable a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" g=\"7\" h=\"8\" i=\"9\">",
                  "Too many attribute/value pairs"},
             Case{"<StringTable a=\"1\"b=\"2\"c=\"3\"d=\"4\"e=\"5\"f=\"6\"g=\"7\"h=\"8\"/>",
                  "This tag doesn't support attributes (or unknown tag)!"},
             Case{"<!DOCTYPE x>", "Non supported '<!' tag"},
             Case{"<?xml ", "Non closed processing instruction ( '<? ... ?>')"},
             Case{"<!-- open", "Non closed comment"},
             Case{"< x>", "Name is not legal"},
             Case{"<StringTable x>", "Attribute field not valid"},
             Case{"<StringTable x=1>", "Attribute value invalid (or too int32)"},
             Case{"</StringTable>", "Non expected end tag"},
             Case{"<StringTable></LanguageTable>", "Non expected end tag"},
             Case{"<StringTable></ >", "Non expected end tag"},
             Case{"<StringTable></StringTable x>", "syntax error at end tag"},
             Case{"<LanguageTable><Language key=\"de\">D</Language></LanguageTable>",
                  "This tag is not supported in that context!"},
             Case{"<LanguageTable><language key=\"de\" x=\"1\">D</language></LanguageTable>",
                  "The language tag requires a single key/value pair!"},
             Case{"<LanguageTable><language Key=\"de\">D</language></LanguageTable>",
                  "This tag doesnt support this attribute name!"},
             Case{"<LanguageTable>Deutsch</LanguageTable>",
                  "The language code is not set! Can't read a language name yet!"},
             Case{"<StringTable><String Key=\"a\"><String Key=\"b\"/></String></StringTable>",
                  "The string key is already set!"},
             Case{"<StringTable><String key=\"a\"/></StringTable>",
                  "The string tag doesn't support this attribute name!"},
             Case{"<StringTable><String/></StringTable>",
                  "The string tag requires a single 'key' attribute with value!"},
             Case{"<StringTable><de>x</de></StringTable>", "You must set the string key first!"},
             Case{"<StringTable><String Key=\"a\"><de x=\"1\">y</de></String></StringTable>",
                  "Attribute/value pairs are not supported in that context!"},
             Case{"<StringTable><String Key=\"a\"><de><fr>y</fr></de></String></StringTable>",
                  "You haven't finished the previous translation!"},
             Case{"<StringTable>text</StringTable>", "The key is not set!"},
             Case{"<StringTable><String Key=\"a\">y</String></StringTable>", "The language is not set!"},
         }) {
        const Result result = check(c.text);
        EXPECT_FALSE(result.parsed) << c.text;
        EXPECT_EQ(messageOf(result), c.message) << c.text;
    }
}

TEST(TranslationSyntax, AnUnclosedElementFailsWithoutMessage) {
    const Result result = check("<StringTable><String Key=\"a\">");
    EXPECT_FALSE(result.parsed);
    EXPECT_EQ(messageOf(result), "");
}

TEST(TranslationSyntax, NamesAndValuesShareOneTagBuffer) {
    const int32 size = DictionnaryParser::kBufferSize;
    // A name of size - 1 bytes and its zero fill the buffer exactly.
    EXPECT_EQ(messageOf(check("<" + std::string(size - 1, 'n') + "/>")), "This tag is not supported in that context!");
    EXPECT_EQ(messageOf(check("<" + std::string(size, 'n') + "/>")), "Name too int32");
    // Name "a" (2 bytes), attribute name "b" (2 bytes): the value may hold size - 5 bytes.
    const std::string fits = "<a b=\"" + std::string(size - 5, 'v') + "\"/>";
    EXPECT_EQ(messageOf(check(fits)), "This tag doesn't support attributes (or unknown tag)!");
    const std::string tooLong = "<a b=\"" + std::string(size - 4, 'v') + "\"/>";
    EXPECT_EQ(messageOf(check(tooLong)), "Attribute value invalid (or too int32)");
}

TEST(TranslationSyntax, CommentsAndInstructionsAreBounded) {
    const int32 size = DictionnaryParser::kBufferSize;
    EXPECT_TRUE(check("<!--" + std::string(size - 1, 'c') + "-->").parsed);
    EXPECT_EQ(messageOf(check("<!--" + std::string(size, 'c') + "-->")), "Too int32 comment");
    EXPECT_TRUE(check("<?" + std::string(size - 1, 'p') + "?>").parsed);
    EXPECT_EQ(messageOf(check("<?" + std::string(size, 'p') + "?>")), "Too int32 processing instruction");
}

// A text longer than the buffer is taken as the end of the whole text, in
// every language: the top level then parses, an open element does not.
TEST(TranslationSyntax, OverlongTextsEndTheText) {
    const std::string text(DictionnaryParser::kBufferSize, 'x');
    EXPECT_TRUE(check(text + "<Other/>").parsed);
    for (const char* language : {"de", "jp"}) {
        const std::string element = std::string("<StringTable><String Key=\"k\"><") + language + ">";
        const Result result = check(element + text + "</" + language + "></String></StringTable>");
        EXPECT_FALSE(result.parsed) << language;
        EXPECT_EQ(messageOf(result), "") << language;
        const std::string fits(DictionnaryParser::kBufferSize - 1, 'x');
        EXPECT_TRUE(check(element + fits + "</" + language + "></String></StringTable>").parsed) << language;
    }
}

TEST(TranslationSyntax, AZeroByteEndsTheText) {
    const std::string text("<StringTable/>\0<Other/>", 23);
    EXPECT_TRUE(check(text).parsed);
}

TEST(TranslationSyntax, ReportShowsTheLinesBeforeTheError) {
    const std::string text =
        "<StringTable>\r\n<String Key=\"a\">\r\n<de>x</de>\r\n</String>\r\n<Oops/>\r\n</StringTable>";
    const Result result = check(text);
    ASSERT_FALSE(result.parsed);
    EXPECT_EQ(result.report, std::string("You must set the string key first!\n\n") +
                                 "<de>x</de>\r\n</String>\r\n<Oops/>" + DictionnaryParser::kHereMarker +
                                 "\r\n</StringTable>");
}

TEST(TranslationSyntax, ReportOfTheFirstLineStartsWithIt) {
    const Result result = check("hello\nworld");
    ASSERT_FALSE(result.parsed);
    EXPECT_EQ(result.report, std::string("The context is not valid for raw text yet!\n\n") + "hello\nworld" +
                                 DictionnaryParser::kHereMarker);
}

TEST(TranslationSyntax, ReportContextIsBounded) {
    const std::string before(1000, 'b');
    const std::string after(1000, 'a');
    const Result result = check("<StringTable>" + before + "</Oops>" + after);
    ASSERT_FALSE(result.parsed);
    const std::string context = result.report.substr(result.report.find("\n\n") + 2);
    const size_t marker = context.find(DictionnaryParser::kHereMarker);
    ASSERT_NE(marker, std::string::npos);
    EXPECT_EQ(marker, size_t(DictionnaryParser::kContextBefore));
    EXPECT_EQ(context.size() - marker - std::string(DictionnaryParser::kHereMarker).size(),
              size_t(DictionnaryParser::kContextAfter));
}

}  // namespace
