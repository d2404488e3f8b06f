// AIFF and AIFC files: new headers byte for byte, parsing plain, loop and
// damaged headers, REX slice chunks, and in-place header rewrites that keep
// the sample data, each written file also read by sox and libsndfile.
#include "audiofiles/aifffilehandler.h"
#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audiofile.h"
#include "base/ilist.h"
#include "files/fnpath.h"
#include "media/attributes/pattributeslist.h"
#include "platform/testkit/scratchfolder.h"
#include "audiofileholders.h"
#include "aifftestbytes.h"
#include "wavetestbytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using namespace AiffBytes;
using WaveBytes::run;
namespace Key = AudioAttributeKey;

using File = HeldAudioFile;


File openFile(const std::string& name, bool created = false) { return openAudioFile(name, created); }

OvMedia::PAttributesList* slicesOf(AudioFile& file) {
    return dynamic_cast<OvMedia::PAttributesList*>(
        static_cast<Orvanta::IList*>(file.getObjectAttribute(Key::kREXSliceList)));
}

double sliceValue(OvMedia::PAttributesList& slices, int32 index, const char* key) {
    double value = -1;
    dynamic_cast<OvMedia::PAttributes*>(static_cast<OvMedia::IAttributes*>(slices.at(index)))->getFloat(key, value);
    return value;
}

void addSlices(AudioFile& file, int32 count) {
    auto* list = new OvMedia::PAttributesList;
    for (int32 i = 0; i < count; ++i) {
        auto* slice = new OvMedia::PAttributes;
        slice->setFloat(Key::kMarkerStart, 1000.0 * i, 0);
        slice->setFloat(Key::kMarkerEnd, 1000.0 * i + 900, 0);
        slice->setFloat(Key::kMarkerRefTime, 480.0 * i, 0);
        list->add(static_cast<OvMedia::IAttributes*>(slice));
        slice->release();
    }
    file.setObjectAttribute(Key::kREXSliceList, static_cast<Orvanta::IList*>(list), 0);
    list->release();
    file.setFloatAttribute(Key::kMusicalTempo, 120.0, 0);
    file.setIntegerAttribute(Key::kMusicalPPQBase, 960, 0);
}

class AiffFileTest : public testing::Test {
protected:
    void SetUp() override { AIFFFileHandler::registerOnce(); }

    std::string create(const char* name, int32 bits, int32 format, int32 frames,
                       const std::function<void(AudioFile&)>& prepare = {}) {
        const std::string file = folder / name;
        File audio = openFile(file, true);
        audio->setSampleRate(44100);
        audio->setSampleSize(bits);
        audio->setSampleFormat(format);
        audio->setChannelCount(2);
        if (prepare) prepare(*audio);
        Access access(audio->newAccessStream(AudioOpenMode::kRewriteHeader));
        EXPECT_TRUE(access);
        if (access && frames > 0) {
            std::vector<uint8> bytes(size_t(frames * audio->getFrameSize()), 0x11);
            EXPECT_EQ(access->write(frames, bytes.data()), frames);
        }
        return file;
    }
    std::string put(const char* name, const std::string& bytes) { return folder.write(name, bytes); }

    ScratchFolder folder;
};

TEST_F(AiffFileTest, ExtendedRatesRoundTrip) {
    for (const double rate : {44100.0, 48000.0, 8000.5, 192000.0, 1e-300, 0.0}) {
        uint8 bytes[10];
        AIFFFileHandler::toExtended(rate, bytes);
        EXPECT_EQ(AIFFFileHandler::fromExtended(bytes), rate);
    }
    const std::string rate44 = extended(44100.0);
    EXPECT_EQ(rate44, std::string("\x40\x0E\xAC\x44\x00\x00\x00\x00\x00\x00", 10));
    uint8 bytes[10];
    AIFFFileHandler::toExtended(std::numeric_limits<double>::infinity(), bytes);
    EXPECT_TRUE(std::isinf(AIFFFileHandler::fromExtended(bytes)));
}

TEST_F(AiffFileTest, NewHeadersHaveTheirLayout) {
    const std::string pcm = ScratchFolder::contents(create("pcm.aif", 16, 1, 0));
    ASSERT_EQ(pcm.size(), 64u);
    EXPECT_EQ(pcm.substr(0, 12), "FORM" + be32(56) + "AIFF");
    EXPECT_EQ(pcm.substr(12, 8), "COMM" + be32(18));
    EXPECT_EQ(pcm.substr(38, 10), "ANNO" + be32(2) + std::string(2, '\0'));
    EXPECT_EQ(pcm.substr(48, 16), "SSND" + be32(8) + be32(0) + be32(0));

    const std::string flt = ScratchFolder::contents(create("float.aif", 32, 2, 0));
    ASSERT_EQ(flt.size(), 80u);
    EXPECT_EQ(flt.substr(8, 4), "AIFC");
    EXPECT_EQ(flt.substr(12, 8), "COMM" + be32(44));
    EXPECT_EQ(flt.substr(38, 4), "fl32");
    EXPECT_EQ(flt.substr(42, 22), std::string(1, char(21)) + "32-bit Floating Point");
    EXPECT_EQ(flt.substr(64, 4), "SSND");

    const std::string sliced = ScratchFolder::contents(create("rex.aif", 16, 1, 0, [](AudioFile& file) {
        addSlices(file, 3);
    }));
    const size_t appl = sliced.find("APPL");
    ASSERT_NE(appl, std::string::npos);
    EXPECT_EQ(read32(sliced, appl + 4), 1020u + 36u);
    EXPECT_EQ(sliced.substr(appl + 8, 4), "REX ");
    EXPECT_EQ(sliced.substr(appl + 16, 2), be16(999));
    EXPECT_EQ(sliced.size() % 4, 0u);
}

TEST_F(AiffFileTest, WrittenFilesReadInOtherTools) {
    for (const auto& [name, bits, format, encoding] :
         {std::tuple{"int.aif", 16, 1, "Signed 16 bit"}, std::tuple{"flt.aif", 32, 2, "32 bit float"}}) {
        const std::string file = create(name, bits, format, 100);
        const std::string info = run("sndfile-info " + file);
        EXPECT_NE(info.find("Frames      : 100"), std::string::npos) << info;
        const std::string sox = run("soxi " + file);
        EXPECT_NE(sox.find("Channels       : 2"), std::string::npos) << sox;
        EXPECT_NE(sox.find("Sample Rate    : 44100"), std::string::npos);
        File back = openFile(file);
        EXPECT_EQ(back->getFrameCount(), 100);
        EXPECT_EQ(back->getSampleFormat(), format);
    }
}

TEST_F(AiffFileTest, ParsesFormatsAndRefusesBadOnes) {
    const std::string frames(40, '\x01');
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
        int64 sampleSize, byteOrder;
    };
    const Case cases[] = {
        {"plain", form("AIFF", chunk("COMM", comm(2, 10, 16, 44100)) + chunk("SSND", ssnd(frames))), true, 16, 1},
        {"sowt", form("AIFC", chunk("COMM", aifcComm(2, 10, 16, 44100, "sowt", "")) + chunk("SSND", ssnd(frames))),
         true, 16, 0},
        {"ulaw", form("AIFC", chunk("COMM", aifcComm(2, 10, 16, 44100, "ulaw", "")) + chunk("SSND", ssnd(frames))),
         false, 0, 0},
        {"12-bit", form("AIFF", chunk("COMM", comm(2, 10, 12, 44100)) + chunk("SSND", ssnd(frames))), true, 16, 1},
        {"20-bit", form("AIFF", chunk("COMM", comm(2, 5, 20, 44100)) + chunk("SSND", ssnd(frames.substr(0, 30)))), true,
         24, 1},
        {"odd chunk, no pad", form("AIFF", chunk("COMM", comm(2, 10, 16, 44100)) + "NAME" + be32(3) + "abc" +
                                               chunk("SSND", ssnd(frames))),
         true, 16, 1},
        {"no channels", form("AIFF", chunk("COMM", comm(0, 10, 16, 44100)) + chunk("SSND", ssnd(frames))), false, 0, 0},
        {"no sample size", form("AIFF", chunk("COMM", comm(2, 10, 0, 44100)) + chunk("SSND", ssnd(frames))), false, 0,
         0},
        {"64-bit", form("AIFF", chunk("COMM", comm(2, 10, 64, 44100)) + chunk("SSND", ssnd(frames))), false, 0, 0},
        {"rate 0", form("AIFF", chunk("COMM", comm(2, 10, 16, 0)) + chunk("SSND", ssnd(frames))), false, 0, 0},
        {"rate inf", form("AIFF", chunk("COMM", comm(2, 10, 16, inf)) + chunk("SSND", ssnd(frames))), false, 0, 0},
        {"rate NaN", form("AIFF", chunk("COMM", comm(2, 10, 16, 0) .substr(0, 8) + "\x7f\xff\xc0\x00\x00\x00\x00\x00\x00\x01") + chunk("SSND", ssnd(frames))),
         false, 0, 0},
        {"offset beyond the end", form("AIFF", chunk("COMM", comm(2, 10, 16, 44100)) + chunk("SSND", be32(100000) + be32(0))),
         false, 0, 0},
        {"no SSND", form("AIFF", chunk("COMM", comm(2, 10, 16, 44100))), false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = put("case.aif", c.bytes);
        File audio = openFile(file);
        EXPECT_EQ(audio->isValid(), c.valid);
        if (c.valid) {
            EXPECT_EQ(audio->getSampleSize(), c.sampleSize);
            EXPECT_EQ(audio->getByteOrder(), c.byteOrder);
            EXPECT_EQ(audio->getFrameCount(), c.sampleSize == 24 ? 5 : 10);
        }
        EXPECT_EQ(ScratchFolder::contents(file), c.bytes);  // opening never writes
    }
}

TEST_F(AiffFileTest, LoopsComeFromInstrumentOrMarkerPairs) {
    struct Case {
        const char* name;
        std::string chunks;
        int32 loops;
        bool shared;
    };
    const auto four = mark({{1, 10}, {2, 20}, {3, 30}, {4, 40}});
    const Case cases[] = {
        {"four markers", chunk("MARK", four), 2, false},
        {"five markers", chunk("MARK", mark({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}})), 0, false},
        {"instrument", chunk("MARK", four) + chunk("INST", inst(1, 2, 3, 4)), 2, false},
        {"sustain only", chunk("MARK", four) + chunk("INST", inst(1, 2, 0, 0)), 1, false},
        {"same loop twice", chunk("MARK", four) + chunk("INST", inst(1, 2, 1, 2)), 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File audio = openFile(put("loops.aif", form("AIFF", chunk("COMM", comm(1, 50, 16, 44100)) + c.chunks +
                                                              chunk("SSND", ssnd(std::string(100, '\0'))))));
        ASSERT_TRUE(audio->isValid());
        EXPECT_EQ(audio->getLoopCount(), c.loops);
        EXPECT_EQ((audio->getFileFlags() & AudioFile::kFirstLoopShared) != 0, c.shared);
        int64 start = 0, end = 0;
        if (c.loops > 0) {
            ASSERT_TRUE(audio->getLoop(0, start, end));
            EXPECT_EQ(start, 10);
            EXPECT_EQ(end, 20);
        }
    }
}

TEST_F(AiffFileTest, RexChunksGiveSlicesBoundedByTheChunk) {
    struct Case {
        const char* name;
        std::string appl;
        int32 slices;
        int64 ppq;
    };
    const std::vector<std::array<int32_t, 3>> two = {{{0, 900, 0}}, {{1000, 1900, 480}}};
    const Case cases[] = {
        {"version 999", rex(999, 480, 2, two), 2, 480},
        {"older version", rex(998, 480, 2, two), 2, 960},
        {"count beyond the chunk", rex(999, 480, 65535, {}), 0, -1},
        {"short broadcast", "bext" + std::string(46, 'x'), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File audio = openFile(put("rex.aif", form("AIFF", chunk("COMM", comm(1, 50, 16, 44100)) + chunk("APPL", c.appl) +
                                                            chunk("SSND", ssnd(std::string(100, '\0'))))));
        ASSERT_TRUE(audio->isValid());
        OvMedia::PAttributesList* slices = slicesOf(*audio);
        EXPECT_EQ(slices ? slices->count() : 0, c.slices);
        int64 ppq = -1;
        audio->getIntegerAttribute(Key::kMusicalPPQBase, ppq);
        EXPECT_EQ(ppq, c.ppq);
        EXPECT_EQ(audio->hasAttribute(Key::kChunkBroadcast), false);
    }
}

TEST_F(AiffFileTest, RateChangeScalesSlicePositions) {
    File audio = openFile(put("rex.aif", form("AIFF", chunk("COMM", comm(1, 50, 16, 44100)) +
                                                        chunk("APPL", rex(999, 480, 1, {{{44100, 88200, 480}}})) +
                                                        chunk("SSND", ssnd(std::string(100, '\0'))))));
    ASSERT_TRUE(audio->isValid());
    audio->setSampleRate(48000);
    OvMedia::PAttributesList* slices = slicesOf(*audio);
    ASSERT_NE(slices, nullptr);
    EXPECT_DOUBLE_EQ(sliceValue(*slices, 0, Key::kMarkerStart), 48000.0);
    EXPECT_DOUBLE_EQ(sliceValue(*slices, 0, Key::kMarkerEnd), 96000.0);
    EXPECT_DOUBLE_EQ(sliceValue(*slices, 0, Key::kMarkerRefTime), 480.0);
}

TEST_F(AiffFileTest, LoopsRewrittenWithoutTouchingSamples) {
    std::string samples;
    for (int i = 0; i < 400; ++i) samples.push_back(char(i * 7));
    const std::string original = form("AIFF", chunk("COMM", comm(2, 100, 16, 44100)) + chunk("MARK", mark({{1, 0}, {2, 10}})) +
                                                  chunk("SSND", ssnd(samples)));
    const std::string file = put("marks.aif", original);
    File audio = openFile(file);
    ASSERT_TRUE(audio->isValid());
    audio->setMaxLoopCount(2);
    ASSERT_EQ(audio->getLoopCount(), 1);  // the two markers make one loop
    ASSERT_TRUE(audio->setLoop(0, 5, 50));
    ASSERT_TRUE(audio->addLoop(60, 90));
    ASSERT_TRUE(audio->flushHeader(true));
    const std::string bytes = ScratchFolder::contents(file);
    const size_t data = bytes.find("SSND");
    ASSERT_NE(data, std::string::npos);
    EXPECT_EQ(bytes.substr(data + 16, samples.size()), samples);
    EXPECT_EQ(read32(bytes, 4), bytes.size() - 8);
    const std::string info = run("sndfile-info --instrument " + file);
    EXPECT_NE(info.find("50"), std::string::npos) << info;
    EXPECT_NE(info.find("90"), std::string::npos) << info;
    File back = openFile(file);
    ASSERT_TRUE(back->isValid());
    ASSERT_EQ(back->getLoopCount(), 2);
    int64 start = 0, end = 0;
    ASSERT_TRUE(back->getLoop(1, start, end));
    EXPECT_EQ(start, 60);
    EXPECT_EQ(end, 90);
}

TEST_F(AiffFileTest, RewriteKeepsThirtyTwoBitIntegerCompressions) {
    std::string samples;
    for (int i = 0; i < 80; ++i) samples.push_back(char(i * 5 + 1));
    for (const char* type : {"NONE", "sowt"}) {
        SCOPED_TRACE(type);
        const std::string original =
            form("AIFC", chunk("FVER", be32(0xA2805140)) + chunk("COMM", aifcComm(2, 10, 32, 44100, type, "x")) +
                             chunk("SSND", ssnd(samples)));
        const std::string file = put("int32.aif", original);
        File audio = openFile(file);
        ASSERT_TRUE(audio->isValid());
        audio->setTextAttribute(Key::kNotes, "changed", 0);
        audio->setIntegerAttribute(Key::kChunkIXML, 1, 1);
        ASSERT_TRUE(audio->flushHeader(true));
        const std::string bytes = ScratchFolder::contents(file);
        EXPECT_NE(bytes.find(std::string("COMM") + be32(24) + be16(2) + be32(10) + be16(32)), std::string::npos);
        EXPECT_NE(bytes.find(type), std::string::npos);
        const size_t data = bytes.find("SSND");
        EXPECT_EQ(bytes.substr(data + 16, samples.size()), samples);
        EXPECT_NE(run("soxi " + file).find("32-bit"), std::string::npos);
        EXPECT_NE(run("sndfile-info " + file).find("Frames      : 10"), std::string::npos);
    }
}

TEST_F(AiffFileTest, FailedWalkLeavesTheFormSize) {
    const std::string original = form("AIFF", chunk("COMM", comm(1, 10, 16, 44100)) + chunk("SSND", ssnd(std::string(20, '\0'))) +
                                                  chunk("COMM", comm(1, 10, 16, 44100)) + chunk("JUNK", std::string(40, 'j')));
    const std::string file = put("twice.aif", original);
    File audio = openFile(file);
    ASSERT_TRUE(audio->isValid());
    EXPECT_FALSE(audio->flushHeader(true));
    EXPECT_EQ(ScratchFolder::contents(file).substr(0, 8), original.substr(0, 8));
}

}  // namespace
