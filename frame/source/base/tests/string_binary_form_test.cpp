// The stored form of strings: exact bytes in both byte orders, the read limit
// of 50000 bytes, and what a refused or damaged record leaves behind.
#include "base/orvantastring.h"
#include "storage/tests/streamonlyarchive.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvanta::FStreamer;
using Orvanta::String;

namespace {

using Bytes = std::vector<unsigned char>;

Bytes contents(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
    return Bytes(data, data + stream.getSize());
}

void put(FMemoryStream& stream, const Bytes& bytes) {
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
}

String noBlock() { return String(); }

String emptyBlock() {
    String s;
    s.resize(1);
    return s;
}

String abc() { return String("abc"); }

struct FormCase {
    const char* name;
    String (*make)();  // a copy of an empty block would be no block
    int16 byteOrder;
    Bytes bytes;
};

class StringBinaryForm : public testing::TestWithParam<FormCase> {};

TEST_P(StringBinaryForm, WritesExactBytesAndReadsThemBack) {
    const FormCase& c = GetParam();
    String string = c.make();
    FMemoryStream stream;
    stream.byteOrder = c.byteOrder;
    EXPECT_TRUE(string.writeToStream(stream));
    EXPECT_EQ(contents(stream), c.bytes);

    stream.rewind();
    String read("previous");
    EXPECT_TRUE(read.readFromStream(stream));
    EXPECT_EQ(read.hasBuffer(), string.hasBuffer());
    EXPECT_STREQ(read.text(), string.text());
    EXPECT_EQ(stream.tell(), int64(c.bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StringBinaryForm,
    testing::Values(
        FormCase{"NoBlockLittleEndian", noBlock, FStreamer::kLittleEndian, {0, 0, 0, 0}},
        FormCase{"NoBlockBigEndian", noBlock, FStreamer::kBigEndian, {0, 0, 0, 0}},
        FormCase{"EmptyBlockLittleEndian", emptyBlock, FStreamer::kLittleEndian, {1, 0, 0, 0, 0}},
        FormCase{"EmptyBlockBigEndian", emptyBlock, FStreamer::kBigEndian, {0, 0, 0, 1, 0}},
        FormCase{"TextLittleEndian", abc, FStreamer::kLittleEndian, {4, 0, 0, 0, 'a', 'b', 'c', 0}},
        FormCase{"TextBigEndian", abc, FStreamer::kBigEndian, {0, 0, 0, 4, 'a', 'b', 'c', 0}}),
    [](const testing::TestParamInfo<FormCase>& info) { return info.param.name; });

Bytes storedCount(int32 count) {
    return {uint8(count), uint8(count >> 8), uint8(count >> 16), uint8(uint32(count) >> 24)};
}

TEST(StringReadLimit, CountOf50000ReadsTheText) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    Bytes bytes = storedCount(50000);
    bytes.insert(bytes.end(), 49999, 'x');
    bytes.push_back(0);
    put(stream, bytes);

    String s;
    EXPECT_TRUE(s.readFromStream(stream));
    EXPECT_EQ(s.length(), 49999);
    EXPECT_EQ(stream.tell(), 50004);
}

TEST(StringReadLimit, CountOf50001IsSkippedAndKeepsThePreviousText) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    Bytes bytes = storedCount(50001);
    bytes.insert(bytes.end(), 50001, 'x');
    put(stream, bytes);

    String s("previous");
    EXPECT_FALSE(s.readFromStream(stream));
    EXPECT_STREQ(s.text(), "previous");
    EXPECT_EQ(stream.tell(), 4 + 50001);
}

TEST(StringReadDamaged, CutCountFailsAndKeepsTheText) {
    FMemoryStream stream;
    put(stream, {4, 0});
    String s("previous");
    EXPECT_FALSE(s.readFromStream(stream));
    EXPECT_STREQ(s.text(), "previous");
}

TEST(StringReadDamaged, NegativeCountFailsAndEmptiesTheString) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    put(stream, storedCount(-5));
    String s("previous");
    EXPECT_FALSE(s.readFromStream(stream));
    EXPECT_FALSE(s.hasBuffer());
}

TEST(StringReadDamaged, CutTextKeepsWhatWasReadTerminated) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    Bytes bytes = storedCount(10);
    bytes.insert(bytes.end(), {'a', 'b', 'c'});
    put(stream, bytes);

    String s;
    EXPECT_FALSE(s.readFromStream(stream));
    EXPECT_STREQ(s.text(), "abc");
}

TEST(StringReadDamaged, MissingZeroIsSupplied) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    Bytes bytes = storedCount(3);
    bytes.insert(bytes.end(), {'a', 'b', 'c'});
    put(stream, bytes);

    String s;
    EXPECT_TRUE(s.readFromStream(stream));
    EXPECT_STREQ(s.text(), "ab");
}

TEST(StringArchiveForm, WritesAndReadsThroughTheArchiveStream) {
    FMemoryStream stream;
    StreamOnlyArchive writer(&stream, true);
    EXPECT_TRUE(String("name").write(writer));
    EXPECT_EQ(stream.getSize(), 4 + 5);

    stream.rewind();
    StreamOnlyArchive reader(&stream, false);
    String s;
    EXPECT_TRUE(s.read(reader));
    EXPECT_STREQ(s.text(), "name");
}

TEST(StringArchiveForm, ArchiveWithoutStreamFails) {
    StreamOnlyArchive archive(nullptr, false);
    String s("kept");
    EXPECT_FALSE(s.read(archive));
    EXPECT_FALSE(s.write(archive));
    EXPECT_STREQ(s.text(), "kept");
}

}  // namespace
