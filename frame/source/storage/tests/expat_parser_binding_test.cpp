// The parser over expat: callbacks in UTF-8, reading in fixed blocks, the
// end of the document at its root element, error texts, and stopping,
// suspending and resuming from inside a handler.
#include "base/cmstring.h"
#include "storage/fxmlparser2.h"
#include "stringbstream.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Orvanta::INewXmlParser;

class RecordingHandler : public Orvanta::INewXmlHandler {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return ++references; }
    int32 release() override { return --references; }

    void startElement(INewXmlParser* parser, const char* name, const char** attributes) override {
        std::string line = std::string("<") + name;
        for (const char** a = attributes; a[0]; a += 2) line += std::string(" ") + a[0] + "=" + a[1];
        events.push_back(line + ">");
        if (onStart) onStart(parser, name);
    }
    void endElement(INewXmlParser*, const char* name) override { events.push_back(std::string("</") + name + ">"); }
    void characterData(INewXmlParser*, const char* text, int32 length) override {
        if (!events.empty() && events.back().starts_with("T["))
            events.back().insert(events.back().size() - 1, text, size_t(length));
        else
            events.push_back("T[" + std::string(text, size_t(length)) + "]");
    }
    void comment(INewXmlParser*, const char* text) override { events.push_back(std::string("C[") + text + "]"); }

    int32 references = 0;
    std::vector<std::string> events;
    std::function<void(INewXmlParser*, const std::string&)> onStart;
};

using Events = std::vector<std::string>;

std::string errorText(FXmlParser2& parser) {
    auto* text = new Orvanta::StringResult;
    std::string result = parser.getErrorText(text) ? text->getText().text() : "<none>";
    text->release();
    return result;
}

TEST(ExpatBinding, CallbacksInUtf8) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, "UTF-8");
    StringBStream stream("<?xml version=\"1.0\"?><a x=\"1\" y=\"&lt;\">h\xC3\xA9<!--c--><b/></a>");
    EXPECT_TRUE(parser.parse(&stream));
    EXPECT_EQ(handler.events, (Events{"<a x=1 y=<>", "T[h\xC3\xA9]", "C[c]", "<b>", "</b>", "</a>"}));
    EXPECT_EQ(errorText(parser), "<none>");
}

// Latin-1 input arrives as UTF-8.
TEST(ExpatBinding, DeclaredEncodingIsConverted) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, nullptr);
    StringBStream stream("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xE9</a>");
    EXPECT_TRUE(parser.parse(&stream));
    EXPECT_EQ(handler.events, (Events{"<a>", "T[\xC3\xA9]", "</a>"}));
}

TEST(ExpatBinding, ReadsInBlocks) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, "UTF-8");
    const std::string text(100000, 't');
    StringBStream stream("<a>" + text + "</a>");
    EXPECT_TRUE(parser.parse(&stream));
    EXPECT_EQ(handler.events, (Events{"<a>", "T[" + text + "]", "</a>"}));
    EXPECT_EQ(stream.requests, (std::vector<int32>(5, FXmlParser2::kBlockSize)));
}

TEST(ExpatBinding, FailingReadEndsTheData) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, "UTF-8");
    StringBStream stream("<a></a>");
    stream.failReads = true;
    EXPECT_FALSE(parser.parse(&stream));
    EXPECT_EQ(errorText(parser), "Xml Error: no element found \r\n Line: 1");
}

// The document ends at its root element; the stream is left at the first
// byte after it, counted from where the document began.
TEST(ExpatBinding, JunkAfterTheRoot) {
    for (size_t start : {size_t(0), size_t(5)}) {
        RecordingHandler handler;
        FXmlParser2 parser(&handler, "UTF-8");
        StringBStream stream(std::string(start, '#') + "<a><b/></a><c/>junk", start);
        EXPECT_TRUE(parser.parse(&stream));
        EXPECT_EQ(stream.position, start + 11);
        EXPECT_EQ(handler.events, (Events{"<a>", "<b>", "</b>", "</a>"}));
    }
}

TEST(ExpatBinding, ErrorTextWithLine) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, "UTF-8");
    StringBStream stream("<a>\n\n<b></a>");
    EXPECT_FALSE(parser.parse(&stream));
    EXPECT_EQ(errorText(parser), "Xml Error: mismatched tag \r\n Line: 3");
}

TEST(ExpatBinding, StopFromAHandler) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, "UTF-8");
    handler.onStart = [](INewXmlParser* p, const std::string& name) {
        if (name == "b") p->stop();
    };
    StringBStream stream("<a><b></b><c/></a>");
    EXPECT_FALSE(parser.parse(&stream));
    EXPECT_EQ(handler.events, (Events{"<a>", "<b>"}));
    parser.stop();
    EXPECT_EQ(errorText(parser), "Xml Error: parsing finished \r\n Line: 1");
}

TEST(ExpatBinding, SuspendAndResume) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, "UTF-8");
    handler.onStart = [](INewXmlParser* p, const std::string& name) {
        if (name == "b") {
            EXPECT_TRUE(p->suspend());
        }
    };
    StringBStream stream("<a><b>t</b><c/></a>");
    EXPECT_TRUE(parser.parse(&stream));
    EXPECT_EQ(handler.events, (Events{"<a>", "<b>"}));
    EXPECT_FALSE(parser.setEncoding("UTF-8"));
    EXPECT_FALSE(parser.parse(&stream));
    EXPECT_EQ(errorText(parser), "Xml Error: parser suspended \r\n Line: 1");

    EXPECT_TRUE(parser.resume(&stream));
    EXPECT_EQ(handler.events, (Events{"<a>", "<b>", "T[t]", "</b>", "<c>", "</c>", "</a>"}));
    EXPECT_FALSE(parser.resume(&stream));
    EXPECT_EQ(errorText(parser), "Xml Error: parser not suspended \r\n Line: 1");
}

// A document longer than one block continues after the resume with the
// blocks that follow.
TEST(ExpatBinding, ResumeReadsTheRestOfTheStream) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, "UTF-8");
    handler.onStart = [](INewXmlParser* p, const std::string& name) {
        if (name == "b") p->suspend();
    };
    const std::string text(70000, 't');
    StringBStream stream("<a><b/>" + text + "</a>");
    EXPECT_TRUE(parser.parse(&stream));
    EXPECT_TRUE(parser.resume(&stream));
    EXPECT_EQ(handler.events, (Events{"<a>", "<b>", "</b>", "T[" + text + "]", "</a>"}));
}

TEST(ExpatBinding, ResetForANewDocument) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, "UTF-8");
    StringBStream broken("<a>");
    EXPECT_FALSE(parser.parse(&broken));
    EXPECT_TRUE(parser.reset("UTF-8"));
    EXPECT_EQ(errorText(parser), "<none>");
    StringBStream good("<z/>");
    EXPECT_TRUE(parser.parse(&good));
    EXPECT_EQ(handler.events.back(), "</z>");
}

TEST(ExpatBinding, EncodingCanBeSetBeforeParsing) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, nullptr);
    EXPECT_TRUE(parser.setEncoding("ISO-8859-1"));
    EXPECT_TRUE(parser.setEncoding(nullptr));
    EXPECT_TRUE(parser.setEncoding("ISO-8859-1"));
    StringBStream stream("<a>\xE9</a>");
    EXPECT_TRUE(parser.parse(&stream));
    EXPECT_EQ(handler.events, (Events{"<a>", "T[\xC3\xA9]", "</a>"}));
}

TEST(ExpatBinding, HandlerIsReferenced) {
    RecordingHandler first;
    RecordingHandler second;
    {
        FXmlParser2 parser(&first, nullptr);
        EXPECT_EQ(first.references, 1);
        parser.setHandler(&second);
        EXPECT_EQ(first.references, 0);
        EXPECT_EQ(second.references, 1);
    }
    EXPECT_EQ(second.references, 0);
}

// A clone parses on its own; the original stays where it was.
TEST(ExpatBinding, CloneHasAParserOfItsOwn) {
    RecordingHandler handler;
    FXmlParser2 parser(&handler, "UTF-8");
    StringBStream partial("<a>");
    EXPECT_FALSE(parser.parse(&partial));
    FXmlParser2* copy = parser.clone();
    EXPECT_EQ(handler.references, 2);
    StringBStream whole("<c/>");
    EXPECT_TRUE(copy->parse(&whole));
    EXPECT_EQ(errorText(parser), "Xml Error: no element found \r\n Line: 1");
    copy->decRef();
    EXPECT_EQ(handler.references, 1);
}

TEST(ExpatBinding, HostClassInterface) {
    Orvanta::FUnknown* object = FXmlParser2::createInstance();
    void* found = nullptr;
    ASSERT_EQ(object->queryInterface(INewXmlParser::iid.toTUID(), &found), kResultOk);
    EXPECT_EQ(object->release(), 1);
    auto* parser = static_cast<INewXmlParser*>(found);
    RecordingHandler handler;
    parser->setHandler(&handler);
    StringBStream stream("<a/>");
    EXPECT_TRUE(parser->parse(&stream));
    EXPECT_EQ(handler.events, (Events{"<a>", "</a>"}));
    EXPECT_EQ(parser->release(), 0);
    EXPECT_EQ(handler.references, 0);
}

}  // namespace
