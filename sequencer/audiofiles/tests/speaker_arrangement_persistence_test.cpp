#include "audiofiles/aspeakerarrangement.h"

#include "base/fattributes.h"
#include "storage/fmemorystream.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using S = ASpeakerProperty;
using Orvanta::FStreamer;

std::vector<int32> codesOf(const ASpeakerArrangement& arrangement) {
    std::vector<int32> codes;
    for (int32 i = 0; i < arrangement.count(); ++i) codes.push_back(arrangement.getSpeaker(i)->type);
    return codes;
}

std::vector<uint8> bytesOf(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const uint8*>(stream.getData());
    return std::vector<uint8>(data, data + stream.getSize());
}

FMemoryStream* bigEndianStream(const std::vector<uint8>& bytes = {}) {
    auto* stream = new FMemoryStream;
    stream->byteOrder = FStreamer::kBigEndian;
    stream->writeRaw(bytes.data(), int64(bytes.size()));
    stream->rewind();
    return stream;
}

// Stores and restores in both forms; more than two speakers come back as stereo.
TEST(SpeakerArrangementPersistence, RoundTripsWithTheStereoRule) {
    struct Case {
        std::vector<int32> codes;
        std::vector<int32> restored;
    } cases[] = {
        {{1, 2, 3, 4, 5, 6}, {1, 2}},
        {{1, 2}, {1, 2}},
        {{2, 1}, {2, 1}},  // order kept
        {{S::kMono}, {S::kMono}},
        {{-1, S::kUndefined}, {-1, S::kUndefined}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        ASpeakerArrangement original;
        for (int32 code : c.codes) original.appendSpeaker(code);

        FAttributes attributes;
        ASSERT_TRUE(original.storeAttributes(&attributes));
        ASpeakerArrangement fromAttributes(11);
        EXPECT_TRUE(fromAttributes.restoreAttributes(&attributes));
        EXPECT_EQ(codesOf(fromAttributes), c.restored);

        FMemoryStream* stream = bigEndianStream();
        StreamOnlyArchive writer(stream, true);
        ASSERT_TRUE(original.write(&writer));
        stream->rewind();
        StreamOnlyArchive reader(stream, false);
        ASpeakerArrangement fromBinary(11);
        EXPECT_TRUE(fromBinary.read(&reader));
        EXPECT_EQ(codesOf(fromBinary), c.restored);
        stream->release();
    }
}

TEST(SpeakerArrangementPersistence, BinaryFormIsTheCountThenTheCodes) {
    const ASpeakerArrangement stereo(1);
    FMemoryStream* stream = bigEndianStream();
    StreamOnlyArchive writer(stream, true);
    ASSERT_TRUE(stereo.write(&writer));
    EXPECT_EQ(bytesOf(*stream), (std::vector<uint8>{0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 2}));
    stream->release();

    FAttributes attributes;
    ASSERT_TRUE(ASpeakerArrangement(5).storeAttributes(&attributes));
    int32 code = 0;
    ASSERT_TRUE(attributes.unqueueInt32("Type", code));
    EXPECT_EQ(code, S::kCenter);
    ASSERT_TRUE(attributes.unqueueInt32("Type", code));
    EXPECT_EQ(code, S::kLfe);
    EXPECT_FALSE(attributes.unqueueInt32("Type", code));
}

// Counts from a file are checked against the bound and the bytes left; a
// refused read leaves the arrangement as it was.
TEST(SpeakerArrangementPersistence, HostileCountsAreRefused) {
    const std::vector<uint8> inputs[] = {
        {0x7F, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1},                 // two billion speakers
        {0xFF, 0xFF, 0xFF, 0xFF},                             // -1
        {0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0, 2},                 // three promised, two there
        {0, 0, 0, 65},                                        // above the bound
        {0, 0},                                               // no count
    };
    for (const std::vector<uint8>& bytes : inputs) {
        FMemoryStream* stream = bigEndianStream(bytes);
        StreamOnlyArchive reader(stream, false);
        ASpeakerArrangement arrangement(6);
        EXPECT_FALSE(arrangement.read(&reader));
        EXPECT_EQ(codesOf(arrangement), (std::vector<int32>{1, 2, 3}));
        stream->release();
    }

    std::vector<uint8> sixtyFour = {0, 0, 0, 64};
    for (int32 i = 0; i < 64; ++i) sixtyFour.insert(sixtyFour.end(), {0, 0, 0, uint8(i % 20)});
    FMemoryStream* stream = bigEndianStream(sixtyFour);
    StreamOnlyArchive reader(stream, false);
    ASpeakerArrangement arrangement;
    EXPECT_TRUE(arrangement.read(&reader));
    EXPECT_EQ(arrangement.getType(), 1);  // many speakers: stereo
    stream->release();
}

TEST(SpeakerArrangementPersistence, ClonesAndPropertiesPersist) {
    const ASpeakerArrangement surround(15);
    CmObject* clone = surround.clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->isTypeOf("ASpeakerArrangement"));
    EXPECT_EQ(codesOf(*static_cast<ASpeakerArrangement*>(clone)), codesOf(surround));
    clone->release();

    const S speaker(-7);
    FMemoryStream* stream = bigEndianStream();
    StreamOnlyArchive writer(stream, true);
    ASSERT_TRUE(speaker.write(&writer));
    EXPECT_EQ(bytesOf(*stream), (std::vector<uint8>{0xFF, 0xFF, 0xFF, 0xF9}));
    stream->rewind();
    StreamOnlyArchive reader(stream, false);
    S copy(S::kLeft);
    EXPECT_TRUE(copy.read(&reader));
    EXPECT_EQ(copy.type, -7);
    EXPECT_FALSE(copy.read(&reader));
    EXPECT_EQ(copy.type, -7);
    stream->release();
}

}  // namespace
