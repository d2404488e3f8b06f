// AudioImage, the waveform overview of an audio stream: for every run of 256
// frames and every channel the largest positive sample and the largest
// magnitude of a negative one, an entry of two floats. Editors draw from it
// instead of reading the audio. The entries live in blocks of at most
// 512 KiB; they are computed by scanning the audio, cached in a peak file
// ("Audio Image File", extension "peak", beginning with "PIFF") in an image
// folder the caller chooses, checked against the audio file's dates and
// identity when reopened, and stored in project archives on request.
//
// An image has no lock: it is computed on the thread that calls compute (the
// main thread, or a worker with a progress hook and a cancel flag), and not
// shared between threads meanwhile.
#pragma once

#include "base/cmobject.h"
#include "services/uprogresshook.h"
#include "base/obuffer.h"

#include <string>
#include <vector>

class AudioStream;
class FFileSystem;
class FFileType;
class FPath;
class FStream;

// The 96-byte header of a peak file, big-endian on disk, read and written
// field by field.
struct PeakHeader {
    static constexpr int32 kSize = 96;
    static constexpr uint16 kFormat = 1;
    static constexpr int16 kVersion = 200;
    static constexpr uint32 kDataOffset = 96;
    // The only peak size the program writes; others are refused, so that no
    // header can ask for an image of one entry per frame.
    static constexpr int32 kFramesPerPeak = 256;
    static constexpr int32 kNameSize = 64;

    char magic[4] = {'P', 'I', 'F', 'F'};
    uint16 format = kFormat;
    int16 version = kVersion;
    uint32 dataOffset = kDataOffset;
    int32 channels = 0;
    uint32 frames = 0;
    int32 framesPerPeak = kFramesPerPeak;
    uint32 reserved = 0xFFFFFFFF;
    uint32 locationHash = 0;
    char name[kNameSize] = {};  // zero-terminated, zero-filled

    // A fresh header: magic, format 1, version 200, data at 96, no counts.
    void init() { *this = PeakHeader(); }
    void toBytes(uint8 (&bytes)[kSize]) const;
    // False for fewer than kSize bytes.
    bool fromBytes(const uint8* bytes, int64 size);
    // "PIFF", format 1, version at most 200, at least one channel, 256 frames per peak.
    bool isValid() const;
    // Magic, version, channels and frames agree; strict also compares the
    // location hash and the names (ASCII letters in either case).
    static bool matches(const PeakHeader& stored, const PeakHeader& expected, bool strict);
};

class AudioImage;

// Reads and writes entries of an image by index, keeping the block of the
// last one, so that walking the entries in order costs no search.
class AudioImageCursor {
public:
    explicit AudioImageCursor(AudioImage& image) : image(&image) {}
    // Null beyond the image's blocks (the cursor forgets its block then).
    float* at(uint32 index);
    void set(uint32 index, float positive, float negative);

private:
    uint32 first = 0;
    uint32 end = 0;
    uint8* block = nullptr;
    AudioImage* image;
};

class AudioImage : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS(AudioImage, CmObject)

public:
    static constexpr uint32 kFileBacked = 1;
    static constexpr uint32 kCheckingFile = 2;
    static constexpr uint32 kModified = 4;
    static constexpr uint32 kFromArchive = 8;
    static constexpr uint32 kFailed = 16;
    static constexpr uint32 kComputing = 32;
    static constexpr uint32 kMaxBlockBytes = 524288;
    static constexpr int32 kScanFrames = 16384;

    struct Entry {
        float positive;
        float negative;  // a magnitude
    };

    AudioImage() = default;
    // With fromFile (and both given) the image is file-backed and loads at once.
    AudioImage(AudioStream* stream, FPath* imagePath, bool fromFile);
    // The part of source's entries for frameCount frames from startFrame, for
    // a stream that shows that part of the source's audio.
    AudioImage(AudioStream* stream, const AudioImage& source, int32 startFrame, int64 frameCount);
    AudioImage(const AudioImage&) = delete;
    AudioImage& operator=(const AudioImage&) = delete;
    ~AudioImage() override;

    void setStream(AudioStream* stream);
    void setImagePath(FPath* path);
    AudioStream* getStream() const { return stream; }
    FPath* getImagePath() const { return imagePath; }
    uint32 getEntryCount() const { return entryCount; }
    int32 getFramesPerPeak() const { return framesPerPeak; }
    uint32 getFlags() const { return flags; }

    // The image path as an "FNPath" object; reading one makes the image file-backed.
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

    // ---- entries ----
    // 8 bytes per channel per peak for frames (-1: the stream's); 0 beyond 4 GiB.
    uint32 bytesForFrames(int64 frames) const;
    // Blocks for frames: kept while needed, new ones of at most 512 KiB. The
    // byte size, or 0 (every block gone) when memory runs out.
    uint32 allocate(int64 frames);
    // Null beyond the blocks.
    const Entry* entryAt(uint32 index) const;
    bool setEntry(uint32 index, float positive, float negative);

    // ---- computing ----
    // Makes the image complete from its file or by computing, and saves it.
    // False for a stream being recorded, a failure or a cancel.
    bool ensure(bool showProgress, bool* cancel);
    // Scans start..start + length (0: to the end) into entries, aligned to
    // peaks. False on a read error (failed set) or a cancel.
    bool compute(bool showProgress, int64 start, int64 length, bool* cancel, UProgressHook* progress);
    bool isIncomplete() const;
    // The live image's growth: room for frames in steps of channels x
    // granularity bytes, with a third of a step to spare.
    void reserve(int64 frames, uint32 granularity);
    // Keeps the entries in step with delta frames inserted (positive) or
    // removed at position, computing the inserted ones.
    bool applyLengthChange(int64 position, int64 delta);

    // ---- peak files ----
    // A file-backed image of the stream's peak file when it matches, renaming
    // the file of a former audio path; null otherwise.
    static AudioImage* open(AudioStream* stream, FPath* imageFolder, FPath* formerAudioPath);
    static bool fileMatches(FPath* peakFile, AudioStream* stream, FPath* formerAudioPath);
    // The peak file exists and is not older than the audio.
    bool isFileCurrent();
    bool load();
    // withData refuses an incomplete image.
    bool save(bool withData);
    bool saveHeader() { return save(false); }
    bool saveAll() { return save(true); }
    // Renames the peak file to newPath's name and rewrites its header.
    bool renameFile(FPath* newPath);
    // After the audio was renamed: the peak file takes the name it now has.
    void followAudioName();
    // Drops the entries (unless computing), deleting the peak file when asked.
    void clear(bool deleteFile);

    // ---- project archives ----
    // framesPerPeak, 200, 1, the byte count, the entries.
    bool writeData(FArchive* archive) const;
    // Refuses any other peak size, or a byte count the stream does not give.
    bool readData(FArchive* archive);

    // ---- identity and naming of peak files ----
    // The peak file's type, registered on first use.
    static FFileType& fileType();
    // The header that identifies stream's image; the audio path is substitute
    // or the stream's own.
    static void fillHeader(PeakHeader& header, AudioStream* stream, FPath* substitute);
    // Folders separated by "/" summed, each folder's bytes folded in lower case.
    static uint32 hashPath(const char* text);
    // The peak file for stream in imageFolder (a new reference), or null
    // without an audio path. Files from foreign folders carry their path hash.
    static FPath* makeImagePath(AudioStream* stream, FPath* imageFolder, FPath* substitute);
    // The audio lies neither in the image folder nor in an "Audio" folder beside it.
    static bool isForeignLocation(FPath* imageFolder, FPath* audioPath);

private:
    friend class AudioImageCursor;
    friend class AudioImageBuilder;

    // Entries (two floats each) at entryCount onward, as far as the blocks reach.
    void appendEntries(const float* entries, uint32 count);

    static std::string fullPath(const FPath& path);
    static FFileSystem* fileSystem();
    static bool readHeader(FPath* peakFile, PeakHeader& header);
    // The block holding entry index and the index of its first entry.
    const Orvanta::Buffer* blockOf(uint32 index, uint32& first) const;
    bool readBlocks(FStream& in, uint32 bytes);
    bool writeBlocks(FStream& out, uint32 bytes) const;
    void setFlag(uint32 bits, bool on) { flags = on ? flags | bits : flags & ~bits; }

    AudioStream* stream = nullptr;
    std::vector<Orvanta::Buffer> blocks;
    uint32 entryCount = 0;
    FPath* imagePath = nullptr;
    int32 framesPerPeak = PeakHeader::kFramesPerPeak;
    uint32 flags = 0;
};

// Builds an image while a track records: peaks of the incoming float frames
// go into a ring, and transfer moves them into the image. Every operation is
// made under the recording track's lock ([owner]). A ring overrun stops the
// builder for good; finish then computes the image from the file.
class AudioImageBuilder {
public:
    static constexpr uint32 kGranularity = 32768;
    static constexpr uint32 kRingFrames = 16384;

    explicit AudioImageBuilder(AudioImage& image);
    AudioImageBuilder(const AudioImageBuilder&) = delete;
    AudioImageBuilder& operator=(const AudioImageBuilder&) = delete;

    // Room in the image and an empty ring of channels x 16384 bytes.
    void startLive();
    // Interleaved frames of every channel; false once stopped.
    bool addSamples(const float* samples, int32 frames);
    // Moves the peaks in the ring into the image.
    void transfer();
    int64 getFramesCovered() const;
    // Computes what the ring did not cover; false when stopped, without
    // frames, or when that fails.
    bool finish();
    bool isStopped() const { return stopped; }

private:
    // Peaks of frames into out, one entry per channel per full peak; the
    // count of peaks written.
    int32 accumulatePeaks(const float* samples, int32 frames, float* out);
    void appendRing(uint32 from, uint32 to);

    AudioImage& image;
    int32 channels;
    int64 framesAdded = 0;
    int32 framesInPeak = 0;
    int64 framesSinceWrap = 0;
    std::vector<float> positive;
    std::vector<float> negative;
    Orvanta::Buffer ring;
    uint32 readPosition = 0;
    uint32 wrapEnd = 0;
    bool stopped = false;
};
