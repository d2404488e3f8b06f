// The AIFF family's file types and the detectors that tell AIFF from AIFC by
// the first bytes.
#include "audiofiles/aifffiletypes.h"

#include "files/ffiletype.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(AiffFileTypes, DetectorsReadTheFormType) {
    struct Case {
        std::string bytes;
        const char* aiff;  // the name each detector answers, null for none
        const char* aifc;
    } cases[] = {
        {std::string("FORM\0\0\0\x10" "AIFF", 12), "AIFF File", nullptr},
        {std::string("FORM\xFF\xFF\xFF\xFF" "AIFCCOMM", 16), nullptr, "AIFC File"},
        {std::string("FORM\0\0\0\x10" "AIF", 11), nullptr, nullptr},
        {std::string("RIFF\0\0\0\x10" "AIFF", 12), nullptr, nullptr},
        {std::string("FORM\0\0\0\x10" "aiff", 12), nullptr, nullptr},
        {std::string(), nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto* data = reinterpret_cast<const uint8*>(c.bytes.data());
        const int64 length = int64(c.bytes.size());
        FFileType* aiff = AiffFileTypes::detectAiff(data, length);
        FFileType* aifc = AiffFileTypes::detectAifc(data, length);
        EXPECT_EQ(std::string(aiff ? aiff->getName().text() : ""), c.aiff ? c.aiff : "") << c.bytes.size();
        EXPECT_EQ(std::string(aifc ? aifc->getName().text() : ""), c.aifc ? c.aifc : "") << c.bytes.size();
    }
    EXPECT_EQ(AiffFileTypes::detectAiff(nullptr, 12), nullptr);
}

TEST(AiffFileTypes, RegisteredDetectorsNameAStreamsType) {
    AiffFileTypes::registerContentDetectors();
    AiffFileTypes::registerContentDetectors();  // once only
    const std::string aifc("FORM\0\0\0\x04" "AIFC", 12);
    FMemoryStream stream;
    stream.writeRaw(aifc.data(), int64(aifc.size()));
    stream.seek(0, FStream::kSeekSet);
    EXPECT_EQ(FFileType::sniff(stream), &AiffFileTypes::aifc());
}

TEST(AiffFileTypes, TheRexTypeKeepsItsTrailingBlank) {
    EXPECT_EQ(AiffFileTypes::rex().getMacType(), FFileType::codeFromText("REX "));
    EXPECT_TRUE(AiffFileTypes::aiff().matches(AiffFileTypes::aifc())) << "both claim the extension aif";
}

}  // namespace
