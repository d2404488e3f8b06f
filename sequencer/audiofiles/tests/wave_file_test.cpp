// WAVE files: new headers byte for byte, parsing plain and damaged headers,
// loop metadata, and rewriting headers in place, each file also read by
// libsndfile's sndfile-info (and exiftool for the metadata).
#include "audiofiles/aspeakerarrangement.h"
#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/wavefilehandler.h"
#include "base/cmrational.h"
#include "base/ilist.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"
#include "audiofileholders.h"
#include "wavetestbytes.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <vector>

namespace {

using namespace WaveBytes;
namespace Key = AudioAttributeKey;

using File = HeldAudioFile;

File openFile(const std::string& name, bool created = false) { return openAudioFile(name, created); }


class WaveFileTest : public testing::Test {
protected:
    void SetUp() override { WaveFileHandler::registerOnce(); }

    // A new file of the format, with frames frames of counting bytes written.
    std::string create(const char* name, float rate, int32 bits, int32 channels, int32 frames,
                       const std::function<void(AudioFile&)>& prepare = {}) {
        const std::string file = folder / name;
        File audio = openFile(file, true);
        audio->setSampleRate(rate);
        audio->setSampleSize(bits);
        audio->setChannelCount(channels);
        if (prepare) prepare(*audio);
        Access access(audio->newAccessStream(AudioOpenMode::kRewriteHeader));
        EXPECT_TRUE(access);
        if (access && frames > 0) {
            std::vector<uint8> bytes(size_t(frames * audio->getFrameSize()));
            for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8(i * 3);
            EXPECT_EQ(access->write(frames, bytes.data()), frames);
        }
        return file;
    }

    std::string put(const char* name, const std::string& bytes) { return folder.write(name, bytes); }

    ScratchFolder folder;
};

TEST_F(WaveFileTest, NewHeadersHaveTheirLayout) {
    struct Case {
        const char* name;
        int32 bits, channels;
        bool noExtensible;
        uint32 riffSize, fmtAt, fmtSize;
        uint16 tag, blockAlign;
        uint32 dataAt;
    };
    const Case cases[] = {
        {"pcm16.wav", 16, 2, false, 36, 12, 16, 1, 4, 44},
        {"float.wav", 32, 2, false, 48, 22, 18, 3, 8, 56},
        {"six.wav", 24, 6, false, 60, 12, 40, 0xFFFE, 18, 68},
        {"sixplain.wav", 24, 6, true, 36, 12, 16, 1, 18, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = create(c.name, 44100, c.bits, c.channels, 0, [&](AudioFile& audio) {
            if (c.noExtensible) audio.setIntegerAttribute("NoWaveExtensibleFormat", 1, 0);
        });
        const std::string bytes = ScratchFolder::contents(file);
        ASSERT_EQ(bytes.size(), c.dataAt);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(read32(bytes, 4), c.riffSize);
        EXPECT_EQ(bytes.substr(c.fmtAt, 4), "fmt ");
        EXPECT_EQ(read32(bytes, c.fmtAt + 4), c.fmtSize);
        EXPECT_EQ(read16(bytes, c.fmtAt + 8), c.tag);
        EXPECT_EQ(read16(bytes, c.fmtAt + 10), c.channels);
        EXPECT_EQ(read32(bytes, c.fmtAt + 12), 44100u);
        EXPECT_EQ(read32(bytes, c.fmtAt + 16), 44100u * c.blockAlign);
        EXPECT_EQ(read16(bytes, c.fmtAt + 20), c.blockAlign);
        EXPECT_EQ(bytes.substr(c.dataAt - 8, 4), "data");
        if (c.fmtAt == 22) {
            EXPECT_EQ(bytes.substr(12, 10), std::string("Fake") + le32(2) + std::string(2, '\0'));
        }
        if (c.tag == 0xFFFE) {
            EXPECT_EQ(read16(bytes, 36), 22);  // cbSize
            EXPECT_EQ(read16(bytes, 38), 24);  // valid bits
            EXPECT_EQ(read16(bytes, 44), 1);   // the PCM subformat
        }
        EXPECT_NE(run("sndfile-info " + file).find("Channels    : " + std::to_string(c.channels)), std::string::npos);
    }
    File reread = openFile(folder / "float.wav");
    EXPECT_EQ(reread->getSampleFormat(), 2);
}

TEST_F(WaveFileTest, FramesWrittenUpdateBothSizesInPlace) {
    const std::string file = create("frames.wav", 48000, 16, 2, 1000);
    const std::string bytes = ScratchFolder::contents(file);
    ASSERT_EQ(bytes.size(), 44u + 4000u);
    EXPECT_EQ(read32(bytes, 40), 4000u);
    EXPECT_EQ(read32(bytes, 4), 36u + 4000u);
    const std::string info = run("sndfile-info " + file);
    EXPECT_NE(info.find("Frames      : 1000"), std::string::npos) << info;
    File audio = openFile(file);
    EXPECT_EQ(audio->getFrameCount(), 1000);
    EXPECT_EQ(audio->getSampleRate(), 48000.0f);
}

TEST_F(WaveFileTest, ParsesPlainAndRefusesBadFormats) {
    const std::string frames(400, '\x11');
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
        int64 frames;
    };
    const Case cases[] = {
        {"plain", riff(chunk("fmt ", fmt(1, 2, 44100, 16)) + chunk("data", frames)), true, 100},
        {"tag zero", riff(chunk("fmt ", fmt(0, 1, 8000, 8).substr(0, 14)) + chunk("data", frames)), true, 400},
        {"claims more", riff(chunk("fmt ", fmt(1, 2, 44100, 16)) + lyingChunk("data", 40000, frames)), true, 100},
        {"24-bit in 8-byte blocks", riff(chunk("fmt ", fmt(1, 2, 44100, 24, 8)) + chunk("data", frames)), false, 0},
        {"rate zero", riff(chunk("fmt ", fmt(1, 2, 0, 16)) + chunk("data", frames)), false, 0},
        {"no channels", riff(chunk("fmt ", fmt(1, 0, 44100, 16)) + chunk("data", frames)), false, 0},
        {"64-bit samples", riff(chunk("fmt ", fmt(3, 1, 44100, 64)) + chunk("data", frames)), false, 0},
        {"no data", riff(chunk("fmt ", fmt(1, 2, 44100, 16))), false, 0},
        {"not wave", "RIFF" + le32(4) + "AVI ", false, 0},
        {"padded odd bext", riff(chunk("bext", std::string(603, '\0'), true) + chunk("fmt ", fmt(1, 2, 44100, 16)) +
                                 chunk("data", frames)), true, 100},
        {"unpadded odd iXML", riff(chunk("fmt ", fmt(1, 2, 44100, 16)) + chunk("iXML", "<BWFXML/>") +
                                   chunk("data", frames)), true, 100},
        {"short bext", riff(chunk("bext", std::string(100, 'x')) + chunk("fmt ", fmt(1, 2, 44100, 16)) +
                            chunk("data", frames)), true, 100},
        {"data size all ones", riff(chunk("fmt ", fmt(1, 2, 44100, 16)) + lyingChunk("data", 0xFFFFFFFF, frames)),
         true, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = put("case.wav", c.bytes);
        File audio = openFile(file);
        EXPECT_EQ(audio->isValid(), c.valid);
        if (c.valid) {
            EXPECT_EQ(audio->getFrameCount(), c.frames);
        }
        // Opening never writes, even a header to be corrected.
        EXPECT_EQ(ScratchFolder::contents(file), c.bytes);
    }
}

TEST_F(WaveFileTest, ShortBroadcastChunkIsIgnored) {
    const std::string file = put("short.wav", riff(chunk("bext", std::string(100, 'x')) +
                                                  chunk("fmt ", fmt(1, 2, 44100, 16)) + chunk("data", "")));
    File audio = openFile(file);
    ASSERT_TRUE(audio->isValid());
    EXPECT_FALSE(audio->hasAttribute(Key::kChunkBroadcast));
    EXPECT_EQ(audio->getChannelCount(), 2);
}

TEST_F(WaveFileTest, DataOfSizeZeroAtTheEndOfAHugeFileRunsToTheEnd) {
    const std::string file = put("huge.wav", riff(chunk("fmt ", fmt(1, 2, 48000, 24)) + lyingChunk("data", 0, "")));
    constexpr int64 kLength = int64(5) << 30;
    ASSERT_EQ(truncate(file.c_str(), kLength), 0);  // sparse
    File audio = openFile(file);
    ASSERT_TRUE(audio->isValid());
    EXPECT_EQ(audio->getFrameCount(), (kLength - 44) / 6);
}

TEST_F(WaveFileTest, LoopChunksFillTheMusicalKeys) {
    struct Case {
        const char* name;
        std::string acid;
        int64 beats;  // -1: none
        const char* info;
        int64 rootKey;  // -1: none
        bool signature;
    };
    const Case cases[] = {
        {"4/4", acid(0, 60, 8, 4, 4, 120), 8, "ACID: 4/4 - 120 bpm- 2 bars", -1, true},
        {"6/8", acid(0, 60, 12, 8, 6, 90), 24, "ACID: 6/8 - 90 bpm- 4 bars", -1, true},
        {"rest", acid(0, 60, 5, 4, 4, 100), 5, "ACID: 4/4 - 100 bpm- 1 bar+ 1 beats", -1, true},
        {"root 60", acid(2, 60, 4, 4, 4, 120), 4, nullptr, 0, true},
        {"root 61", acid(2, 61, 4, 4, 4, 120), 4, nullptr, 1, true},
        {"root 57", acid(2, 57, 4, 4, 4, 120), 4, nullptr, 9, true},
        {"3/0", acid(0, 60, 4, 0, 3, 120), 4, "ACID: 3/0 - 120 bpm", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        File audio = openFile(put("acid.wav", riff(chunk("fmt ", fmt(1, 1, 44100, 16)) + chunk("acid", c.acid) +
                                                  chunk("data", "ab"))));
        ASSERT_TRUE(audio->isValid());
        int64 value = -1;
        audio->getIntegerAttribute(Key::kMusicalBeats, value);
        EXPECT_EQ(value, c.beats);
        if (c.info) {
            EXPECT_STREQ(audio->getTextAttribute("AudioInfo"), c.info);
        }
        value = -1;
        audio->getIntegerAttribute(Key::kMusicalRootKey, value);
        EXPECT_EQ(value, c.rootKey);
        EXPECT_EQ(audio->getObjectAttribute(Key::kMusicalSignature) != nullptr, c.signature);
    }
}

int32 hitpointCount(AudioFile& audio) {
    Orvanta::FUnknown* object = audio.getObjectAttribute(Key::kHitpointList);
    Orvanta::IList* list = nullptr;
    if (!object || object->queryInterface(Orvanta::IList::iid.toTUID(), reinterpret_cast<void**>(&list)) != kResultOk)
        return 0;
    const int32 count = list->count();
    list->release();
    return count;
}

TEST_F(WaveFileTest, HitpointsFollowTheLoopChunkAndStayInTheirChunk) {
    const std::string entry = le32(0) + le32(0) + le32(1000) + le32(0) + le32(1) + le32(0) + le32(0) + le32(0);
    // A count of all ones in a chunk that holds one entry.
    const std::string strc = le32(0) + le32(0xFFFFFFFF) + std::string(20, '\0') + entry + std::string(4, '\0');
    ASSERT_EQ(strc.size(), 64u);
    const std::string format = chunk("fmt ", fmt(1, 1, 44100, 16));
    File before = openFile(put("before.wav", riff(format + chunk("strc", strc) + chunk("acid", acid(0, 60, 4, 4, 4, 120)) +
                                                  chunk("data", "ab"))));
    ASSERT_TRUE(before->isValid());
    EXPECT_EQ(hitpointCount(*before), 0);
    File after = openFile(put("after.wav", riff(format + chunk("acid", acid(0, 60, 4, 4, 4, 120)) + chunk("strc", strc) +
                                                chunk("data", "ab"))));
    ASSERT_TRUE(after->isValid());
    EXPECT_EQ(hitpointCount(*after), 1);
}

TEST_F(WaveFileTest, ExtensibleMaskNamesTheConfiguration) {
    File stereo = openFile(put("mask3.wav", riff(chunk("fmt ", extensibleFmt(2, 44100, 16, 3)) + chunk("data", ""))));
    ASSERT_TRUE(stereo->isValid());
    ASSERT_NE(stereo->getTextAttribute("AudioInfo"), nullptr);
    EXPECT_EQ(std::string(stereo->getTextAttribute("AudioInfo")).rfind("Configuration: ", 0), 0u);
    File cut = openFile(put("mask7.wav", riff(chunk("fmt ", extensibleFmt(2, 44100, 16, 7)) + chunk("data", ""))));
    ASSERT_TRUE(cut->isValid());
    EXPECT_EQ(cut->getTextAttribute("AudioInfo"), nullptr);
    ASpeakerArrangement speakers;
    cut->getChannelList(speakers);
    EXPECT_EQ(speakers.count(), 2);
}

TEST_F(WaveFileTest, CompressedFormatsAreDescribedAndRefused) {
    File audio = openFile(put("adpcm.wav", riff(chunk("fmt ", fmt(2, 2, 44100, 4, 2048) + le16(4) + "\x01\x02\x03\x04") +
                                                chunk("data", std::string(2048, '\0')))));
    EXPECT_FALSE(audio->isValid());
    auto* codec = static_cast<CodecAttributes*>(cmObjectCast(audio->getObjectAttribute("Codec Attributes"), "CodecAttributes"));
    ASSERT_NE(codec, nullptr);
    EXPECT_EQ(codec->formatTag, 2);
    EXPECT_EQ(codec->extra.size(), 4u);
    EXPECT_TRUE(audio->getFileFlags() & AudioFile::kEncoded);
}

TEST_F(WaveFileTest, RewriteOfShortFormatStaysInsideIt) {
    const std::string after = lyingChunk("LIST", 4, "INFO");
    const std::string original =
        riff(chunk("fmt ", fmt(0, 1, 8000, 8).substr(0, 14)) + after + chunk("data", std::string(10, '\x01')));
    const std::string file = put("tag0.wav", original);
    File audio = openFile(file);
    ASSERT_TRUE(audio->isValid());
    EXPECT_TRUE(audio->flushHeader(true));
    const std::string bytes = ScratchFolder::contents(file);
    ASSERT_EQ(bytes.size(), original.size());
    EXPECT_EQ(bytes.substr(34, 12), after);
    EXPECT_EQ(bytes.substr(46), original.substr(46));
}

TEST_F(WaveFileTest, NewIXmlReplacesTheOldOneThroughFiller) {
    const std::string oldXml = "<?xml version=\"1.0\"?><BWFXML><NOTE>old</NOTE><SYNC_POINT_LIST><SYNC_POINT>"
                               "<SYNC_POINT_TYPE>RELATIVE</SYNC_POINT_TYPE></SYNC_POINT></SYNC_POINT_LIST></BWFXML> ";
    ASSERT_EQ(oldXml.size() % 2, 0u);
    const std::string samples(400, '\x22');
    const std::string original = riff(chunk("fmt ", fmt(1, 2, 44100, 16)) + chunk("iXML", oldXml) +
                                      chunk("Fake", std::string(2000, ' ')) + chunk("data", samples));
    const std::string file = put("ixml.wav", original);
    File audio = openFile(file);
    ASSERT_TRUE(audio->isValid());
    EXPECT_STREQ(audio->getTextAttribute(Key::kNotes), "old");
    audio->setTextAttribute(Key::kNotes, "Café ü & <new>", 0);
    audio->setIntegerAttribute(Key::kChunkIXML, 1, 1);
    ASSERT_TRUE(audio->flushHeader(true));
    const std::string bytes = ScratchFolder::contents(file);
    // The sample data stays where it was, untouched.
    ASSERT_EQ(bytes.size(), original.size());
    EXPECT_EQ(bytes.substr(bytes.size() - samples.size()), samples);
    EXPECT_EQ(read32(bytes, 4), uint32(bytes.size() - 8));
    // The old document and the filler after it merged; the new document
    // went there, and what is left is blank filler.
    const size_t at = bytes.find("iXML");
    ASSERT_EQ(at, 36u);
    const std::string xml = bytes.substr(at + 8, read32(bytes, at + 4));
    EXPECT_NE(xml.find("<NOTE>Café ü &amp; &lt;new&gt;</NOTE>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("SYNC_POINT_LIST"), std::string::npos);
    EXPECT_EQ(bytes.find("<NOTE>old"), std::string::npos);
    const size_t filler = at + 8 + xml.size();
    EXPECT_EQ(bytes.substr(filler, 4), "Fake");
    EXPECT_EQ(bytes.substr(filler + 8, 16), std::string(16, ' '));
    EXPECT_NE(run("sndfile-info " + file).find("Frames      : 100"), std::string::npos);
    const std::string exif = run("exiftool -BwfxmlNote " + file);
    EXPECT_NE(exif.find("Café ü & <new>"), std::string::npos) << exif;
    File reread = openFile(file);
    ASSERT_TRUE(reread->isValid());
    EXPECT_STREQ(reread->getTextAttribute(Key::kNotes), "Café ü & <new>");
    EXPECT_EQ(reread->getFrameCount(), 100);
}

TEST_F(WaveFileTest, BroadcastChunkRoundTripsAndOtherReadersAgree) {
    const std::string file = create("bext.wav", 48000, 24, 2, 10, [](AudioFile& audio) {
        audio.setIntegerAttribute(Key::kChunkBroadcast, 1, 1);
        audio.setTextAttribute(Key::kBWFDescription, "Take one", 0);
        audio.setTextAttribute(Key::kAuthor, "Field Recorder", 0);
        audio.setTextAttribute(Key::kRecordDate, "2024-03-05 06:07:08", 0);
        audio.setTextAttribute(Key::kBWFCodingHistory, "A=PCM,F=48000,W=24,M=stereo,T=odd", 0);
        audio.setFloatAttribute(Key::kOriginTime, 62500.0, 0);
    });
    const std::string bytes = ScratchFolder::contents(file);
    EXPECT_EQ(bytes.substr(12, 4), "bext");
    EXPECT_EQ(read32(bytes, 16) % 2, 0u);
    const std::string info = run("sndfile-info --broadcast " + file);
    EXPECT_NE(info.find("Take one"), std::string::npos) << info;
    EXPECT_NE(info.find("Field Recorder"), std::string::npos);
    EXPECT_NE(info.find("Origination date         : 2024:03:05"), std::string::npos);
    EXPECT_NE(info.find("(62500.000000 seconds)"), std::string::npos);
    EXPECT_NE(info.find("T=odd"), std::string::npos);
    EXPECT_NE(run("sndfile-info " + file).find("Frames      : 10"), std::string::npos);
    File audio = openFile(file);
    ASSERT_TRUE(audio->isValid());
    EXPECT_STREQ(audio->getTextAttribute(Key::kBWFDescription), "Take one");
    EXPECT_STREQ(audio->getTextAttribute(Key::kRecordDate), "2024-03-05 06:07:08");
    double origin = 0;
    EXPECT_TRUE(audio->getFloatAttribute(Key::kOriginTime, origin));
    EXPECT_DOUBLE_EQ(origin, 62500.0);
    EXPECT_EQ(audio->getFrameCount(), 10);
}

TEST_F(WaveFileTest, RewriteNeverFillsOutChunksThatRunPastTheFile) {
    for (const char* id : {"iXML", "bext"}) {
        SCOPED_TRACE(id);
        const std::string original = riff(chunk("fmt ", fmt(1, 1, 44100, 16)) + chunk("data", std::string(20, '\0')) +
                                          lyingChunk(id, 0x7FFFFFF0, std::string(700, '\0')));
        const std::string file = put("lying.wav", original);
        File audio = openFile(file);
        ASSERT_TRUE(audio->isValid());
        audio->setTextAttribute(Key::kNotes, "n", 0);
        audio->setIntegerAttribute(Key::kChunkIXML, 1, 1);
        EXPECT_FALSE(audio->flushHeader(true));
        EXPECT_EQ(ScratchFolder::contents(file).size(), original.size());
    }
}

TEST_F(WaveFileTest, CopiedFileFindsItsFramesItself) {
    // The broadcast chunk puts the frames away from the usual offset.
    const std::string file = create("copied.wav", 44100, 16, 1, 4, [](AudioFile& audio) {
        audio.setIntegerAttribute(Key::kChunkBroadcast, 1, 1);
    });
    File original = openFile(file);
    ASSERT_EQ(original->getFrameCount(), 4);
    File copy(new AudioFile(*original));
    Access access(copy->openAccessStream(AudioOpenMode::kRead));
    ASSERT_TRUE(access);
    uint8 frames[8] = {};
    ASSERT_EQ(access->seek(0), 0);
    ASSERT_EQ(access->read(4, frames), 4);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(frames[i], uint8(i * 3));
}

TEST_F(WaveFileTest, DetectorTellsPlainFromBroadcast) {
    const std::string plain = riff(chunk("fmt ", fmt(1, 1, 8000, 8)));
    const std::string broadcast = riff(chunk("bext", std::string(602, '\0')));
    EXPECT_EQ(WaveFileHandler::detect(reinterpret_cast<const uint8*>(plain.data()), int64(plain.size())),
              &WaveFileHandler::waveFileType());
    EXPECT_EQ(WaveFileHandler::detect(reinterpret_cast<const uint8*>(broadcast.data()), int64(broadcast.size())),
              WaveFileHandler::getWaveType(1));
    EXPECT_EQ(WaveFileHandler::detect(reinterpret_cast<const uint8*>(plain.data()), 14), nullptr);
    EXPECT_EQ(WaveFileHandler::getWaveType(2), nullptr);
}

}  // namespace
