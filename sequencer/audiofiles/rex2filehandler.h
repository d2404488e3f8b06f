// REX2 loop files ("REX2 File", "rx2"), read through the outside loop
// library (REXLibrary). A loop becomes a read-only audio file whose frames
// are its slices one after the other, each followed by a quarter second of
// silence, as 32-bit floats. Without the library every such file fails to
// parse, and the next one tries to load it again.
//
// The library's answers are outside input too: channel counts, rates, slice
// counts and lengths are checked before anything is sized by them, and files
// above kMaxFileSize are not read.
#pragma once

#include "audiofiles/audiofilehandler.h"
#include "audiofiles/audiostream.h"
#include "audiofiles/rexlibrary.h"
#include "base/cmobject.h"

#include <vector>

class FFileType;
namespace OvMedia {
class PAttributes;
}

// One loop held by the library.
class REX2LoopData {
public:
    static constexpr int64 kMaxFileSize = 64 * 1024 * 1024;
    static constexpr int32 kMaxSliceLength = 1 << 24;
    static constexpr int32 kMaxSlices = 65535;

    // Reads the whole stream and hands it to the library.
    explicit REX2LoopData(FStream& stream);
    ~REX2LoopData();
    REX2LoopData(const REX2LoopData&) = delete;
    REX2LoopData& operator=(const REX2LoopData&) = delete;

    bool hasHandle() const { return handle != nullptr; }
    const Rex::Info& getInfo() const { return info; }
    // Fills frames of the stream layout, interleaved; frames, or -1 without a handle.
    int32 renderFrames(int32 frames, float* buffer);
    void rewind();
    int64 getPosition() const { return position; }
    // The slice list, the frame count; false without a handle or slices.
    bool buildSliceList(OvMedia::PAttributes& attributes);
    bool startPreview();
    bool stopPreview();
    bool renderPreview(int32 frames, float* left, float* right);
    int64 getPreviewLength() const;
    int32 gapFrames() const { return int32(float(info.sampleRate) * 0.25f); }

    // Loops alive, and whether the shutdown routine has run.
    static int32 liveLoops;
    static bool terminated;
    static bool loadedByHandler;

private:
    bool renderNextSlice();

    Rex::Handle handle = nullptr;
    Rex::Info info{};
    std::vector<char> fileData;
    std::vector<float> leftSlice, rightSlice;
    Rex::SliceInfo sliceInfo{};
    int32 sliceIndex = -1;
    int32 slicePosition = 0;
    int64 position = 0;
};

class REX2FileHandler : public AudioFileHandler {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(REX2FileHandler, AudioFileHandler)

public:
    explicit REX2FileHandler(AudioFile* owner) : AudioFileHandler(owner) {}
    ~REX2FileHandler() override;

    AudioAccessStream* openAccessStream(int32 mode) override;
    AudioAccessStream* createAccessStream(int32) override { return nullptr; }
    bool parseHeader(FStream& stream) override;
    bool canWrite() override { return false; }
    bool writeHeader(FStream&) override { return false; }
    bool rewriteHeader(FStream&) override { return false; }
    void copyMetaData(OvMedia::PAttributes&) override {}
    bool isRex2Handler() override { return true; }
    bool loadRexData() override { return loopData != nullptr; }
    bool startPreview() override;
    bool stopPreview() override;
    bool renderPreview(int32 frames, float** buffers) override;
    int64 getPreviewLength() override;
    AudioFile* createRexFile(FPath* path) override;

    static void registerOnce();
    static FFileType& rex2FileType();

private:
    REX2LoopData* loopData = nullptr;
};

class REX2FileAccessStream : public AudioAccessStream {
public:
    REX2FileAccessStream(AudioStream* stream, REX2LoopData* loopData) : AudioAccessStream(stream), loopData(loopData) {}
    int32 read(int32 frames, void* buffer) override;
    int32 write(int32, const void*) override { return -1; }
    // Only the current position or 0.
    int64 seek(int64 frame) override;
    int64 tell() override { return loopData ? loopData->getPosition() : -1; }

private:
    REX2LoopData* loopData;  // the handler's
};

// The preview of an AIFF file that carries loop slices, through the library.
class REX2Previewer : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(REX2Previewer, CmObject)

public:
    REX2Previewer(FPath* path, AudioFile& file);
    ~REX2Previewer() override;
    bool isValid() const { return loopData && loopData->hasHandle(); }
    bool startPreview() { return loopData && loopData->startPreview(); }
    bool stopPreview() { return loopData && loopData->stopPreview(); }
    bool renderPreview(int32 frames, float** buffers);
    int64 getPreviewLength() const { return loopData ? loopData->getPreviewLength() : 0; }

private:
    REX2LoopData* loopData = nullptr;
};
