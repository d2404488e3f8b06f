// The stored audio format record: bytes in both byte orders, the attribute
// form, a cut-short stored form, and the derived sample format.
#include "audiofiles/audioformat.h"

#include "base/classregistry.h"
#include "base/fattributes.h"
#include "storage/fmemorystream.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<uint8> stored(const AudioFormat& format, int16 byteOrder) {
    auto* stream = new FMemoryStream;
    stream->byteOrder = byteOrder;
    StreamOnlyArchive archive(stream, true);
    EXPECT_TRUE(format.write(&archive));
    std::vector<uint8> bytes(stream->getData(), stream->getData() + stream->getSize());
    stream->release();
    return bytes;
}

bool restore(AudioFormat& format, const std::vector<uint8>& bytes, int16 byteOrder) {
    auto* stream = new FMemoryStream;
    stream->byteOrder = byteOrder;
    stream->writeRaw(bytes.data(), int64(bytes.size()));
    stream->rewind();
    StreamOnlyArchive archive(stream, false);
    const bool result = format.read(&archive);
    stream->release();
    return result;
}

TEST(AudioFormatTest, BinaryFormInTheArchivesByteOrder) {
    const AudioFormat format(44100.0f, 24, 2);
    // 44100.0f is 0x472C4400.
    EXPECT_EQ(stored(format, Orvanta::FStreamer::kBigEndian),
              (std::vector<uint8>{0x47, 0x2C, 0x44, 0x00, 0x00, 0x18, 0x00, 0x02}));
    const std::vector<uint8> little = {0x00, 0x44, 0x2C, 0x47, 0x18, 0x00, 0x02, 0x00};
    EXPECT_EQ(stored(format, Orvanta::FStreamer::kLittleEndian), little);
    AudioFormat back;
    ASSERT_TRUE(restore(back, little, Orvanta::FStreamer::kLittleEndian));
    EXPECT_EQ(back.rate, 44100.0f);
    EXPECT_EQ(back.sampleSize, 24);
    EXPECT_EQ(back.channels, 2);
}

TEST(AudioFormatTest, CutShortFormLeavesTheRecord) {
    const std::vector<uint8> whole = {0x47, 0x2C, 0x44, 0x00, 0x00, 0x18, 0x00, 0x02};
    for (size_t length = 0; length < whole.size(); ++length) {
        AudioFormat format(96000.0f, 16, 6);
        EXPECT_FALSE(restore(format, std::vector<uint8>(whole.begin(), whole.begin() + long(length)),
                             Orvanta::FStreamer::kBigEndian));
        EXPECT_EQ(format.rate, 96000.0f);
        EXPECT_EQ(format.sampleSize, 16);
        EXPECT_EQ(format.channels, 6);
    }
}

TEST(AudioFormatTest, AttributeForm) {
    auto* attributes = new FAttributes;
    ASSERT_TRUE(AudioFormat(48000.0f, 32, 8).storeAttributes(attributes));
    double rate = 0;
    int64 size = 0;
    int64 channels = 0;
    EXPECT_TRUE(attributes->getFloat("rate", rate));
    EXPECT_TRUE(attributes->getInt("sampleSize", size));
    EXPECT_TRUE(attributes->getInt("channels", channels));
    EXPECT_EQ(rate, 48000.0);
    EXPECT_EQ(size, 32);
    EXPECT_EQ(channels, 8);
    AudioFormat back;
    ASSERT_TRUE(back.restoreAttributes(attributes));
    EXPECT_EQ(back.rate, 48000.0f);
    EXPECT_EQ(back.channels, 8);
    attributes->release();

    auto* partial = new FAttributes;
    partial->setFloat("rate", 22050.0);
    AudioFormat kept(44100.0f, 16, 2);
    EXPECT_FALSE(kept.restoreAttributes(partial));
    EXPECT_EQ(kept.rate, 44100.0f);
    partial->release();
}

TEST(AudioFormatTest, SampleFormatFollowsTheSize) {
    for (auto [size, expected] : {std::pair{8, 0}, {16, 1}, {24, 1}, {32, 2}})
        EXPECT_EQ(AudioFormat(44100.0f, uint16(size), 1).getSampleFormat(), expected) << size;
}

TEST(AudioFormatTest, MadeByName) {
    CmObject* object = FClassRegistry::instance().createObject("AudioFormat");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->isTypeOf("AudioFormat"));
    object->release();
    EXPECT_EQ(FClassRegistry::instance().createObject("AudioStream"), nullptr) << "abstract";
    EXPECT_NE(FClassRegistry::instance().findClass("AudioStream"), nullptr);
}

}  // namespace
