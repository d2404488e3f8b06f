// The registries of known file types and of content sniffers. Both are
// process-wide, so every test uses names and leading bytes of its own.
#include "files/ffiletype.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

FFileType gWaveByExtension("Wave by extension", nullptr, "wav", nullptr, nullptr, nullptr);
FFileType gCodeOnly("Code only", "ZQX", nullptr, nullptr, nullptr, nullptr);
FFileType gFirstMime("First", nullptr, "fm1", nullptr, "application/x-registry-test", nullptr);
FFileType gSecondMime("Second", nullptr, "fm2", nullptr, "application/x-registry-test", nullptr);

TEST(FileTypeRegistry, FindsByLowerCasedExtension) {
    FFileType::registerType(&gWaveByExtension);
    EXPECT_EQ(FFileType::find("WAV"), &gWaveByExtension);
    EXPECT_EQ(FFileType::find("wav"), &gWaveByExtension);
}

TEST(FileTypeRegistry, FindsByTypeCodeOfTheKeysFirstFourBytes) {
    // "ZQX" as a code is Z, Q, X and a zero byte; codes keep their case.
    FFileType::registerType(&gCodeOnly);
    EXPECT_EQ(FFileType::find("ZQX"), &gCodeOnly);
    EXPECT_EQ(FFileType::find("zqx"), nullptr);
}

TEST(FileTypeRegistry, FindsTheFirstRegisteredMatch) {
    FFileType::registerType(&gFirstMime);
    FFileType::registerType(&gSecondMime);
    EXPECT_EQ(FFileType::find("Application/X-Registry-Test"), &gFirstMime);
    EXPECT_EQ(FFileType::find("fm2"), &gSecondMime);
}

TEST(FileTypeRegistry, UnknownOrNullKeysFindNothing) {
    EXPECT_EQ(FFileType::find("no-such-extension"), nullptr);
    EXPECT_EQ(FFileType::find(nullptr), nullptr);
    EXPECT_EQ(FFileType::find(""), nullptr);
}

// ---- sniffers ---------------------------------------------------------------

FFileType gSniffedA("Sniffed A", nullptr, "sna", nullptr, nullptr, nullptr);
FFileType gSniffedB("Sniffed B", nullptr, "snb", nullptr, nullptr, nullptr);

struct SniffRecord {
    int64 length = -1;
    bool restZero = false;
    int calls = 0;
};
SniffRecord gRecorded;

FFileType* recordingSniffer(const uint8* data, int64 length) {
    gRecorded.length = length;
    gRecorded.restZero = std::all_of(data + length, data + FFileType::kSniffSize, [](uint8 b) { return b == 0; });
    ++gRecorded.calls;
    return nullptr;
}

bool beginsWith(const uint8* data, int64 length, const char* magic) {
    int64 n = int64(std::char_traits<char>::length(magic));
    return length >= n && std::equal(magic, magic + n, data);
}

FFileType* snifferA(const uint8* data, int64 length) { return beginsWith(data, length, "SNIF") ? &gSniffedA : nullptr; }
FFileType* snifferB(const uint8* data, int64 length) { return beginsWith(data, length, "SNI") ? &gSniffedB : nullptr; }

class FileTypeSniff : public testing::Test {
protected:
    static void SetUpTestSuite() {
        FFileType::registerSniffer(&recordingSniffer);
        FFileType::registerSniffer(&snifferA);
        FFileType::registerSniffer(&snifferB);
    }
    void SetUp() override { gRecorded = {}; }

    static FFileType* sniffBytes(const std::string& bytes, FMemoryStream& stream) {
        stream.writeRaw(bytes.data(), int64(bytes.size()));
        stream.rewind();
        return FFileType::sniff(stream);
    }
};

TEST_F(FileTypeSniff, PassesTheBytesReadWithTheRestZero) {
    FMemoryStream stream;
    EXPECT_EQ(sniffBytes("0123456789", stream), nullptr);
    EXPECT_EQ(gRecorded.calls, 1);
    EXPECT_EQ(gRecorded.length, 10);
    EXPECT_TRUE(gRecorded.restZero);
    EXPECT_EQ(stream.tell(), 10);
}

TEST_F(FileTypeSniff, ReadsAtMostTheSniffSize) {
    FMemoryStream stream;
    sniffBytes(std::string(3000, 'x'), stream);
    EXPECT_EQ(gRecorded.length, FFileType::kSniffSize);
    EXPECT_EQ(stream.tell(), FFileType::kSniffSize);
}

TEST_F(FileTypeSniff, TheFirstAnswerWinsAfterSniffersThatPass) {
    FMemoryStream a;
    EXPECT_EQ(sniffBytes("SNIFFED", a), &gSniffedA);
    FMemoryStream b;
    EXPECT_EQ(sniffBytes("SNIP", b), &gSniffedB);
    EXPECT_EQ(gRecorded.calls, 2);
}

TEST_F(FileTypeSniff, AnEmptyStreamAsksNoSniffer) {
    FMemoryStream stream;
    EXPECT_EQ(FFileType::sniff(stream), nullptr);
    EXPECT_EQ(gRecorded.calls, 0);
}

}  // namespace
