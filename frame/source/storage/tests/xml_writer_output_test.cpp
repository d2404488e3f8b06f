// The XML writer: the exact bytes of tags, text and comment lines, attribute
// escaping, failures, the plug-in interface, and the round trip of every byte
// value through the writer and back through the reader. Where the output is
// meant to be standard XML, xmllint must read it and find the same values.
#include "base/cmbuffer.h"
#include "base/cmstring.h"
#include "storage/fxmlwriter.h"
#include "xmltrace.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <unistd.h>

namespace {

std::string contents(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

struct WriterOn {
    explicit WriterOn(uint32 options) : writer(stream, options) { stream->decRef(); }
    std::string written() const { return contents(*stream); }

    FMemoryStream* stream = new FMemoryStream;
    FXmlWriter writer;
};

TEST(XmlWriterOutput, TabsAndLineEnds) {
    WriterOn w(FXmlWriter::kEscapeValues);
    const char* names[] = {"x", "y"};
    const char* values[] = {"1", "2"};
    EXPECT_EQ(w.writer.startElement("a", 0, nullptr, nullptr, false), kResultOk);
    EXPECT_EQ(w.writer.startElement("b", 0, nullptr, nullptr, false), kResultOk);
    EXPECT_EQ(w.writer.startElement("c", 2, names, values, false), kResultOk);
    EXPECT_EQ(w.writer.startElement("d", 1, names, values, true), kResultOk);
    EXPECT_EQ(w.writer.endElement("c"), kResultOk);
    EXPECT_EQ(w.writer.endElement("b"), kResultOk);
    EXPECT_EQ(w.writer.endElement("a"), kResultOk);
    EXPECT_EQ(w.written(),
              "<a>\r\n\t<b>\r\n\t\t<c x=\"1\" y=\"2\">\r\n\t\t\t<d x=\"1\"/>\r\n\t\t</c>\r\n\t</b>\r\n</a>\r\n");
    EXPECT_EQ(w.writer.getDepth(), 0);
}

std::string escaped(const char* text) {
    CmBuffer buffer;
    FXmlWriter::escapeText(&buffer, text);
    const Orvanta::Buffer& bytes = buffer.getBuffer();
    return std::string(reinterpret_cast<const char*>(bytes.getData()), bytes.getFillSize());
}

TEST(XmlWriterOutput, Escapes) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<&\"", "&lt;&amp;&quot;"},
        {"it's > so", "it's &gt; so"},
        {"$^`", "&dollar;&circ;&grave;"},
        {"\r\n\t", "&cr;&nl;\t"},
        {"\\#%~", "\\#%~"},
        {"\x8E", "&eacute;"},
        {"\xCA", "&#xca;"},
        {"\xFF", "&nbsp;"},
        {"\xE7\xE5\xCB", "&Agrave;&Aacute;&#xcb;"},
        {"\xDB\x80", "&curren;&Auml;"},
        {"caf\xC3\xA9", "caf&#xc3;&copy;"},
        {"", ""},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(escaped(text.c_str()), expected) << text;
    EXPECT_EQ(escaped(nullptr), "");
}

TEST(XmlWriterOutput, ValuesAsOptionsSay) {
    const char* names[] = {"e", "n", "v"};
    const char* values[] = {"", nullptr, "<&>"};
    const std::vector<std::pair<uint32, std::string>> cases = {
        {0, "<a e=\"\" n=\"\" v=\"<&>\"/>\r\n"},
        {FXmlWriter::kEscapeValues, "<a e=\"\" n=\"\" v=\"&lt;&amp;&gt;\"/>\r\n"},
        {FXmlWriter::kSkipEmptyValues | FXmlWriter::kEscapeValues, "<a v=\"&lt;&amp;&gt;\"/>\r\n"},
    };
    for (const auto& [options, expected] : cases) {
        WriterOn w(options);
        EXPECT_EQ(w.writer.startElement("a", 3, names, values, true), kResultOk);
        EXPECT_EQ(w.written(), expected) << options;
    }
}

TEST(XmlWriterOutput, EndTagMustCloseTheInnermost) {
    WriterOn w(0);
    EXPECT_EQ(w.writer.endElement("a"), kResultFalse);
    w.writer.startElement("a", 0, nullptr, nullptr, false);
    w.writer.startElement("b", 0, nullptr, nullptr, false);
    const std::string before = w.written();
    EXPECT_EQ(w.writer.endElement("a"), kResultFalse);
    EXPECT_EQ(w.writer.endElement(nullptr), kResultFalse);
    EXPECT_EQ(w.written(), before);
    EXPECT_EQ(w.writer.getDepth(), 2);
}

TEST(XmlWriterOutput, TextLines) {
    WriterOn w(0);
    w.writer.startElement("a", 0, nullptr, nullptr, false);
    EXPECT_EQ(w.writer.writeText("one\n\ntwo\n", -1), kResultOk);
    EXPECT_EQ(w.writer.writeText("three", 0), kResultFalse);
    EXPECT_EQ(w.writer.writeText("fourfive", 4), kResultOk);
    EXPECT_EQ(w.written(), "<a>\r\n\tone\r\n\ttwo\r\n\tfour\r\n");
}

TEST(XmlWriterOutput, Comments) {
    WriterOn w(0);
    w.writer.startElement("a", 0, nullptr, nullptr, false);
    EXPECT_TRUE(w.writer.writeComment(" \t "));
    EXPECT_TRUE(w.writer.writeComment("  note "));
    EXPECT_EQ(w.written(), "<a>\r\n\t<!-- note -->\r\n");
}

// A failed write is reported, and the start tag still opens its element.
TEST(XmlWriterOutput, WriteFailures) {
    auto* stream = new ScriptedStream;
    stream->writeLimit = 3;
    FXmlWriter writer(stream, 0);
    stream->decRef();
    EXPECT_EQ(writer.startElement("abc", 0, nullptr, nullptr, false), kResultFalse);
    EXPECT_EQ(writer.getDepth(), 1);
    EXPECT_FALSE(writer.writeLine("x", 0));
    EXPECT_TRUE(writer.writeLine("", 0));

    FXmlWriter unattached;
    EXPECT_EQ(unattached.startElement("a", 0, nullptr, nullptr, false), kResultFalse);
    EXPECT_EQ(unattached.getDepth(), 1);
    EXPECT_EQ(unattached.endElement("a"), kResultFalse);
    EXPECT_EQ(unattached.getDepth(), 0);
    const char* names[] = {"x"};
    EXPECT_EQ(unattached.startElement("a", 1, names, nullptr, true), kResultFalse);
}

TEST(XmlWriterInterface, HostClassWritesThroughAnyHostStream) {
    Orvanta::FUnknown* object = FXmlWriter::createInstance();
    void* found = nullptr;
    ASSERT_EQ(object->queryInterface(Orvanta::IXmlWriter::iid.toTUID(), &found), kResultOk);
    auto* writer = static_cast<Orvanta::IXmlWriter*>(found);
    object->release();

    auto* notAStream = new Orvanta::StringResult;
    EXPECT_EQ(writer->setStream(notAStream), kResultOk);
    notAStream->release();
    EXPECT_EQ(writer->startElement("a", 0, nullptr, nullptr, true), kResultFalse);

    auto* stream = new FMemoryStream;
    EXPECT_EQ(writer->setStream(static_cast<CmObject*>(stream)), kResultOk);
    const char* names[] = {"v"};
    const char* values[] = {"<"};
    EXPECT_EQ(writer->startElement("b", 1, names, values, true), kResultOk);
    EXPECT_EQ(contents(*stream), "<b v=\"&lt;\"/>\r\n");
    EXPECT_EQ(stream->getRefCount(), 2);
    EXPECT_EQ(writer->release(), 0);
    EXPECT_EQ(stream->getRefCount(), 1);
    stream->decRef();
}

TEST(XmlWriterInterface, CloneKeepsClassStreamAndOpenElements) {
    auto* stream = new FMemoryStream;
    FRemoteXmlWriter writer(stream, FXmlWriter::kEscapeValues);
    stream->decRef();
    writer.startElement("a", 0, nullptr, nullptr, false);
    FXmlWriter* copy = writer.clone();
    EXPECT_TRUE(copy->isExactType("FRemoteXmlWriter"));
    EXPECT_TRUE(copy->isTypeOf("FXmlWriter"));
    EXPECT_EQ(copy->getStream(), stream);
    EXPECT_EQ(copy->getOptions(), FXmlWriter::kEscapeValues);
    EXPECT_EQ(copy->endElement("a"), kResultOk);
    EXPECT_EQ(writer.getDepth(), 1);
    copy->decRef();
    EXPECT_EQ(contents(*stream), "<a>\r\n</a>\r\n");
}

// ---- round trip --------------------------------------------------------------------------

// Writes one empty element whose attribute holds value, reads it back and
// answers the value the reader saw.
std::string roundTrip(const std::string& value) {
    WriterOn w(FXmlWriter::kEscapeValues);
    const char* names[] = {"v"};
    const char* values[] = {value.c_str()};
    EXPECT_EQ(w.writer.startElement("e", 1, names, values, true), kResultOk);
    const Trace trace = traceDocument(w.written());
    EXPECT_TRUE(trace.ok);
    if (trace.events.size() != 1) return "<no element>";
    const std::string& line = trace.events[0];
    return line.substr(6, line.size() - 6 - 3);  // <e v=" ... "/>
}

// Every byte value a text can hold (all but its terminating zero).
TEST(XmlWriterRoundTrip, EveryByteAlone) {
    for (int byte = 1; byte < 256; ++byte) {
        const std::string value = "a" + std::string(1, char(byte)) + "z";
        EXPECT_EQ(roundTrip(value), value) << byte;
    }
}

TEST(XmlWriterRoundTrip, AllBytesTogether) {
    std::string value;
    for (int byte = 255; byte >= 1; --byte) value += char(byte);
    EXPECT_EQ(roundTrip(value), value);
}

TEST(XmlWriterRoundTrip, RandomTexts) {
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> length(0, 256);
    for (int i = 0; i < 300; ++i) {
        std::string value(size_t(length(random)), ' ');
        for (char& c : value) c = char(byte(random));
        ASSERT_EQ(roundTrip(value), value) << i;
    }
}

// ---- standard XML ------------------------------------------------------------------------

class TempFile {
public:
    explicit TempFile(const std::string& bytes) {
        char pattern[] = "/tmp/lumora-xml-XXXXXX";
        const int fd = mkstemp(pattern);
        path = pattern;
        if (fd >= 0) close(fd);
        std::ofstream(path, std::ios::binary) << bytes;
    }
    ~TempFile() { std::remove(path.c_str()); }
    std::string path;
};

// Runs the command and answers its exit status and standard output.
std::pair<int, std::string> run(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, output};
    char block[256];
    for (size_t n; (n = fread(block, 1, sizeof block, pipe)) > 0;) output.append(block, n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The value of an XPath expression over the file, without xmllint's line end.
std::string xpath(const std::string& expression, const std::string& path) {
    std::string value = run("xmllint --xpath '" + expression + "' " + path).second;
    if (!value.empty() && value.back() == '\n') value.pop_back();
    return value;
}

bool haveXmllint() { return std::system("command -v xmllint >/dev/null 2>&1") == 0; }

// Documents of printable ASCII names and values without $ ^ ` are standard
// XML; xmllint reads the same attribute values and text.
TEST(XmlWriterStandard, XmllintReadsTheDocument) {
    if (!haveXmllint()) GTEST_SKIP() << "xmllint is not installed";
    const std::string value = "a < b & \"c\" > 'd' #%\\";
    auto* stream = new FMemoryStream;
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    stream->writeRaw(declaration.data(), int64(declaration.size()));
    FXmlWriter writer(stream, FXmlWriter::kEscapeValues);
    const char* names[] = {"name", "v"};
    const char* values[] = {"first", value.c_str()};
    writer.startElement("root", 0, nullptr, nullptr, false);
    writer.writeComment("written by the test");
    writer.startElement("item", 2, names, values, false);
    writer.writeText("plain text\nsecond line", -1);
    writer.endElement("item");
    writer.startElement("empty", 1, names, values, true);
    writer.endElement("root");
    const TempFile file(contents(*stream));
    stream->decRef();

    EXPECT_EQ(run("xmllint --noout " + file.path + " 2>&1"), std::make_pair(0, std::string()));
    EXPECT_EQ(xpath("string(/root/item/@v)", file.path), value);
    EXPECT_EQ(xpath("string(/root/empty/@name)", file.path), "first");
    EXPECT_EQ(xpath("count(/root/*)", file.path), "2");
    const std::string text = xpath("string(/root/item)", file.path);
    EXPECT_NE(text.find("plain text"), std::string::npos);
    EXPECT_NE(text.find("second line"), std::string::npos);
}

}  // namespace
