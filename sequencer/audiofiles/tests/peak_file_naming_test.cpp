// The peak file's header (bytes, validity, matching), the identity a stream's
// image carries, the path hash and the peak file's name in an image folder.
#include "audiofiles/audioimage.h"
#include "audiofiles/tests/clustertestsupport.h"
#include "files/ffiletype.h"
#include "files/fnpath.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace clustertest;

namespace {

// A memory stream with a path, for naming.
class PathStream : public MemoryAudioStream {
public:
    explicit PathStream(const std::string& path) : MemoryAudioStream(Format{}, 1000), path(new FNPath(path.c_str(), FPath::kFile)) {}
    ~PathStream() override { path->release(); }
    FPath* getPath() const override { return path; }

private:
    FNPath* path;
};

TEST(PeakHeader, BytesAreBigEndianFieldByField) {
    PeakHeader header;
    header.channels = 2;
    header.frames = 0x01020304;
    header.locationHash = 0xA0B0C0D0;
    std::strcpy(header.name, "a.wav");
    uint8 bytes[PeakHeader::kSize];
    header.toBytes(bytes);
    const uint8 expected[32] = {'P', 'I', 'F', 'F', 0, 1, 0, 200, 0, 0, 0, 96, 0, 0, 0, 2,
                                1, 2, 3, 4, 0, 0, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xA0, 0xB0, 0xC0, 0xD0};
    EXPECT_EQ(std::memcmp(bytes, expected, 32), 0);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes + 32)), "a.wav");
    EXPECT_EQ(bytes[95], 0);

    PeakHeader read;
    ASSERT_TRUE(read.fromBytes(bytes, PeakHeader::kSize));
    EXPECT_TRUE(PeakHeader::matches(read, header, true));
    EXPECT_FALSE(read.fromBytes(bytes, PeakHeader::kSize - 1));
}

TEST(PeakHeader, ValidityAndMatching) {
    struct Case {
        const char* name;
        void (*change)(PeakHeader&);
        bool valid;
    };
    const Case cases[] = {
        {"as written", [](PeakHeader&) {}, true},
        {"version 199", [](PeakHeader& h) { h.version = 199; }, true},
        {"version 201", [](PeakHeader& h) { h.version = 201; }, false},
        {"format 2", [](PeakHeader& h) { h.format = 2; }, false},
        {"no channels", [](PeakHeader& h) { h.channels = 0; }, false},
        {"no frames per peak", [](PeakHeader& h) { h.framesPerPeak = 0; }, false},
        {"a peak per frame", [](PeakHeader& h) { h.framesPerPeak = 1; }, false},
        {"another magic", [](PeakHeader& h) { h.magic[0] = 'R'; }, false},
    };
    for (const Case& c : cases) {
        PeakHeader header;
        header.channels = 1;
        c.change(header);
        EXPECT_EQ(header.isValid(), c.valid) << c.name;
    }

    PeakHeader expected;
    expected.channels = 2;
    expected.frames = 100;
    std::strcpy(expected.name, "Take.wav");
    PeakHeader stored = expected;
    std::strcpy(stored.name, "TAKE.WAV");
    EXPECT_TRUE(PeakHeader::matches(stored, expected, true)) << "names ignore case";
    stored.locationHash = 1;
    EXPECT_FALSE(PeakHeader::matches(stored, expected, true));
    EXPECT_TRUE(PeakHeader::matches(stored, expected, false));
    stored.frames = 101;
    EXPECT_FALSE(PeakHeader::matches(stored, expected, false));
}

TEST(AudioImageIdentity, LongPathsKeepTheirLastComponentAndAHash) {
    EXPECT_EQ(AudioImage::hashPath("/ab/C"), uint32(('a' * 2 + 'b') + 'c'));
    EXPECT_EQ(AudioImage::hashPath(""), 0u);

    const std::string folder = "/" + std::string(50, 'f') + "/";
    struct Case {
        std::string path;
        std::string name;
        uint32 hash;
    };
    const std::string long63 = folder + std::string(63 - folder.size(), 'n');
    const std::string long64 = folder + std::string(64 - folder.size(), 'n');
    const std::string hugeName = "/x/" + std::string(70, 'n');
    const Case cases[] = {
        {long63, long63, 0},
        {long64, std::string(64 - folder.size(), 'n'), AudioImage::hashPath(folder.c_str())},
        {hugeName, "", AudioImage::hashPath(hugeName.c_str())},
    };
    for (const Case& c : cases) {
        Held<PathStream> stream(new PathStream(c.path));
        PeakHeader header;
        AudioImage::fillHeader(header, stream.get(), nullptr);
        EXPECT_EQ(std::string(header.name), c.name) << c.path.size();
        EXPECT_EQ(header.locationHash, c.hash) << c.path.size();
        EXPECT_EQ(header.channels, 2);
        EXPECT_EQ(header.frames, 1000u);
        EXPECT_EQ(header.framesPerPeak, 256);
    }
}

// The decimal hash a peak file of a foreign audio file carries.
std::string hashSuffix(const std::string& audio) {
    char number[16];
    std::snprintf(number, sizeof number, "%02lld", std::llabs(int64(int32(AudioImage::hashPath(audio.c_str())))));
    return number;
}

TEST(AudioImageIdentity, PeakFilesAreNamedAfterTheAudioAndItsPlace) {
    Held<FNPath> images(new FNPath("/projects/song/Images", FPath::kFolder));
    const std::string foreign = "/samples/drums/a.wav";
    const std::string lowerCaseAudio = "/projects/song/audio/a.wav";
    struct Case {
        std::string audio;
        bool recordedHere;
        std::string expected;
    };
    const Case cases[] = {
        {"/projects/song/Audio/a.wav", false, "a.peak"},
        {"/projects/song/Images/a.wav", false, "a.peak"},
        {foreign, false, "a" + hashSuffix(foreign) + ".peak"},
        {foreign, true, "a.peak"},
        {lowerCaseAudio, false, "a" + hashSuffix(lowerCaseAudio) + ".peak"},  // folder names keep their case
    };
    for (const Case& c : cases) {
        Held<PathStream> stream(new PathStream(c.audio));
        stream->setFlag0(c.recordedHere);
        Held<FPath> image(AudioImage::makeImagePath(stream.get(), images.get(), nullptr));
        ASSERT_NE(image.get(), nullptr) << c.audio;
        EXPECT_EQ(std::string(image->getName().text()), c.expected) << c.audio;
        Orvanta::String folder;
        image->getFolder(folder);
        EXPECT_EQ(std::string(folder.text()).rfind("/projects/song/Images", 0), 0u) << c.audio;
        EXPECT_EQ(image->getFileType().getMacType(), AudioImage::fileType().getMacType());
    }
    EXPECT_EQ(AudioImage::makeImagePath(nullptr, images.get(), nullptr), nullptr);
    EXPECT_STREQ(FFileType::find("peak")->getName().text(), "Audio Image File");
}

}  // namespace
