// The text filter: plain text files into string objects and back.
#include "services/utextfilter.h"

#include "base/cmowned.h"
#include "base/cmstring.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

std::string bytesOf(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

FMemoryStream* streamOf(const std::string& bytes) {
    auto* stream = new FMemoryStream;
    stream->writeRaw(bytes.data(), int64(bytes.size()));
    stream->rewind();
    return stream;
}

std::string imported(const std::string& bytes, const char* start = "") {
    CmOwned<FMemoryStream> stream(streamOf(bytes));
    UTextFilter filter(stream.get());
    CmString text(start);
    EXPECT_TRUE(filter.importFrom(&text));
    return text.text();
}

TEST(TextFilter, ImportsTheWholeFile) {
    EXPECT_EQ(imported("abcd"), "abcd");
    EXPECT_EQ(imported("abcd", ">"), ">abcd");
    EXPECT_EQ(imported(""), "");
    const std::string long600(600, 'x');
    EXPECT_EQ(imported(long600), long600);
}

TEST(TextFilter, ZeroBytesAreLeftOutNotTheTextAfterThem) {
    EXPECT_EQ(imported(std::string("abc\0", 4)), "abc");  // as older exports end
    EXPECT_EQ(imported(std::string("ab\0cd", 5)), "abcd");
    std::string zeroAtChunkEdge(300, 'y');
    zeroAtChunkEdge[254] = 0;
    EXPECT_EQ(imported(zeroAtChunkEdge), std::string(254, 'y') + std::string(45, 'y'));
}

TEST(TextFilter, OnlyStringsAreImported) {
    CmOwned<FMemoryStream> stream(streamOf("abcd"));
    UTextFilter filter(stream.get());
    CmObject notAString;
    EXPECT_FALSE(filter.importFrom(&notAString));
    EXPECT_FALSE(filter.importFrom(nullptr));
    EXPECT_EQ(stream->tell(), 0);

    UTextFilter withoutStream;
    CmString text;
    EXPECT_FALSE(withoutStream.importFrom(&text));
}

TEST(TextFilter, ExportsTheTextAsItIs) {
    const struct {
        const char* text;
        std::string bytes;
    } cases[] = {{"abc", "abc"}, {"", ""}, {nullptr, ""}};
    for (const auto& c : cases) {
        CmOwned<FMemoryStream> stream(new FMemoryStream);
        UTextFilter filter(stream.get());
        CmString text(c.text);
        EXPECT_TRUE(filter.exportTo(&text));
        EXPECT_EQ(bytesOf(*stream), c.bytes);
    }
}

TEST(TextFilter, AFailedWriteIsReported) {
    char room[2];
    CmOwned<FMemoryStream> full(new FMemoryStream(room, sizeof room));
    UTextFilter filter(full.get());
    CmString text("abc");
    EXPECT_FALSE(filter.exportTo(&text));
    CmObject notAString;
    EXPECT_FALSE(filter.exportTo(&notAString));
}

TEST(TextFilter, DescribesPlainTextFiles) {
    const UTextFilter filter;
    const FFileType& type = *filter.getFileType();
    EXPECT_STREQ(type.getName().text(), "Text File");
    EXPECT_EQ(type.getMacType(), 0x54455854u);
    EXPECT_STREQ(type.getDosType().text(), "txt");
    EXPECT_STREQ(type.getUnixType().text(), "txt");
    EXPECT_STREQ(type.getMimeType().text(), "text/plain");
    EXPECT_STREQ(filter.getObjectClassName(), "CmString");
    EXPECT_TRUE(filter.canImport());
    EXPECT_TRUE(filter.canExport());
    CmString text;
    CmTmpString key("x");
    EXPECT_TRUE(filter.accepts(&text));
    EXPECT_FALSE(filter.accepts(&key));  // exactly of the class
}

}  // namespace
