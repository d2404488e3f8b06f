// Reading XML attribute archives: round trips, placeholders made on first
// use, references resolved after the parse, the root form, and the documents
// that are refused.
#include "storage/fxmlarchive.h"

#include "base/cmbuffer.h"
#include "base/fxmlobject.h"
#include "storage/fmemorystream.h"
#include "storage/tests/archivetestobjects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const FMemoryStream& stream) {
    return std::string(stream.getData() ? stream.getData() : "", size_t(stream.getSize()));
}

std::string write(const char* documentName, FAttributes& attributes) {
    FMemoryStream stream;
    FXmlArchive archive(&stream, true);
    EXPECT_TRUE(archive.write(documentName, &attributes));
    return text(stream);
}

bool read(const std::string& document, FAttributes& into, const char* documentName = "Doc") {
    FMemoryStream stream;
    stream.writeRaw(document.data(), int64(document.size()));
    stream.rewind();
    FXmlArchive archive(&stream, false);
    return archive.read(documentName, &into);
}

// The object under key, made from its placeholder; the list keeps it alive.
template <class T = CmObject>
T* objectOf(FAttributes& list, const char* key) {
    CmObject* object = list.getObject(key);
    if (object) object->release();
    return static_cast<T*>(object);
}

TEST(XmlArchiveRead, WriteReadWriteGivesTheSameDocument) {
    auto* shared = new ArchiveTestShape(3);
    auto* deep = new ArchiveTestLink(8, shared);
    FAttributes list;
    list.setInt("i", -7);
    list.setFloat("f", 0.1);
    list.setString("s", "caf\xC3\xA9\n\"&<>");
    list.setString("e", "");
    list.setObject("shared", shared, true);
    list.setBinary("bin", "\x00\x01\xFE\xFF", 4, true);
    list.queueInt("ints", 4);
    list.queueFloat("floats", -0.25);
    list.queueString("texts", "");
    list.queueObject("objects", cmRetained(shared).release(), true);
    auto* element = new FAttributes;
    element->setObject("again", shared, false);
    list.queueAttributes("lists", element);
    FAttributes* inner = &list;
    for (int i = 0; i < 8; ++i) {
        auto* next = new FAttributes;
        inner->setObject("m", next, true);
        inner = next;
    }
    inner->setObject("deep", deep, true);

    const std::string first = write("Doc", list);
    FAttributes back;
    ASSERT_TRUE(read(first, back));
    EXPECT_EQ(write("Doc", back), first);
}

TEST(XmlArchiveRead, ValuesComeBackWithTheirKindsAndOrder) {
    FAttributes list;
    list.setInt("i", 1234567890123);
    list.setFloat("f", 0.1);
    list.setString("s", "caf\xC3\xA9\n");
    list.setString("e", "");
    list.setBinary("bin", "\x00\x01\xFE", 3, false);
    FAttributes back;
    ASSERT_TRUE(read(write("Doc", list), back));
    ASSERT_EQ(back.getEntries().size(), 5);
    EXPECT_STREQ(back.getEntries().at(2)->getKey(), "s");
    EXPECT_EQ(back.intValue("i"), 1234567890123);
    EXPECT_EQ(back.floatValue("f"), 0.1);
    EXPECT_STREQ(back.getString("s"), "caf\xC3\xA9\n");
    EXPECT_STREQ(back.getString("e"), "");
    auto* bytes = objectOf<FMemoryStream>(back, "bin");
    ASSERT_TRUE(bytes && bytes->isExactType(FMemoryStream::kClassName));
    EXPECT_EQ(text(*bytes), std::string("\x00\x01\xFE", 3));
    EXPECT_EQ(bytes->tell(), 0);
}

TEST(XmlArchiveRead, ReferencesBeforeTheirDefinitionResolveToOneObject) {
    const std::string document = "<Doc>\r"
                                 "   <obj name=\"a\" ID=\"77\"/>\r"
                                 "   <list name=\"l\" type=\"obj\">\r"
                                 "      <item value=\"77\"/>\r"
                                 "   </list>\r"
                                 "   <obj name=\"lost\" ID=\"99\"/>\r"
                                 "\r"
                                 "   <obj class=\"ArchiveTestShape\" ID=\"77\">\r"
                                 "      <int name=\"size\" value=\"12\"/>\r"
                                 "   </obj>\r"
                                 "   <obj class=\"ArchiveTestShape\" ID=\"77\">\r"
                                 "      <int name=\"size\" value=\"13\"/>\r"
                                 "   </obj>\r"
                                 "\r"
                                 "</Doc>\r";
    FAttributes back;
    ASSERT_TRUE(read(document, back));
    auto* shape = objectOf<ArchiveTestShape>(back, "a");
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->size, 12);
    CmOwned<CmObject> fromList(back.unqueueObject("l"));
    EXPECT_EQ(fromList.get(), shape);
    EXPECT_EQ(objectOf(back, "lost"), nullptr);
}

TEST(XmlArchiveRead, UnknownClassesSurviveAReadAndAWrite) {
    const std::string document = "<Doc>\r"
                                 "   <obj class=\"SomeFutureClass\" name=\"x\" ID=\"5\">\r"
                                 "      <string name=\"t\" value=\"kept\"/>\r"
                                 "   </obj>\r"
                                 "   <obj name=\"y\" ID=\"5\"/>\r"
                                 "</Doc>\r";
    FAttributes back;
    ASSERT_TRUE(read(document, back));
    EXPECT_EQ(write("Doc", back), document);
}

TEST(XmlArchiveRead, PlaceholderWhoseObjectCannotBeMadeFailsTheNextWrite) {
    const std::string document = "<Doc>\r"
                                 "   <obj class=\"SomeFutureClass\" name=\"x\" ID=\"5\">\r"
                                 "   </obj>\r"
                                 "</Doc>\r";
    FAttributes back;
    ASSERT_TRUE(read(document, back));
    EXPECT_EQ(objectOf(back, "x"), nullptr);
    FMemoryStream stream;
    FXmlArchive archive(&stream, true);
    EXPECT_FALSE(archive.write("Doc", &back));
}

TEST(XmlArchiveRead, MadePlaceholderIsWrittenUnderItsOwnIdentity) {
    const std::string document = "<Doc>\r"
                                 "   <obj class=\"ArchiveTestShape\" name=\"x\" ID=\"5\">\r"
                                 "      <int name=\"size\" value=\"1\"/>\r"
                                 "   </obj>\r"
                                 "   <obj name=\"y\" ID=\"5\"/>\r"
                                 "</Doc>\r";
    FAttributes back;
    ASSERT_TRUE(read(document, back));
    objectOf<ArchiveTestShape>(back, "x")->size = 2;
    std::string expected = document;
    expected.replace(expected.find("value=\"1\""), 9, "value=\"2\"");
    EXPECT_EQ(write("Doc", back), expected);
}

TEST(XmlArchiveRead, TextsAndEntities) {
    const std::string document = "<Doc>\r"
                                 "   <string name=\"a\" value=\"&eacute;&#xca;&#65;&bogus;&amp;\"/>\r"
                                 "   <string name=\"empty\" value=\"\"/>\r"
                                 "   <string name=\"novalue\"/>\r"
                                 "   <int name=\"n\" value=\"12abc\"/>\r"
                                 "   <int name=\"n\" value=\"13\"/>\r"
                                 "   <float name=\"f\" value=\"x\"/>\r"
                                 "   <int value=\"1\"/>\r"
                                 "</Doc>\r";
    FAttributes back;
    back.setInt("kept", 1);
    ASSERT_TRUE(read(document, back));
    // Mac Roman bytes, as older files hold them, come out as UTF-8.
    EXPECT_STREQ(back.getString("a"), "\xC3\xA9\xC2\xA0" "A&bogus;&");
    EXPECT_STREQ(back.getString("empty"), "");
    EXPECT_FALSE(back.contains("novalue"));
    EXPECT_EQ(back.intValue("n"), 13);
    EXPECT_EQ(back.floatValue("f"), 0.0);
    EXPECT_EQ(back.intValue("kept"), 1);
    EXPECT_EQ(back.getEntries().size(), 5);
}

TEST(XmlArchiveRead, TextOutsideMacRomanComesBackByteForByte) {
    const char* text = "\xE3\x81\x82 caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\xB5";
    FAttributes list;
    list.setString(text, text);
    const std::string document = write("Doc", list);
    EXPECT_EQ(document.find_first_of(std::string(1, '\0') + "\x80\xE3\xC3\xF0"), std::string::npos);
    FAttributes back;
    ASSERT_TRUE(read(document, back));
    EXPECT_STREQ(back.getString(text), text);
}

TEST(XmlArchiveRead, EmptyStringListItemsAreKept) {
    FAttributes list;
    list.queueString("t", "a");
    list.queueString("t", "");
    FAttributes back;
    ASSERT_TRUE(read(write("Doc", list), back));
    EXPECT_EQ(back.queueItemCount("t"), 2);
}

TEST(XmlArchiveRead, BinaryDigitsAcrossChunksAndOddCounts) {
    std::string hex;
    for (int i = 0; i < 3000; ++i) hex += (i % 40 == 0 ? "\r\t\t" : "") + std::string("A5");
    FAttributes back;
    ASSERT_TRUE(read("<Doc><bin name=\"big\">" + hex + "</bin><bin name=\"odd\">1 2 3</bin></Doc>", back));
    auto* big = objectOf<FMemoryStream>(back, "big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(text(*big), std::string(3000, '\xA5'));
    auto* odd = objectOf<FMemoryStream>(back, "odd");
    EXPECT_EQ(text(*odd), "\x12");
    EXPECT_EQ(odd->tell(), 0);
}

TEST(XmlArchiveRead, SelfClosingElementsHaveEmptyContent) {
    const std::string document = "<Doc>\r"
                                 "   <member name=\"m\"/>\r"
                                 "   <bin name=\"b\"/>\r"
                                 "   <list name=\"l\" type=\"int\"/>\r"
                                 "   <obj class=\"ArchiveTestShape\" name=\"o\" ID=\"3\"/>\r"
                                 "   <int name=\"after\" value=\"4\"/>\r"
                                 "</Doc>\r";
    FAttributes back;
    ASSERT_TRUE(read(document, back));
    ASSERT_NE(back.getAttributes("m"), nullptr);
    EXPECT_EQ(back.getAttributes("m")->getEntries().size(), 0);
    EXPECT_EQ(back.intValue("after"), 4);
    EXPECT_EQ(back.getEntries().size(), 5);
}

TEST(XmlArchiveRead, EmptyStreamReadsAndFillsNothing) {
    FAttributes back;
    EXPECT_TRUE(read("", back));
    EXPECT_EQ(back.getEntries().size(), 0);
}

TEST(XmlArchiveRead, RefusedDocuments) {
    const std::string deep = [] {
        std::string open, close;
        for (int i = 0; i < FXmlArchive::kMaxLevel + 1; ++i) {
            open += "<member name=\"m\">";
            close += "</member>";
        }
        return "<Doc>" + open + close + "</Doc>";
    }();
    const struct {
        const char* what;
        std::string document;
    } cases[] = {
        {"another document element", "<Other><int name=\"a\" value=\"1\"/></Other>"},
        {"int directly inside a list", "<Doc><list name=\"l\" type=\"int\"><int name=\"a\" value=\"1\"/></list></Doc>"},
        {"definition with identity 0", "<Doc><obj class=\"ArchiveTestShape\" name=\"o\" ID=\"0\"></obj></Doc>"},
        {"reference with identity 0", "<Doc><obj name=\"o\" ID=\"0\"/></Doc>"},
        {"object list item with identity 0", "<Doc><list name=\"l\" type=\"obj\"><item value=\"0\"/></list></Doc>"},
        {"value of 2048 bytes", "<Doc><string name=\"s\" value=\"" + std::string(2048, 'v') + "\"/></Doc>"},
        {"int list item with content", "<Doc><list name=\"l\" type=\"int\"><item value=\"1\"></item></list></Doc>"},
        {"list of lists item without content", "<Doc><list name=\"l\" type=\"list\"><item/></list></Doc>"},
        {"member without name", "<Doc><member></member></Doc>"},
        {"list without type", "<Doc><list name=\"l\"></list></Doc>"},
        {"unknown element", "<Doc><thing/></Doc>"},
        {"class name that is no identifier", "<Doc><obj class=\"a&quot;b\" name=\"o\" ID=\"1\"></obj></Doc>"},
        {"root outside the root form", "<Doc><root name=\"r\" ID=\"1\"/></Doc>"},
        {"mismatched end tag", "<Doc><member name=\"m\"></list></Doc>"},
        {"nesting deeper than the limit", deep},
    };
    for (const auto& c : cases) {
        FAttributes back;
        EXPECT_FALSE(read(c.document, back)) << c.what;
    }
}

TEST(XmlArchiveRead, DeepestWrittenNestingReadsBack) {
    FAttributes list;
    FAttributes* inner = &list;
    for (int i = 0; i < FXmlArchive::kMaxLevel - 1; ++i) {
        auto* next = new FAttributes;
        inner->setObject("m", next, true);
        inner = next;
    }
    inner->setInt("x", 1);
    FAttributes back;
    ASSERT_TRUE(read(write("Doc", list), back));
    FAttributes* found = &back;
    for (int i = 0; i < FXmlArchive::kMaxLevel - 1 && found; ++i) found = found->getAttributes("m");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->intValue("x"), 1);
}

TEST(XmlArchiveRead, RootFormRoundTrip) {
    ArchiveTestShape shape(6);
    ArchiveTestShape member(8);
    FMemoryStream stream;
    {
        FXmlArchive archive(&stream, true);
        archive.addRoot("shape", &shape);
        archive.addMember("member", &member);
        ASSERT_TRUE(archive.writeWithRootObjects("Set"));
    }
    stream.rewind();
    FXmlArchive archive(&stream, false);
    ASSERT_TRUE(archive.readWithRootObjects("Set"));
    CmOwned<CmObject> root(archive.getRoot("shape", ArchiveTestShape::kClassName));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(static_cast<ArchiveTestShape*>(root.get())->size, 6);
    ArchiveTestShape restored;
    EXPECT_TRUE(archive.restoreMember("member", &restored));
    EXPECT_EQ(restored.size, 8);
    EXPECT_FALSE(archive.restoreMember("missing", &restored));
    EXPECT_EQ(archive.getRoot("missing", nullptr), nullptr);
}

TEST(XmlArchiveRead, RootOfAnotherClassIsNeverMade) {
    const std::string document = "<Set>\r"
                                 "   <rootObjects>\r"
                                 "      <root name=\"r\" ID=\"4\"/>\r"
                                 "      <root name=\"old\" ID=\"5\"/>\r"
                                 "   </rootObjects>\r"
                                 "   <obj class=\"ArchiveTestLink\" ID=\"4\">\r"
                                 "      <int name=\"size\" value=\"1\"/>\r"
                                 "   </obj>\r"
                                 "   <obj class=\"ArchiveTestOldName\" ID=\"5\">\r"
                                 "      <int name=\"size\" value=\"2\"/>\r"
                                 "   </obj>\r"
                                 "</Set>\r";
    FMemoryStream stream;
    stream.writeRaw(document.data(), int64(document.size()));
    stream.rewind();
    FXmlArchive archive(&stream, false);
    ASSERT_TRUE(archive.readWithRootObjects("Set"));

    const int32 madeBefore = ArchiveTestShape::made;
    EXPECT_EQ(archive.getRoot("r", ArchiveTestRenamed::kClassName), nullptr);
    EXPECT_EQ(archive.getRoot("r", "CmString"), nullptr);
    EXPECT_EQ(ArchiveTestShape::made, madeBefore);

    CmOwned<CmObject> link(archive.getRoot("r", ArchiveTestShape::kClassName));
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->isExactType(ArchiveTestLink::kClassName));
    // An old class name is checked on the object it makes.
    CmOwned<CmObject> renamed(archive.getRoot("old", ArchiveTestShape::kClassName));
    ASSERT_NE(renamed, nullptr);
    EXPECT_TRUE(renamed->isExactType(ArchiveTestRenamed::kClassName));
}

}  // namespace
