// Damaged and hostile files: every one is refused (answer 1), publishes no
// format, and leaves the decoder without a stream, so no read is ever sized
// from a value the file made up.
#include "sd2decoder.h"
#include "sd2files.h"
#include "sd2testhost.h"

#include "audiofiles/audioattributekeys.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <functional>

using namespace sd2test;

namespace {

tresult openFile(const std::string& path, bool withHostClasses = false) {
    OpenedFile file(path);
    NoHostClasses classes;
    SD2Decoder* decoder = new SD2Decoder(withHostClasses ? &classes : nullptr);
    const tresult answer = decoder->open(&file.stream, file.attributes);
    uint8_t frame[16] = {};
    if (answer != kResultOk) {
        EXPECT_EQ(file.stream.held(), 0);
        EXPECT_EQ(decoder->read(frame, 1), -1);
    }
    decoder->release();
    return answer;
}

struct HostileCase {
    const char* name;
    std::function<std::vector<uint8_t>()> companion;
};

void PrintTo(const HostileCase& c, std::ostream* os) { *os << c.name; }

class HostileFile : public ::testing::TestWithParam<HostileCase> {};

TEST_P(HostileFile, IsRefused) {
    ScratchFolder folder;
    EXPECT_EQ(openFile(writeSd2(folder, "take.sd2", 600, GetParam().companion()), true), kResultFalse);
}

std::function<std::vector<uint8_t>()> fork(const char* size, const char* rate, const char* channels) {
    return [=] { return formatFork(size, rate, channels).fork(); };
}

// A good fork with one field changed; fields are found from its header.
std::function<std::vector<uint8_t>()> damaged(std::function<void(std::vector<uint8_t>&)> damage) {
    return [=] {
        auto bytes = formatFork("2", "48000", "2").add(kNotes, 999, "notes").fork();
        damage(bytes);
        return bytes;
    };
}

uint32_t typeListAt(const std::vector<uint8_t>& b) {
    return ResourceForkWriter::get32(b, 4) + ResourceForkWriter::kMapTypeList;
}

INSTANTIATE_TEST_SUITE_P(
    Table, HostileFile,
    ::testing::Values(
        HostileCase{"ChannelsZero", fork("2", "48000", "0")},
        HostileCase{"ChannelsNegative", fork("2", "48000", "-1")},
        HostileCase{"ChannelsHuge", fork("2", "48000", "100000")},
        HostileCase{"ChannelsJunk", fork("2", "48000", "2x")},
        HostileCase{"SampleSizeZero", fork("0", "48000", "2")},
        HostileCase{"SampleSizeFive", fork("5", "48000", "2")},
        HostileCase{"SampleSize255", fork("255", "48000", "2")},
        HostileCase{"SampleSizeEmpty", fork("", "48000", "2")},
        HostileCase{"RateNaN", fork("2", "nan", "2")},
        HostileCase{"RateInfinite", fork("2", "inf", "2")},
        HostileCase{"RateNegative", fork("2", "-1", "2")},
        HostileCase{"RateZero", fork("2", "0", "2")},
        HostileCase{"RateEmpty", fork("2", "", "2")},
        HostileCase{"RateDecimalComma", fork("2", "48000,5", "2")},
        HostileCase{"RateTooHigh", fork("2", "20000000", "2")},
        HostileCase{"LengthByteBeyondTheResource",
                    [] {
                        return formatFork("2", nullptr, "2").add(kStr, 1001, std::string("\xC8" "480", 4)).fork();
                    }},
        HostileCase{"EmptyStringResource", [] { return formatFork("2", nullptr, "2").add(kStr, 1001, "").fork(); }},
        HostileCase{"NotesLengthHuge",
                    damaged([](auto& b) {
                        // The notes are the last resource written.
                        const uint32_t dataLength = ResourceForkWriter::get32(b, 8);
                        ResourceForkWriter::set32(b, ResourceForkWriter::kDataOffset + dataLength - 4 - 5,
                                                  0xFFFFFFF0);
                    })},
        HostileCase{"MapOffsetPastTheEnd", damaged([](auto& b) { ResourceForkWriter::set32(b, 4, 0x7FFFFFF0); })},
        HostileCase{"DataOffsetPastTheEnd", damaged([](auto& b) { ResourceForkWriter::set32(b, 0, 0x7FFFFFF0); })},
        HostileCase{"TypeCountFFFF", damaged([](auto& b) { ResourceForkWriter::set16(b, typeListAt(b), 0xFFFF); })},
        HostileCase{"TypeCountOverTheMap",
                    damaged([](auto& b) { ResourceForkWriter::set16(b, typeListAt(b), 0x7FFF); })},
        HostileCase{"NotAForkAtAll", [] { return std::vector<uint8_t>(64, 0xEA); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostileFile, EveryTruncationOfAGoodForkIsRefused) {
    ScratchFolder folder;
    const auto good = ResourceForkWriter::appleDouble(formatFork("3", "48000", "2").fork());
    for (size_t length = 0; length < good.size(); ++length) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + length);
        EXPECT_EQ(openFile(writeSd2(folder, "take.sd2", 600, cut), true), kResultFalse) << length;
    }
    EXPECT_EQ(openFile(writeSd2(folder, "take.sd2", 600, good), true), kResultOk);
}

TEST(HostileFile, ACompanionAboveTheCapIsNotRead) {
    ScratchFolder folder;
    auto big = formatFork("2", "48000", "2").add(kNotes, 999, std::string(17 << 20, 'n')).fork();
    EXPECT_EQ(openFile(writeSd2(folder, "take.sd2", 600, big), true), kResultFalse);
}

TEST(HostileFile, MissingPathOrFileIsRefused) {
    ScratchFolder folder;
    EXPECT_EQ(openFile(folder / "absent.sd2"), kResultFalse);
    folder.write("nofork.sd2", "data");
    EXPECT_EQ(openFile(folder / "nofork.sd2"), kResultFalse);

    // No "FilePath" attribute, or one that holds no path object.
    FileStream stream(folder / "nofork.sd2");
    auto* attributes = new OvMedia::PAttributes;
    SD2Decoder* decoder = new SD2Decoder(nullptr);
    EXPECT_EQ(decoder->open(&stream, attributes), kResultFalse);
    attributes->setInt("FilePath", 7);
    EXPECT_EQ(decoder->open(&stream, attributes), kResultFalse);
    EXPECT_EQ(decoder->open(nullptr, attributes), kResultFalse);
    EXPECT_EQ(decoder->open(&stream, nullptr), kResultFalse);
    decoder->release();
    attributes->release();
}

// A locale with a decimal comma, built into a scratch folder; empty when
// the system cannot build one.
std::string commaLocaleFolder(const ScratchFolder& folder) {
    const std::string command = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8") + "' >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 ? folder.path() : std::string();
}

TEST(SD2Locale, RatesReadTheSameUnderADecimalCommaLocale) {
    ScratchFolder locales;
    const std::string folder = commaLocaleFolder(locales);
    if (folder.empty()) GTEST_SKIP() << "localedef cannot build de_DE.UTF-8 here";
    ScopedEnvironment path("LOCPATH", folder);
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr);
    ASSERT_STREQ(std::localeconv()->decimal_point, ",");

    ScratchFolder files;
    OpenedFile file(writeSd2(files, "take.sd2", 8, formatFork("2", "48000.5", "1").fork()));
    SD2Decoder* decoder = new SD2Decoder(nullptr);
    EXPECT_EQ(decoder->open(&file.stream, file.attributes), kResultOk);
    EXPECT_EQ(file.number(AudioAttributeKey::kSampleRate), 48000.5);
    decoder->release();
    OpenedFile comma(writeSd2(files, "comma.sd2", 8, formatFork("2", "48000,5", "1").fork()));
    decoder = new SD2Decoder(nullptr);
    EXPECT_EQ(decoder->open(&comma.stream, comma.attributes), kResultFalse);
    decoder->release();
    std::setlocale(LC_NUMERIC, previous.c_str());
}

}  // namespace
