// The XML attribute archive as written: exact bytes of documents (line ends,
// indentation, escapes, numbers, object definitions and references, put-off
// definitions, binary lines, lists, the root form) and the writes that fail.
#include "storage/fxmlarchive.h"

#include "base/cmbuffer.h"
#include "storage/fbufferpool.h"
#include "storage/fmemorystream.h"
#include "storage/tests/archivetestobjects.h"
#include "storage/tests/scriptedstream.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

std::string written(const char* documentName, FAttributes& attributes) {
    FMemoryStream stream;
    FXmlArchive archive(&stream, true);
    EXPECT_TRUE(archive.write(documentName, &attributes));
    return std::string(stream.getData() ? stream.getData() : "", size_t(stream.getSize()));
}

// A chain of nested lists depth deep under "m"; answers the innermost.
FAttributes* nest(FAttributes& top, int depth) {
    FAttributes* list = &top;
    for (int i = 0; i < depth; ++i) {
        auto* inner = new FAttributes;
        list->setObject("m", inner, true);
        list = inner;
    }
    return list;
}

TEST(XmlArchiveFormat, EmptyListGivesTheDocumentElementOnly) {
    FAttributes empty;
    EXPECT_EQ(written("Defaults", empty), "<Defaults>\r</Defaults>\r");
}

TEST(XmlArchiveFormat, ValuesEscapesAndNumbers) {
    FAttributes list;
    list.setInt("count", -5);
    list.setFloat("tenth", 0.1);
    list.setString("say \"hi\" & go", "caf\x8E\xCA" "a\nb$^`<>'\\");
    list.setString("empty", "");
    EXPECT_EQ(written("Settings", list),
              "<Settings>\r"
              "   <int name=\"count\" value=\"-5\"/>\r"
              "   <float name=\"tenth\" value=\"0.1000000000000000055511151231257827021181583404541\"/>\r"
              "   <string name=\"say &quot;hi&quot; &amp; go\" "
              "value=\"caf&eacute;&#xca;a&nl;b&dollar;&circ;&grave;&lt;&gt;'\\\"/>\r"
              "   <string name=\"empty\" value=\"\"/>\r"
              "</Settings>\r");
}

TEST(XmlArchiveFormat, SharedObjectIsDefinedOnceThenReferenced) {
    auto* shape = new ArchiveTestShape(3);
    FAttributes list;
    list.setObject("first", shape, true);
    list.setObject("second", shape, false);
    nest(list, 1)->setObject("third", shape, false);
    EXPECT_EQ(written("Doc", list), withIdentities("<Doc>\r"
                                                   "   <obj class=\"ArchiveTestShape\" name=\"first\" ID=\"{0}\">\r"
                                                   "      <int name=\"size\" value=\"3\"/>\r"
                                                   "   </obj>\r"
                                                   "   <obj name=\"second\" ID=\"{0}\"/>\r"
                                                   "   <member name=\"m\">\r"
                                                   "      <obj name=\"third\" ID=\"{0}\"/>\r"
                                                   "   </member>\r"
                                                   "</Doc>\r",
                                                   {shape}));
}

TEST(XmlArchiveFormat, DefinitionsMetDeeperThanLevelSevenArePutOff) {
    FAttributes list;
    FAttributes* deepest = nest(list, 7);
    auto* deep = new ArchiveTestShape(9);
    deepest->setObject("deep", deep, true);
    auto* seven = new ArchiveTestShape(7);
    list.findAttributes("m|m|m|m|m|m")->setObject("seven", seven, true);
    auto indent = [](int level) { return std::string(size_t(level) * 3, ' '); };
    std::string expected = "<Doc>\r";
    for (int level = 1; level <= 7; ++level) expected += indent(level) + "<member name=\"m\">\r";
    expected += indent(8) + "<obj name=\"deep\" ID=\"{0}\"/>\r";
    expected += indent(7) + "</member>\r";
    expected += indent(7) + "<obj class=\"ArchiveTestShape\" name=\"seven\" ID=\"{1}\">\r" + indent(8) +
                "<int name=\"size\" value=\"7\"/>\r" + indent(7) + "</obj>\r";
    for (int level = 6; level >= 1; --level) expected += indent(level) + "</member>\r";
    expected += "\r"
                "   <obj class=\"ArchiveTestShape\" ID=\"{0}\">\r"
                "      <int name=\"size\" value=\"9\"/>\r"
                "   </obj>\r"
                "\r"
                "</Doc>\r";
    EXPECT_EQ(written("Doc", list), withIdentities(expected, {deep, seven}));
}

TEST(XmlArchiveFormat, BinaryBlocksAreHexLinesOf32Bytes) {
    uint8 bytes[33];
    for (int i = 0; i < 33; ++i) bytes[i] = uint8(i * 7 + 250);
    FAttributes list;
    list.setObject("buffer", new CmBuffer(bytes, 33), true);
    list.setObject("none", new CmBuffer, true);
    auto* stream = new FMemoryStream;
    stream->writeRaw("\x01\xAB", 2);
    list.setObject("stream", stream, true);
    list.setBinary("borrowed", "\xFF", 1, false);
    EXPECT_EQ(written("B", list),
              "<B>\r"
              "   <bin name=\"buffer\">\r"
              "\t\tFA01080F161D242B323940474E555C636A71787F868D949BA2A9B0B7BEC5CCD3\r"
              "\t\tDA\r"
              "   </bin>\r"
              "   <bin name=\"none\">\r"
              "   </bin>\r"
              "   <bin name=\"stream\">\r"
              "\t\t01AB\r"
              "   </bin>\r"
              "   <bin name=\"borrowed\">\r"
              "\t\tFF\r"
              "   </bin>\r"
              "</B>\r");
}

TEST(XmlArchiveFormat, QueueListsAndTheirItems) {
    FAttributes list;
    list.queueInt("ints", 1);
    list.queueInt("ints", -2);
    list.queueFloat("floats", 0.5);
    list.queueString("texts", "a&b");
    list.queueString("texts", "");
    auto* element = new FAttributes;
    element->setInt("n", 1);
    list.queueAttributes("lists", element);
    auto* shape = new ArchiveTestShape(4);
    list.queueObject("objects", shape, true);
    list.queueObject("objects", cmRetained(shape).release(), true);
    list.setObject("empty", new FIntList, true);
    int64 first = 0;
    list.unqueueInt("ints", first);

    EXPECT_EQ(written("Q", list), withIdentities("<Q>\r"
                                                 "   <list name=\"ints\" type=\"int\">\r"
                                                 "      <item value=\"1\"/>\r"
                                                 "      <item value=\"-2\"/>\r"
                                                 "   </list>\r"
                                                 "   <list name=\"floats\" type=\"float\">\r"
                                                 "      <item value=\"0.5\"/>\r"
                                                 "   </list>\r"
                                                 "   <list name=\"texts\" type=\"string\">\r"
                                                 "      <item value=\"a&amp;b\"/>\r"
                                                 "      <item value=\"\"/>\r"
                                                 "   </list>\r"
                                                 "   <list name=\"lists\" type=\"list\">\r"
                                                 "      <item>\r"
                                                 "         <int name=\"n\" value=\"1\"/>\r"
                                                 "      </item>\r"
                                                 "   </list>\r"
                                                 "   <list name=\"objects\" type=\"obj\">\r"
                                                 "      <obj class=\"ArchiveTestShape\" ID=\"{0}\">\r"
                                                 "         <int name=\"size\" value=\"4\"/>\r"
                                                 "      </obj>\r"
                                                 "      <item value=\"{0}\"/>\r"
                                                 "   </list>\r"
                                                 "</Q>\r",
                                                 {shape}));
    EXPECT_EQ(static_cast<FIntList*>(list.getEntries().find("ints")->getObject())->getReadPosition(), 0);
}

TEST(XmlArchiveFormat, ObjectsOfRenamedClassesCarryTheOldName) {
    auto* renamed = new ArchiveTestRenamed;
    FAttributes list;
    list.setObject("r", renamed, true);
    EXPECT_EQ(written("R", list), withIdentities("<R>\r"
                                                 "   <obj class=\"ArchiveTestOldName\" name=\"r\" ID=\"{0}\">\r"
                                                 "      <int name=\"size\" value=\"0\"/>\r"
                                                 "   </obj>\r"
                                                 "</R>\r",
                                                 {renamed}));
}

TEST(XmlArchiveFormat, RootFormDefinesEachRootOnceAfterTheBody) {
    ArchiveTestShape shape(2);
    ArchiveTestShape member(5);
    FMemoryStream stream;
    FXmlArchive archive(&stream, true);
    archive.addRoot("a", &shape);
    archive.addRoot("b", &shape);
    archive.addMember("body", &member);
    ASSERT_TRUE(archive.writeWithRootObjects("Set"));
    EXPECT_EQ(std::string(stream.getData(), size_t(stream.getSize())),
              withIdentities("<Set>\r"
                             "   <rootObjects>\r"
                             "      <root name=\"a\" ID=\"{0}\"/>\r"
                             "      <root name=\"b\" ID=\"{0}\"/>\r"
                             "      <root name=\"body\">\r"
                             "         <int name=\"size\" value=\"5\"/>\r"
                             "      </root>\r"
                             "   </rootObjects>\r"
                             "\r"
                             "   <obj class=\"ArchiveTestShape\" ID=\"{0}\">\r"
                             "      <int name=\"size\" value=\"2\"/>\r"
                             "   </obj>\r"
                             "\r"
                             "</Set>\r",
                             {&shape}));
}

TEST(XmlArchiveFormat, FailedWriteStopsAtThePointOfFailure) {
    FAttributes list;
    list.setInt("before", 1);
    nest(list, 1)->setObject("bad", new ArchiveTestRefuser, true);
    list.setInt("after", 2);
    FMemoryStream stream;
    FXmlArchive archive(&stream, true);
    EXPECT_FALSE(archive.write("Doc", &list));
    EXPECT_EQ(std::string(stream.getData(), size_t(stream.getSize())),
              "<Doc>\r"
              "   <int name=\"before\" value=\"1\"/>\r"
              "   <member name=\"m\">\r");
}

TEST(XmlArchiveFormat, WritesThatCannotBeReadBackFail) {
    struct Case {
        const char* what;
        std::function<void(FAttributes&)> fill;
        const char* documentName;
    };
    const Case cases[] = {
        {"escaped value over the reader's limit",
         [](FAttributes& l) { l.setString("k", std::string(683, '"').c_str()); }, "D"},
        {"key over the reader's limit", [](FAttributes& l) { l.setInt(std::string(2048, 'k').c_str(), 1); }, "D"},
        {"nesting deeper than the reader takes",
         [](FAttributes& l) { nest(l, FXmlArchive::kMaxLevel)->setInt("x", 1); }, "D"},
        {"document name that is no tag name", [](FAttributes&) {}, "Key Commands"},
        {"empty document name", [](FAttributes&) {}, ""},
    };
    for (const Case& c : cases) {
        FAttributes list;
        c.fill(list);
        FMemoryStream stream;
        FXmlArchive archive(&stream, true);
        EXPECT_FALSE(archive.write(c.documentName, &list)) << c.what;
    }
}

TEST(XmlArchiveFormat, LongestValuesAndDeepestNestingStillWrite) {
    FAttributes list;
    list.setString("k", std::string(FXmlArchive::kMaxValueLength, 'v').c_str());
    nest(list, FXmlArchive::kMaxLevel - 1)->setInt("x", 1);
    FMemoryStream stream;
    FXmlArchive archive(&stream, true);
    EXPECT_TRUE(archive.write("D", &list));
}

TEST(XmlArchiveFormat, FullDiskFailsTheWrite) {
    FAttributes list;
    list.setInt("a", 1);
    list.setInt("b", 2);
    for (int64 limit : {0, 5, 20, 40}) {
        ScriptedStream stream;
        stream.writeLimit = limit;
        FXmlArchive archive(&stream, true);
        EXPECT_FALSE(archive.write("Doc", &list)) << limit;
    }
}

TEST(XmlArchiveFormat, ArchiveLeavesNoPooledBuffersBehind) {
    FAttributes list;
    nest(list, 3)->setInt("x", 1);
    {
        FMemoryStream stream;
        FXmlArchive archive(&stream, true);
        ASSERT_TRUE(archive.write("Doc", &list));
        EXPECT_GE(FXmlArchive::bufferPool().count(), 1);
    }
    EXPECT_EQ(FXmlArchive::bufferPool().count(), 0);
}

}  // namespace
