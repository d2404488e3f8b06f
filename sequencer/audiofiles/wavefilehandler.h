// WaveFileHandler: RIFF WAVE files (PCM, IEEE float and the extensible
// form) with broadcast-wave "bext", "iXML" and loop ("acid", "strc")
// chunks. It parses a header into the audio file's attributes, writes the
// header of a new file, and rewrites an existing header in place through the
// chunk list when frames were written or metadata changed. Compressed
// formats are described ("Codec Attributes") but not read.
//
// Headers are outside input: every count and size is checked against its
// chunk and the file, and a damaged header is refused or read as far as it
// is sound. Opening never writes: a header that claims more frames than the
// file holds is corrected in memory, and on disk only when the file is
// written or saved.
#pragma once

#include "audiofiles/audiofilehandler.h"
#include "media/attributes/chunklist.h"

#include <vector>

class AudioStream;
class FFileType;

// The description of a compressed format, kept under "Codec Attributes".
class CodecAttributes : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(CodecAttributes, CmObject)

public:
    CodecAttributes() = default;
    CodecAttributes(const CodecAttributes& other) = default;
    CodecAttributes& operator=(const CodecAttributes&) = default;

    int32 formatTag = 0;
    int32 blockAlign = 1;
    int32 byteRate = 0;
    std::vector<uint8> extra;  // the format's extension bytes
};

// A WAVE chunk identifier for the chunk list: four characters, sizes as
// little-endian uint32.
class WaveChunkID : public IChunkHeader {
public:
    explicit WaveChunkID(uint32 id) : id(id) {}
    explicit WaveChunkID(const char* text);
    bool isSameId(const IChunkHeader& other) const override;
    int32 getIdSize() const override { return 4; }
    bool writeId(FStream& stream) const override;
    int32 getSizeFieldSize() const override { return 4; }
    bool writeSize(FStream& stream, int64 size) const override;
    std::unique_ptr<IChunkHeader> cloneId() const override { return std::make_unique<WaveChunkID>(id); }

    uint32 id;  // the four bytes as they lie in the file, read little-endian
};

class WaveFileHandler : public AudioFileHandler {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(WaveFileHandler, AudioFileHandler)

public:
    // Channel counts and sample sizes beyond these are refused.
    static constexpr int32 kMaxChannels = 256;
    static constexpr int32 kMaxSampleBits = 32;

    explicit WaveFileHandler(AudioFile* owner) : AudioFileHandler(owner) {}

    AudioAccessStream* openAccessStream(int32 mode) override;
    AudioAccessStream* createAccessStream(int32 mode) override;
    bool parseHeader(FStream& stream) override;
    bool canWrite() override { return true; }
    bool writeHeader(FStream& stream) override;
    bool rewriteHeader(FStream& stream) override;
    void copyMetaData(OvMedia::PAttributes& source) override;
    void adjustMetaData() override;
    int64 getDataOffset() override { return dataOffset; }
    void onSampleRateChanged(float oldRate, float newRate) override;

    // [start-up] The "Wave File" type, its content detector and the
    // handler record; once.
    static void registerOnce();
    static FFileType& waveFileType();
    // "RIFF", any four bytes, "WAVE", then "fmt " or "bext".
    static FFileType* detect(const uint8* data, int64 length);
    static bool isWaveType(AudioStream* stream);
    // 0 "Wave File", 1 "Broadcast Wave File", else null.
    static FFileType* getWaveType(int32 index);

private:
    struct Format;
    struct Walk;
    bool readFormat(FStream& stream, int64 position, uint32 size, Format& format);
    bool applyFormat(FStream& stream, const Format& format);
    void readBroadcast(FStream& stream, uint32 size);
    void readAcid(FStream& stream, uint32 size);
    void readHitpoints(FStream& stream, uint32 size);
    bool rewriteFormat(FStream& stream, int64 position, uint32 size);
    // Finds the frames of a file whose header was known without this
    // handler parsing it (a copied audio file).
    bool locateData();

    int64 dataOffset = 0;
};
