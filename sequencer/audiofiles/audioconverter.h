// AudioConverter turns a block of frames in one format into a block in
// another: byte order, sample size and format, channel count, frame layout,
// sample rate and gain. File data to host-order float and back goes through
// single calls of the process-wide IntFloatConverter; every other
// combination runs a fixed pipeline of steps (layout in, rate when going
// down, sample, channels, rate when going up, layout out), each writing into
// a pooled intermediate buffer or, as the last step, into the target.
//
// The source block is never changed: a big-endian source is swapped into a
// buffer of the converter's own, so callers may pass blocks they do not own.
// A converter belongs to one accessor and one thread at a time.
#pragma once

#include "audiofiles/audiobuffer.h"
#include "base/cmobject.h"

#include <array>
#include <span>

class ALSampleRateConverter;
class AudioAccessor;
class AudioStream;
class IntFloatConverter;

class AudioConverter : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(AudioConverter, CmObject)

public:
    // One side of a conversion, in the format codes of AudioStream.
    struct Format {
        float sampleRate = 0.0f;
        int16 frameSize = 0;
        int16 sampleSize = 0;
        int32 sampleFormat = 0;
        int16 byteOrder = 0;
        int16 channelCount = 0;
        int32 frameFormat = 0;
    };

    // What the last convert did, in order; tests read it.
    enum class Step : uint8 { kFastPath, kSwapIn, kLayoutIn, kRate, kSample, kChannels, kLayoutOut, kCopy, kGain, kSwapOut };
    static constexpr int32 kMaxSteps = 10;

    explicit AudioConverter(bool highQuality);
    AudioConverter(const AudioConverter& other);
    AudioConverter& operator=(const AudioConverter&) = delete;
    ~AudioConverter() override;

    void setSourceFromStream(AudioStream* stream);
    void setTargetFromStream(AudioStream* stream);
    void setSourceFromAccessor(AudioAccessor* accessor);
    void setTargetFromAccessor(AudioAccessor* accessor);
    void setSource(const Format& format) { source = format; }
    void setTarget(const Format& format) { target = format; }
    const Format& getSource() const { return source; }
    const Format& getTarget() const { return target; }

    // Converts frames source frames into targetBlock; frames then holds the
    // frames produced (different only when the rate changes). last flushes the
    // rate converter; a null source with last only flushes. No more than
    // maxFrames frames are ever written to the target: a block that would
    // produce more fails. False when a step cannot handle the combination
    // (the target is then undefined).
    bool convert(void* targetBlock, const void* sourceBlock, int32& frames, bool last, int32 maxFrames = kNoLimit);
    // Restarts the rate converter's stream, when there is one.
    void resetRateConverter();

    std::span<const Step> getLastSteps() const { return {lastSteps.data(), size_t(lastStepCount)}; }
    bool isHighQuality() const { return highQuality; }

    // [start-up] The process-wide sample converter, registered by the owner of
    // the optimised modules; paths that need it fail while there is none.
    static void setIntFloatConverter(IntFloatConverter* converter);
    static IntFloatConverter* getIntFloatConverter();

    static constexpr int32 kNoLimit = 0x7FFFFFFF;

    float gain = 1.0f;

private:
    struct Block {
        void* data;
        int32 frames;
        Format format;
    };

    bool tryFastPath(void* targetBlock, const void* sourceBlock, int32 frames);
    bool runPipeline(void* targetBlock, const void* sourceBlock, int32& frames, bool last, int32 maxFrames);
    bool swapIn(Block& block);
    bool layoutIn(Block& block, void* out);
    bool convertRate(Block& block, void* out, int32 maxFrames, bool last);
    bool convertSamples(Block& block, void* out);
    bool convertChannels(Block& block, void* out);
    bool layoutOut(const Block& block, void* targetBlock);
    bool finishTarget(void* targetBlock, int32 frames);
    bool prepareRateConverter(int32 channels);
    // Pooled storage of at least bytes in buffer; null when it cannot be had.
    uint8* scratch(AudioBuffer& buffer, int64 bytes);
    void record(Step step);

    Format source;
    Format target;
    bool highQuality;
    ALSampleRateConverter* rateConverter = nullptr;
    AudioBuffer swapBuffer;
    AudioBuffer layoutInBuffer;
    AudioBuffer rateBuffer;
    AudioBuffer rateFloatIn;
    AudioBuffer rateFloatOut;
    AudioBuffer sampleBuffer;
    AudioBuffer channelsBuffer;
    std::array<Step, kMaxSteps> lastSteps{};
    int32 lastStepCount = 0;
};
