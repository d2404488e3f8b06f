// AIFFFileHandler: AIFF and AIFC files, and the older REX loop files that
// are AIFF files carrying their slices in an application chunk. It parses a
// header into the audio file's attributes (format, markers and loops, slice
// list, broadcast extension, iXML), writes the header of a new file, and
// rewrites an existing header in place through the chunk list. Samples are
// big-endian, or little-endian in AIFC files of compression "sowt".
//
// Headers are outside input: channel counts, sample sizes and rates are
// bounded, every count is checked against its chunk, and opening a file never
// writes to it. A rewrite that cannot fit what it must write fails and leaves
// the sample data untouched.
#pragma once

#include "audiofiles/audiofilehandler.h"
#include "media/attributes/chunklist.h"

#include <vector>

class REX2Previewer;

// An AIFF chunk identifier: four characters, sizes as big-endian uint32.
class AiffChunkID : public IChunkHeader {
public:
    explicit AiffChunkID(uint32 id) : id(id) {}
    explicit AiffChunkID(const char* text);
    bool isSameId(const IChunkHeader& other) const override;
    int32 getIdSize() const override { return 4; }
    bool writeId(FStream& stream) const override;
    int32 getSizeFieldSize() const override { return 4; }
    bool writeSize(FStream& stream, int64 size) const override;
    std::unique_ptr<IChunkHeader> cloneId() const override { return std::make_unique<AiffChunkID>(id); }

    uint32 id;  // the first character most significant
};

class AIFFFileHandler : public AudioFileHandler {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(AIFFFileHandler, AudioFileHandler)

public:
    static constexpr int32 kMaxChannels = 256;
    static constexpr int32 kMaxSampleBits = 32;
    static constexpr uint32 kRexMagic = 0xD1D1D1DA;
    static constexpr uint16 kRexVersion = 999;

    explicit AIFFFileHandler(AudioFile* owner) : AudioFileHandler(owner) {}
    ~AIFFFileHandler() override;

    AudioAccessStream* openAccessStream(int32 mode) override;
    AudioAccessStream* createAccessStream(int32 mode) override;
    bool parseHeader(FStream& stream) override;
    bool canWrite() override { return true; }
    bool writeHeader(FStream& stream) override;
    bool rewriteHeader(FStream& stream) override;
    void copyMetaData(OvMedia::PAttributes& source) override;
    int64 getDataOffset() override { return dataOffset; }
    void onSampleRateChanged(float oldRate, float newRate) override;
    // The preview of a file with slices goes through the loop library.
    bool loadRexData() override;
    bool startPreview() override;
    bool stopPreview() override;
    bool renderPreview(int32 frames, float** buffers) override;
    int64 getPreviewLength() override;

    // [start-up] The three file types, the content detectors and the
    // handler records; once.
    static void registerOnce();

    // IEEE 754 80-bit extended, big-endian.
    static double fromExtended(const uint8* bytes);
    static void toExtended(double value, uint8* bytes);

private:
    struct Marker {
        int16 id;
        uint32 position;
    };
    struct Header;
    bool readComm(FStream& stream, int64 payload, uint32 size, Header& header);
    void readMarkers(FStream& stream, int64 payload, uint32 size, std::vector<Marker>& markers);
    void readRexChunk(FStream& stream, uint32 size);
    void readApplication(FStream& stream, int64 payload, uint32 size, Header& header);
    void setLoops(const std::vector<Marker>& markers, const int16 (&inst)[4], bool haveInst);
    bool rewriteComm(FStream& stream, int64 payload, uint32 size, int64 frames);
    bool rewriteMarkers(FStream& stream, int64 payload, uint32 size);
    bool rewriteInstrument(FStream& stream, int64 payload, uint32 size);
    bool placeLoopChunks(FStream& stream, ChunkList& list, bool haveMarkers, bool haveInstrument);
    bool locateData();

    int64 dataOffset = 0;
    REX2Previewer* rexHelper = nullptr;
};
