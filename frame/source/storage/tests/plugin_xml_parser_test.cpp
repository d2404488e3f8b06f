// The program's XML reader as plug-ins reach it: opening on a host stream,
// the handler with attribute arrays, result codes, stopping, the options and
// the live interface-object count.
#include "base/cmstring.h"
#include "services/interfaceobjectcount.h"
#include "storage/fplugxmlparser.h"
#include "xmltrace.h"

#include <gtest/gtest.h>

namespace {

using Orvanta::IXmlParser;
using Orvanta::IXmlParser2;

class PlugHandler : public IXmlParserHandler {
public:
    bool startElement(IXmlParser2* parser, const char* name, int32 count, const char** names, const char** values,
                      bool isEmpty, void*) override {
        std::string line = std::string("<") + name;
        for (int32 i = 0; i < count; ++i) line += std::string(" ") + names[i] + "=" + values[i];
        events.push_back(line + (isEmpty ? "/>" : ">"));
        const char* current = nullptr;
        parser->getCurrentElementName(&current);
        currentNames.push_back(current);
        if (stopAt == name) parser->stop(stopReason);
        return true;
    }
    bool endElement(IXmlParser2*, const char* name, void*) override {
        events.push_back(std::string("</") + name + ">");
        return true;
    }
    void text(IXmlParser2*, const char* text, int32 length, void*) override {
        events.push_back(length == 0 ? "T0" : "T[" + std::string(text, size_t(length)) + "]");
    }

    Events events;
    std::vector<std::string> currentNames;
    std::string stopAt;
    int32 stopReason = 1;
};

// A parser made as plug-ins make it, opened on a memory stream.
struct OpenParser {
    explicit OpenParser(const std::string& document) {
        object = FPlugXmlParser::createInstance();
        void* found = nullptr;
        object->queryInterface(IXmlParser2::iid.toTUID(), &found);
        object->release();
        parser = static_cast<IXmlParser2*>(found);
        stream = makeStream(document, Source::Blocks);
        opened = parser->open(static_cast<CmObject*>(stream), &handler);
    }
    ~OpenParser() {
        parser->release();
        stream->decRef();
    }

    Orvanta::FUnknown* object = nullptr;
    IXmlParser2* parser = nullptr;
    FStream* stream = nullptr;
    PlugHandler handler;
    tresult opened = -1;
};

TEST(PluginXmlParser, ParsesThroughTheHandler) {
    OpenParser p("<a x=\"1\"><b y=\"\"/>t</a>");
    EXPECT_EQ(p.opened, kResultOk);
    EXPECT_EQ(p.parser->parse(nullptr), kResultOk);
    EXPECT_EQ(p.handler.events, (Events{"<a x=1>", "<b y=/>", "T[t]", "T0", "</a>"}));
    EXPECT_EQ(p.handler.currentNames, (std::vector<std::string>{"a", "a"}));
}

std::string elementWithAttributes(int32 count) {
    std::string document = "<e";
    for (int32 i = 0; i < count; ++i) document += " a" + std::to_string(i) + "=\"" + std::to_string(i) + "\"";
    return document + "/>";
}

TEST(PluginXmlParser, AtMostFiftyAttributes) {
    OpenParser fifty(elementWithAttributes(FPlugXmlParser::kMaxAttributes));
    EXPECT_EQ(fifty.parser->parse(nullptr), kResultOk);
    ASSERT_EQ(fifty.handler.events.size(), 1u);
    EXPECT_NE(fifty.handler.events[0].find(" a0=0 "), std::string::npos);
    EXPECT_NE(fifty.handler.events[0].find(" a49=49/>"), std::string::npos);

    OpenParser fiftyOne(elementWithAttributes(FPlugXmlParser::kMaxAttributes + 1));
    EXPECT_EQ(fiftyOne.parser->parse(nullptr), kResultFalse);
    EXPECT_TRUE(fiftyOne.handler.events.empty());
}

TEST(PluginXmlParser, OpenOnce) {
    OpenParser p("<a/>");
    PlugHandler other;
    EXPECT_EQ(p.parser->open(static_cast<CmObject*>(p.stream), &other), kResultFalse);
    EXPECT_EQ(p.parser->parse(nullptr), kResultOk);
    EXPECT_TRUE(other.events.empty());
}

// Anything but a host stream is refused and nothing is kept.
TEST(PluginXmlParser, OpenNeedsAHostStream) {
    IXmlParser2* parser = static_cast<IXmlParser2*>(FPlugXmlParser::createInstance());
    PlugHandler handler;
    auto* notAStream = new Orvanta::StringResult;
    auto* string = new CmString("text");
    EXPECT_EQ(parser->open(nullptr, &handler), IXmlParser::kInvalidArgument);
    EXPECT_EQ(parser->open(notAStream, &handler), IXmlParser::kInvalidArgument);
    EXPECT_EQ(parser->open(static_cast<CmObject*>(string), &handler), IXmlParser::kInvalidArgument);
    EXPECT_EQ(parser->parse(nullptr), IXmlParser::kNotInitialized);
    EXPECT_EQ(parser->stop(1), IXmlParser::kNotInitialized);
    notAStream->release();
    string->decRef();
    parser->release();
}

TEST(PluginXmlParser, StopFromTheHandler) {
    const std::vector<std::pair<int32, int32>> reasons = {{1, FXmlParser::kRejected}, {0, FXmlParser::kMalformed}};
    for (const auto& [reason, state] : reasons) {
        OpenParser p("<a><b/><c/></a>");
        p.handler.stopAt = "b";
        p.handler.stopReason = reason;
        EXPECT_EQ(p.parser->parse(nullptr), kResultFalse);
        EXPECT_EQ(static_cast<FPlugXmlParser*>(p.parser)->getError(), state);
        EXPECT_EQ(p.handler.events, (Events{"<a>", "<b/>"}));
    }
}

TEST(PluginXmlParser, KeepWhitespace) {
    OpenParser p("<a> x </a>");
    p.parser->setKeepWhitespace(true);
    EXPECT_EQ(p.parser->parse(nullptr), kResultOk);
    EXPECT_EQ(p.handler.events, (Events{"<a>", "T[ x ]", "T0", "</a>"}));
}

// After the root the stream is moved back to the first unused byte, and a
// later parse goes on from there.
TEST(PluginXmlParser, StopAfterRootAndSyncStream) {
    OpenParser p("<a>t</a><b/>");
    p.parser->setStopAfterRoot();
    EXPECT_EQ(p.parser->parse(nullptr), kResultOk);
    EXPECT_EQ(p.parser->syncStream(), kResultOk);
    EXPECT_EQ(p.stream->tell(), 8);
    EXPECT_EQ(p.parser->parse(nullptr), kResultOk);
    EXPECT_EQ(p.handler.events, (Events{"<a>", "T[t]", "T0", "</a>", "<b/>"}));
}

TEST(PluginXmlParser, InterfaceIdentities) {
    Orvanta::FUnknown* object = FPlugXmlParser::createInstance();
    for (const Orvanta::FUID* iid : {&Orvanta::FUnknown::iid, &IXmlParser::iid, &IXmlParser2::iid}) {
        void* found = nullptr;
        EXPECT_EQ(object->queryInterface(iid->toTUID(), &found), kResultOk);
        EXPECT_EQ(found, static_cast<void*>(static_cast<IXmlParser2*>(object)));
        EXPECT_EQ(object->release(), 1);
    }
    void* found = &found;
    EXPECT_EQ(object->queryInterface(Orvanta::INewXmlParser::iid.toTUID(), &found), kNoInterface);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(object->release(), 0);
}

TEST(PluginXmlParser, CountsLiveInterfaceObjects) {
    const int32 before = getInterfaceObjectCount();
    Orvanta::FUnknown* first = FPlugXmlParser::createInstance();
    Orvanta::FUnknown* second = FPlugXmlParser::createInstance();
    EXPECT_EQ(getInterfaceObjectCount(), before + 2);
    first->release();
    EXPECT_EQ(getInterfaceObjectCount(), before + 1);
    second->release();
    EXPECT_EQ(getInterfaceObjectCount(), before);
}

}  // namespace
