// AudioImage, the waveform overview of an audio stream, cached in a peak file
// ("Audio Image File", extension "peak") that begins with "PIFF". So far the
// peak file's header (PeakHeader) and how an image finds its file: the header
// identity of a stream, the path hash and the peak file's name in an image
// folder. The entries, their computation and the live image while recording
// join this class.
#pragma once

#include "base/ftypes.h"

#include <string>

class AudioStream;
class FFileType;
class FPath;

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

class AudioImage {
public:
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
    static std::string fullPath(const FPath& path);
};
