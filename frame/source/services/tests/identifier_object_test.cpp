// CmUID: identifiers as objects, their text in archives and attribute lists.
#include "base/fattributes.h"
#include "services/cmuid.h"
#include "storage/fmemorystream.h"
#include "storage/tests/testobjectarchive.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

std::array<uint8, 16> bytesOf(const CmUID& id) {
    std::array<uint8, 16> bytes{};
    id.copyBytes(bytes.data());
    return bytes;
}

// Reads text as an archived identifier into an identifier holding 0x11 everywhere.
std::array<uint8, 16> readText(const std::string& text) {
    FMemoryStream stream;
    {
        TestObjectArchive writer(&stream, true);
        Orvanta::String(text.c_str()).write(writer);
    }
    stream.rewind();
    TestObjectArchive reader(&stream, false);
    std::array<uint8, 16> filled;
    filled.fill(0x11);
    CmUID id(filled.data());
    EXPECT_TRUE(id.read(&reader));
    return bytesOf(id);
}

TEST(IdentifierObject, WritesThirtyTwoUpperCaseDigitsAndReadsThemBack) {
    std::array<uint8, 16> counting;
    for (uint8 i = 0; i < 16; ++i) counting[i] = i;
    const CmUID id(counting.data());
    EXPECT_STREQ(id.toString().text(), "000102030405060708090A0B0C0D0E0F");

    FMemoryStream stream;
    {
        TestObjectArchive writer(&stream, true);
        EXPECT_TRUE(id.write(&writer));
    }
    EXPECT_EQ(stream.getSize(), 4 + 33);
    stream.rewind();
    TestObjectArchive reader(&stream, false);
    CmUID back;
    EXPECT_TRUE(back.read(&reader));
    EXPECT_TRUE(back.isEqual(&id));
}

struct TextCase {
    const char* text;
    std::array<uint8, 16> expected;
};

void PrintTo(const TextCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class IdentifierText : public ::testing::TestWithParam<TextCase> {};

// Lenient reading: pairs of digits from the start, 0 for anything else, the
// rest of the identifier kept.
TEST_P(IdentifierText, ReadsWhatThereIs) { EXPECT_EQ(readText(GetParam().text), GetParam().expected); }

constexpr uint8 k = 0x11;

INSTANTIATE_TEST_SUITE_P(
    Texts, IdentifierText,
    ::testing::Values(TextCase{"ab", {0xAB, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
                      TextCase{"AB", {0xAB, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
                      TextCase{"ABCDE", {0xAB, 0xCD, 0xE0, k, k, k, k, k, k, k, k, k, k, k, k, k}},
                      TextCase{"", {k, k, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
                      TextCase{"zz1G", {0x00, 0x10, k, k, k, k, k, k, k, k, k, k, k, k, k, k}},
                      TextCase{"0102030405060708090A0B0C0D0E0F10FFFFFFFF",
                               {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}}));

TEST(IdentifierObject, EqualsOnlyIdentifiersWithTheSameBytes) {
    const CmUID a(1, 2, 3, 4);
    const CmUID same(1, 2, 3, 4);
    const CmUID other(1, 2, 3, 5);
    EXPECT_TRUE(a.isEqual(&same));
    EXPECT_FALSE(a.isEqual(&other));
    EXPECT_FALSE(a.isEqual(nullptr));

    // Another class holding the same 16 bytes is not an identifier.
    class Lookalike : public CmObject, public Orvanta::FUID {
    public:
        Lookalike() : FUID(1, 2, 3, 4) {}
    } lookalike;
    EXPECT_FALSE(a.isEqual(&lookalike));

    CmUID* copy = a.clone();
    EXPECT_TRUE(copy->isEqual(&a));
    copy->release();
}

TEST(IdentifierObject, AttributeFormIsTheGuidText) {
    const CmUID id(0xDEADBEEF, 0, 1, 2);
    FAttributes attributes;
    EXPECT_TRUE(id.storeAttributes(&attributes));
    EXPECT_STREQ(attributes.getString("GUID"), "DEADBEEF000000000000000100000002");

    CmUID back;
    EXPECT_TRUE(back.restoreAttributes(&attributes));
    EXPECT_TRUE(back.isEqual(&id));

    attributes.setString("GUID", "DEADBEEF");
    CmUID unchanged(7, 7, 7, 7);
    EXPECT_FALSE(unchanged.restoreAttributes(&attributes));
    EXPECT_EQ(bytesOf(unchanged), bytesOf(CmUID(7, 7, 7, 7)));
    FAttributes empty;
    EXPECT_FALSE(unchanged.restoreAttributes(&empty));
}

}  // namespace
