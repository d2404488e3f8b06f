// Text encodings of the XML attribute archive: keys, texts and string-list
// items come out as UTF-8. What older files hold as Mac Roman bytes is
// converted; what we write (UTF-8, escaped byte by byte) reads back exactly.
#include "storage/fxmlarchive.h"

#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string write(FAttributes& attributes) {
    FMemoryStream stream;
    FXmlArchive archive(&stream, true);
    EXPECT_TRUE(archive.write("Doc", &attributes));
    return std::string(stream.getData(), size_t(stream.getSize()));
}

bool read(const std::string& document, FAttributes& into) {
    FMemoryStream stream;
    stream.writeRaw(document.data(), int64(document.size()));
    stream.rewind();
    FXmlArchive archive(&stream, false);
    return archive.read("Doc", &into);
}

std::string unqueued(FAttributes& list, const char* key) {
    Orvanta::String item;
    return list.unqueueString(key, item) ? std::string(item.text() ? item.text() : "") : std::string("<none>");
}

struct OlderText {
    const char* name;
    const char* escaped;  // as the file holds it
    const char* utf8;
};

class XmlArchiveOlderTexts : public testing::TestWithParam<OlderText> {};

TEST_P(XmlArchiveOlderTexts, ComeOutAsUtf8) {
    const std::string escaped = GetParam().escaped;
    const std::string document = "<Doc>\r"
                                 "   <string name=\"" + escaped + "\" value=\"" + escaped + "\"/>\r"
                                 "   <list name=\"items\" type=\"string\">\r"
                                 "      <item value=\"" + escaped + "\"/>\r"
                                 "   </list>\r"
                                 "   <member name=\"m" + escaped + "\">\r"
                                 "      <int name=\"n\" value=\"1\"/>\r"
                                 "   </member>\r"
                                 "</Doc>\r";
    const std::string utf8 = GetParam().utf8;
    FAttributes back;
    ASSERT_TRUE(read(document, back));
    ASSERT_NE(back.getString(utf8.c_str()), nullptr) << "the key";
    EXPECT_EQ(back.getString(utf8.c_str()), utf8);
    EXPECT_EQ(unqueued(back, "items"), utf8);
    EXPECT_NE(back.getAttributes(("m" + utf8).c_str()), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Files, XmlArchiveOlderTexts,
    testing::Values(OlderText{"NamedEntity", "&eacute;", "\xC3\xA9"},
                    OlderText{"NumberedByte", "caf&#x8e;", "caf\xC3\xA9"},
                    OlderText{"DecimalByte", "&#138;rger", "\xC3\xA4rger"},
                    OlderText{"CurrencySign", "&curren;", "\xC2\xA4"},
                    OlderText{"Mixed", "&Uuml;ber &amp; &laquo;x&raquo;", "\xC3\x9C" "ber & \xC2\xAB" "x\xC2\xBB"},
                    OlderText{"Ascii", "plain $^`&lt;&gt;&amp;", "plain $^`<>&"}),
    [](const testing::TestParamInfo<OlderText>& info) { return info.param.name; });

TEST(XmlArchiveTextEncoding, OurTextsComeBackExactly) {
    const char* texts[] = {"caf\xC3\xA9", "\xE2\x82\xAC", "\xE6\x97\xA5\xE6\x9C\xAC", "\xF0\x9F\x8E\xB5",
                           "plain ASCII $^`<>&\"'"};
    FAttributes list;
    for (const char* text : texts) {
        list.setString(text, text);
        list.queueString("items", text);
    }
    const std::string document = write(list);
    FAttributes back;
    ASSERT_TRUE(read(document, back));
    for (const char* text : texts) {
        EXPECT_STREQ(back.getString(text), text);
        EXPECT_EQ(unqueued(back, "items"), text);
    }
    EXPECT_EQ(write(back), document);
}

TEST(XmlArchiveTextEncoding, UtfEightIsWrittenByteByByte) {
    FAttributes list;
    list.setString("k", "caf\xC3\xA9 \xE2\x82\xAC");
    EXPECT_EQ(write(list), "<Doc>\r"
                           "   <string name=\"k\" value=\"caf&#xc3;&copy; &#xe2;&Ccedil;&uml;\"/>\r"
                           "</Doc>\r");
}

}  // namespace
