// Waveform images: peaks computed from float audio (whole, in part, cancelled),
// peak files saved, loaded, matched and refused when damaged or stale, and the
// archive form.
#include "audiofiles/audioimage.h"
#include "audiofiles/tests/clustertestsupport.h"
#include "files/fnpath.h"
#include "platform/testkit/scratchfolder.h"
#include "platform/ui/window.h"
#include "storage/fmemorystream.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace clustertest;

namespace {

// Float frames in memory, with a path on disk for the peak-file tests.
class FloatStream : public MemoryAudioStream {
public:
    FloatStream(int32 channels, int64 frames, const std::string& file = {})
        : MemoryAudioStream(formatOf(channels), frames),
          path(file.empty() ? nullptr : new FNPath(file.c_str(), FPath::kFile)) {}
    ~FloatStream() override {
        if (path) path->release();
    }
    static Format formatOf(int32 channels) {
        Format format;
        format.channels = channels;
        format.sampleSize = 32;
        format.sampleFormat = AudioFormatCode::kFloat;
        format.frameSize = 4 * channels;
        return format;
    }
    FPath* getPath() const override { return path; }
    void set(int64 frame, int32 channel, float value) {
        std::memcpy(bytes.data() + (frame * format.channels + channel) * 4, &value, 4);
    }
    // Sample i of channel c: (i mod 256) / 1000 on channel 0, its negative on channel 1, times scale.
    void fillRamp(float scale) {
        for (int64 i = 0; i < storedFrames(); ++i) {
            for (int32 c = 0; c < format.channels; ++c) set(i, c, scale * float(i % 256 + 1) / 1000.0f * (c ? -1.0f : 1.0f));
        }
    }

private:
    FNPath* path;
};

std::vector<std::pair<float, float>> entriesOf(const AudioImage& image) {
    std::vector<std::pair<float, float>> list;
    for (uint32 i = 0; i < image.getEntryCount(); ++i) list.emplace_back(image.entryAt(i)->positive, image.entryAt(i)->negative);
    return list;
}

TEST(AudioImageCompute, PeaksHoldTheLargestSampleOfEachSignPerChannel) {
    Held<FloatStream> stream(new FloatStream(2, 600));
    stream->fillRamp(1.0f);
    stream->set(10, 0, -0.9f);
    AudioImage image(stream.get(), nullptr, false);
    EXPECT_TRUE(image.isIncomplete());
    ASSERT_TRUE(image.compute(false, 0, 0, nullptr, nullptr));
    EXPECT_FALSE(image.isIncomplete());
    const std::vector<std::pair<float, float>> expected = {
        {0.256f, 0.9f}, {0.0f, 0.256f},   // peak 0: channel 0, channel 1
        {0.256f, 0.0f}, {0.0f, 0.256f},   // peak 1
        {0.088f, 0.0f}, {0.0f, 0.088f},   // peak 2: frames 512..599
    };
    EXPECT_EQ(entriesOf(image), expected);
    EXPECT_TRUE(image.getFlags() & AudioImage::kModified);
}

TEST(AudioImageCompute, PartsAreAlignedToPeaks) {
    struct Case {
        int64 start, length;
        std::vector<bool> changed;  // per peak
    };
    const Case cases[] = {
        {256, 512, {false, true, true, true, false}},  // an exact multiple gains one more peak
        {300, 100, {false, true, false, false, false}},
        {100, 10, {true, false, false, false, false}},
    };
    for (const Case& c : cases) {
        Held<FloatStream> stream(new FloatStream(1, 1280));
        stream->fillRamp(1.0f);
        AudioImage image(stream.get(), nullptr, false);
        ASSERT_TRUE(image.compute(false, 0, 0, nullptr, nullptr));
        stream->fillRamp(2.0f);
        ASSERT_TRUE(image.compute(false, c.start, c.length, nullptr, nullptr)) << c.start;
        for (uint32 peak = 0; peak < 5; ++peak)
            EXPECT_EQ(image.entryAt(peak)->positive > 0.3f, c.changed[peak]) << c.start << " peak " << peak;
    }
}

// Frames whose peak p holds (p + 1) / 100 on channel 0.
void fillByPeak(FloatStream& stream) {
    for (int64 i = 0; i < stream.storedFrames(); ++i) stream.set(i, 0, float(i / 256 + 1) / 100.0f);
}

std::vector<float> positives(const AudioImage& image) {
    std::vector<float> list;
    for (const auto& [positive, negative] : entriesOf(image)) list.push_back(positive);
    return list;
}

TEST(AudioImageCompute, EntriesFollowFramesRemovedAndInserted) {
    Held<FloatStream> stream(new FloatStream(1, 1024));
    fillByPeak(*stream);
    AudioImage image(stream.get(), nullptr, false);
    ASSERT_TRUE(image.compute(false, 0, 0, nullptr, nullptr));
    EXPECT_EQ(positives(image), (std::vector<float>{0.01f, 0.02f, 0.03f, 0.04f}));

    stream->bytes.erase(stream->bytes.begin(), stream->bytes.begin() + 256 * 4);
    ASSERT_TRUE(image.applyLengthChange(0, -256));
    EXPECT_EQ(positives(image), (std::vector<float>{0.02f, 0.03f, 0.04f})) << "every entry moves to the front";
    EXPECT_TRUE(image.applyLengthChange(0, 0)) << "no change is no failure";

    // 256 frames of 0.5 inserted at frame 256.
    std::vector<uint8> inserted(256 * 4);
    const float half = 0.5f;
    for (size_t i = 0; i < 256; ++i) std::memcpy(inserted.data() + i * 4, &half, 4);
    stream->bytes.insert(stream->bytes.begin() + 256 * 4, inserted.begin(), inserted.end());
    ASSERT_TRUE(image.applyLengthChange(256, 256));
    EXPECT_EQ(positives(image), (std::vector<float>{0.02f, 0.5f, 0.03f, 0.04f}));
}

TEST(AudioImageCompute, APartialImageCopiesTheEntriesOfItsFrames) {
    Held<FloatStream> stream(new FloatStream(1, 1024));
    fillByPeak(*stream);
    AudioImage source(stream.get(), nullptr, false);
    ASSERT_TRUE(source.compute(false, 0, 0, nullptr, nullptr));
    Held<FloatStream> part(new FloatStream(1, 512));
    AudioImage image(part.get(), source, 300, 512);
    EXPECT_EQ(positives(image), (std::vector<float>{0.02f, 0.03f}));
    EXPECT_TRUE(image.getFlags() & AudioImage::kModified);
    AudioImage tail(part.get(), source, 768, 512);
    EXPECT_EQ(positives(tail), (std::vector<float>{0.04f})) << "ends with the source's entries";
}

TEST(AudioImageCompute, ACancelledComputationCountsNothing) {
    Held<FloatStream> stream(new FloatStream(1, 40000));
    AudioImage image(stream.get(), nullptr, false);
    bool cancel = true;
    EXPECT_FALSE(image.compute(false, 0, 0, &cancel, nullptr));
    EXPECT_EQ(image.getEntryCount(), 0u);
    EXPECT_FALSE(image.getFlags() & AudioImage::kComputing);
    EXPECT_FALSE(image.ensure(false, &cancel));
}

// Platform windows of the image's progress dialog: how many, and how many are visible.
std::pair<int32, int32> progressWindows() {
    std::pair<int32, int32> count{0, 0};
    for (const plat::ui::Window* window : plat::ui::Window::all()) {
        if (window->title() != "Update Image") continue;
        ++count.first;
        if (window->isVisible()) ++count.second;
    }
    return count;
}

// Notes, at every read, whether the progress dialog is up.
class WatchedStream : public FloatStream {
public:
    using FloatStream::FloatStream;
    std::vector<std::pair<int32, int32>> windowsAtReads;

private:
    class Access : public MemoryAudioStream::Access {
    public:
        explicit Access(WatchedStream* owner) : MemoryAudioStream::Access(owner), watched(owner) {}
        int32 read(int32 frames, void* buffer) override {
            watched->windowsAtReads.push_back(progressWindows());
            return MemoryAudioStream::Access::read(frames, buffer);
        }

    private:
        WatchedStream* watched;
    };
    AudioAccessStream* openAccessStream(int32) override { return new Access(this); }
};

class RecordingHook : public UProgressHook {
public:
    void setText(const char* text) override { calls.push_back(std::string("text ") + text); }
    void setMinimum(int32 value) override { calls.push_back("min " + std::to_string(value)); }
    void setMaximum(int32 value) override { calls.push_back("max " + std::to_string(value)); }
    void setValue(int32 value) override {
        current = value;
        calls.push_back("value " + std::to_string(value));
    }
    int32 getValue() const override { return current; }
    std::vector<std::string> calls;
    int32 current = 0;
};

TEST(AudioImageCompute, LongScansWithoutAHookShowTheProgressDialog) {
    // Stereo float frames are 8 bytes: the dialog needs more than 250000 of them.
    const struct {
        const char* name;
        int64 frames;
        bool showProgress;
        bool hook;
        bool dialog;
    } cases[] = {
        {"long scan", 250001, true, false, true},
        {"exactly the limit", 250000, true, false, false},
        {"not asked to show", 250001, false, false, false},
        {"hook instead", 250001, true, true, false},
    };
    for (const auto& c : cases) {
        Held<WatchedStream> stream(new WatchedStream(2, c.frames, "/audio/Take 1.wav"));
        AudioImage image(stream.get(), nullptr, false);
        RecordingHook hook;
        ASSERT_TRUE(image.compute(c.showProgress, 0, 0, nullptr, c.hook ? &hook : nullptr)) << c.name;
        const std::pair<int32, int32> shown{c.dialog ? 1 : 0, c.dialog ? 1 : 0};
        ASSERT_FALSE(stream->windowsAtReads.empty()) << c.name;
        for (const auto& atRead : stream->windowsAtReads) EXPECT_EQ(atRead, shown) << c.name;
        EXPECT_EQ(progressWindows(), (std::pair<int32, int32>{0, 0})) << c.name << ": closed with the scan";
        EXPECT_EQ(hook.getNesting(), 0) << c.name;
        if (!c.hook) continue;
        const int32 frames = int32(c.frames);
        ASSERT_GE(hook.calls.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(hook.calls.begin(), hook.calls.begin() + 4),
                  (std::vector<std::string>{"min 0", "max " + std::to_string(frames), "value 0", "text Update Image"}));
        EXPECT_EQ(hook.calls.back(), "value " + std::to_string(frames));
    }
}

TEST(AudioImageCompute, ACancelledLongScanClosesItsDialog) {
    Held<WatchedStream> stream(new WatchedStream(2, 400000, "/audio/Take 2.wav"));
    AudioImage image(stream.get(), nullptr, false);
    bool cancel = true;
    EXPECT_FALSE(image.compute(true, 0, 0, &cancel, nullptr));
    ASSERT_EQ(stream->windowsAtReads.size(), 1u);
    EXPECT_EQ(stream->windowsAtReads[0], (std::pair<int32, int32>{1, 1}));
    EXPECT_EQ(progressWindows(), (std::pair<int32, int32>{0, 0}));
}

// The stream's frames fed to a builder in chunks, transferring after each.
void record(AudioImageBuilder& builder, FloatStream& stream, int32 chunk, bool transferEach) {
    const auto* samples = reinterpret_cast<const float*>(stream.bytes.data());
    for (int64 at = 0; at < stream.storedFrames(); at += chunk) {
        const int32 frames = int32(std::min<int64>(chunk, stream.storedFrames() - at));
        builder.addSamples(samples + at * stream.format.channels, frames);
        if (transferEach) builder.transfer();
    }
}

TEST(AudioImageBuilder, PeaksOfTheRecordingReachTheImageAndFinishCompletesIt) {
    Held<FloatStream> stream(new FloatStream(2, 1000));
    stream->fillRamp(1.0f);
    AudioImage computed(stream.get(), nullptr, false);
    ASSERT_TRUE(computed.compute(false, 0, 0, nullptr, nullptr));

    for (int32 chunk : {1, 100, 300, 1000}) {
        AudioImage live(stream.get(), nullptr, false);
        AudioImageBuilder builder(live);
        builder.startLive();
        record(builder, *stream, chunk, true);
        EXPECT_EQ(live.getEntryCount(), 6u) << "three full peaks of two channels, chunks of " << chunk;
        EXPECT_EQ(builder.getFramesCovered(), 768);
        EXPECT_TRUE(builder.finish()) << chunk;
        EXPECT_EQ(entriesOf(live), entriesOf(computed)) << chunk;
    }
}

TEST(AudioImageBuilder, ARingOverrunStopsTheBuilderForGood) {
    Held<FloatStream> stream(new FloatStream(1, 0));
    const std::vector<float> block(256 * 1000, 0.25f);  // a thousand peaks
    {
        AudioImage live(stream.get(), nullptr, false);
        AudioImageBuilder builder(live);
        EXPECT_FALSE(builder.addSamples(block.data(), 256)) << "no ring before startLive";
        EXPECT_TRUE(builder.isStopped());
        EXPECT_FALSE(builder.finish());
    }
    for (bool transferEach : {true, false}) {
        AudioImage live(stream.get(), nullptr, false);
        AudioImageBuilder builder(live);
        builder.startLive();
        bool added = true;
        for (int i = 0; i < 3; ++i) {
            added = builder.addSamples(block.data(), 256 * 1000) && added;
            if (transferEach) builder.transfer();
        }
        // The third block wraps the ring of 2048 entries: over entries not yet
        // transferred it stops the builder instead of overwriting them.
        EXPECT_EQ(added, transferEach);
        EXPECT_EQ(builder.isStopped(), !transferEach);
        builder.transfer();
        EXPECT_EQ(live.getEntryCount(), transferEach ? 3000u : 0u);
        if (transferEach) {
            EXPECT_EQ(live.entryAt(2999)->positive, 0.25f);
        }
    }
}

class PeakFileTest : public testing::Test {
protected:
    void SetUp() override {
        scratch.write("Audio/a.wav", "audio");
        std::filesystem::create_directories(scratch / "Images");
        stream = new FloatStream(1, 1000, scratch / "Audio/a.wav");
        stream->fillRamp(1.0f);
        images = new FNPath((scratch / "Images").c_str(), FPath::kFolder);
    }
    void TearDown() override {
        stream->release();
        images->release();
    }
    std::string peakFile() const { return scratch / "Images/a.peak"; }

    ScratchFolder scratch;
    FloatStream* stream = nullptr;
    FNPath* images = nullptr;
};

TEST_F(PeakFileTest, SavedImagesOpenAgainWhileTheyAreCurrent) {
    Held<FPath> path(AudioImage::makeImagePath(stream, images, nullptr));
    AudioImage image(stream, path.get(), false);
    EXPECT_FALSE(image.saveAll()) << "incomplete";
    EXPECT_TRUE(image.ensure(false, nullptr)) << "computes and saves";
    EXPECT_TRUE(image.getFlags() & AudioImage::kFileBacked);
    const std::string bytes = ScratchFolder::contents(peakFile());
    ASSERT_EQ(bytes.size(), 96u + 4 * 8);
    EXPECT_EQ(bytes.substr(0, 4), "PIFF");

    Held<AudioImage> opened(AudioImage::open(stream, images, nullptr));
    ASSERT_NE(opened.get(), nullptr);
    EXPECT_EQ(entriesOf(*opened), entriesOf(image));
    EXPECT_FALSE(opened->isIncomplete());

    std::filesystem::last_write_time(scratch / "Audio/a.wav",
                                     std::filesystem::last_write_time(peakFile()) + std::chrono::hours(1));
    AudioImage stale(stream, path.get(), true);
    EXPECT_EQ(stale.getEntryCount(), 0u) << "the audio is newer";
    EXPECT_TRUE(stale.isIncomplete());

    image.clear(true);
    EXPECT_FALSE(std::filesystem::exists(peakFile()));
    EXPECT_EQ(image.getEntryCount(), 0u);
    EXPECT_EQ(AudioImage::open(stream, images, nullptr), nullptr);
}

TEST_F(PeakFileTest, DamagedOrForeignPeakFilesAreRefused) {
    PeakHeader good;
    AudioImage::fillHeader(good, stream, nullptr);
    struct Case {
        const char* name;
        void (*damage)(PeakHeader&);
        bool opens;
    };
    const Case cases[] = {
        {"as written", [](PeakHeader&) {}, true},
        {"a peak per frame", [](PeakHeader& h) { h.framesPerPeak = 1; }, false},
        {"no peak size", [](PeakHeader& h) { h.framesPerPeak = 0; }, false},
        {"other frames", [](PeakHeader& h) { h.frames = 999; }, false},
        {"a newer version", [](PeakHeader& h) { h.version = 201; }, false},
    };
    for (const Case& c : cases) {
        PeakHeader header = good;
        c.damage(header);
        uint8 bytes[PeakHeader::kSize];
        header.toBytes(bytes);
        std::string file(reinterpret_cast<const char*>(bytes), sizeof bytes);
        file.append(4 * 8, '\0');
        scratch.write("Images/a.peak", file);
        Held<AudioImage> opened(AudioImage::open(stream, images, nullptr));
        EXPECT_EQ(opened.get() != nullptr, c.opens) << c.name;
    }
    scratch.write("Images/a.peak", "PIFF");
    EXPECT_EQ(AudioImage::open(stream, images, nullptr), nullptr) << "cut short";
}

TEST_F(PeakFileTest, AHeaderAloneLoadsTheImageOfAnEmptyStream) {
    Held<FloatStream> empty(new FloatStream(1, 0, scratch / "Audio/a.wav"));
    PeakHeader header;
    AudioImage::fillHeader(header, empty.get(), nullptr);
    uint8 bytes[PeakHeader::kSize];
    header.toBytes(bytes);
    scratch.write("Images/a.peak", std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    Held<AudioImage> opened(AudioImage::open(empty.get(), images, nullptr));
    ASSERT_NE(opened.get(), nullptr);
    EXPECT_EQ(opened->getEntryCount(), 0u);
    EXPECT_TRUE(opened->getFlags() & AudioImage::kFileBacked);
}

TEST(AudioImageArchive, TheDataFormRoundTripsAndRefusesOtherPeakSizes) {
    Held<FloatStream> stream(new FloatStream(1, 600));
    stream->fillRamp(1.0f);
    AudioImage image(stream.get(), nullptr, false);
    ASSERT_TRUE(image.compute(false, 0, 0, nullptr, nullptr));
    auto* bytes = new FMemoryStream;
    {
        StreamOnlyArchive writer(bytes, true);
        ASSERT_TRUE(image.writeData(&writer));
    }
    const auto* data = reinterpret_cast<const uint8*>(bytes->getData());
    std::vector<uint8> written(data, data + bytes->getSize());
    ASSERT_EQ(written.size(), 12u + 3 * 8);

    struct Case {
        const char* name;
        size_t at;
        uint8 value;
        bool reads;
    };
    const Case cases[] = {
        {"as written", 0, written[0], true},
        {"a peak per frame", 1, 0, false},  // 256 becomes 0 or 1 depending on the byte order
        {"another version", 4, 0x7F, false},
        {"a byte count the stream does not give", 8, 0x7F, false},
    };
    for (const Case& c : cases) {
        std::vector<uint8> damaged = written;
        if (c.at == 1) {
            std::fill(damaged.begin(), damaged.begin() + 4, 0);
            damaged[bytes->byteOrder == Orvanta::FStreamer::kBigEndian ? 3 : 0] = 1;
        } else {
            damaged[c.at] = c.value;
        }
        auto* in = new FMemoryStream;
        in->byteOrder = bytes->byteOrder;
        in->writeRaw(damaged.data(), int64(damaged.size()));
        in->rewind();
        StreamOnlyArchive reader(in, false);
        AudioImage read(stream.get(), nullptr, false);
        EXPECT_EQ(read.readData(&reader), c.reads) << c.name;
        if (c.reads) {
            EXPECT_EQ(entriesOf(read), entriesOf(image));
            EXPECT_EQ(read.getFlags(), AudioImage::kFromArchive);
        }
        in->release();
    }
    bytes->release();
}

}  // namespace
