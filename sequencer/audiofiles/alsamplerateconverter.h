// ALSampleRateConverter changes the sample rate of interleaved audio frames
// block by block, keeping its state between blocks so that the output is one
// continuous stream. Two modes: linear interpolation (quality level 0), cheap
// enough for the real-time paths, and a band-limited mode that interpolates
// with a Kaiser-windowed sinc read from a table oversampled 512 times (levels
// 1 to 3, half length 16, 32 or 64 input frames).
//
// Output frame k of a stream lies at input time k * ratio from the stream's
// first input frame. The band-limited mode holds back the last half length of
// input frames until the next block or the flushing call; the linear mode
// holds back at most the pair that straddles a block boundary.
//
// A converter belongs to one owner and one thread at a time; it takes no
// lock, and a block allocates nothing unless it is larger than any before.
#pragma once

#include "base/cmobject.h"

#include <memory>
#include <span>

class ALSampleRateConverter : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(ALSampleRateConverter, CmObject)

public:
    static constexpr int32 kPhasesPerSample = 512;
    static constexpr double kKaiserBeta = 8.96;
    static constexpr int32 kInitialCapacity = 65536;
    static constexpr int32 kCapacityHeadroom = 1024;
    static constexpr int32 kLinearHalfLength = 16;
    static constexpr int32 kHighestQualityLevel = 3;

    // Any positive quality selects the highest level; 0 (or less) the linear mode.
    ALSampleRateConverter(int32 channels, double sourceRate, double destinationRate, int32 quality);
    ALSampleRateConverter(const ALSampleRateConverter&) = delete;
    ALSampleRateConverter& operator=(const ALSampleRateConverter&) = delete;
    ~ALSampleRateConverter() override;

    // Rates in Hz; callers assign them and then call updateRatio.
    double sourceRate = 0.0;
    double destinationRate = 0.0;

    // Recomputes the ratio (0, the converter disabled, for a rate of 0 or a
    // ratio outside 0.01 to 100); the stream goes on.
    void updateRatio();
    // 0: linear; 1 to 3: band-limited with half length 16 << (level - 1).
    // Higher levels are taken as 3, so that estimateOutputFrames stays a
    // bound. Starts a new stream.
    void setQualityLevel(int32 level);
    // Starts a new stream when the count changes.
    void setChannelCount(int32 channels);
    // Starts a new stream (a new play position, a new file).
    void reset();

    // Each converts one block of interleaved frames and answers the output
    // frames written, 0 when refused (disabled, or channels not the configured
    // count). The output must hold estimateOutputFrames for the block. A
    // flushing call ends the stream: it also produces the held-back frames
    // and trims the stream's total to truncate(frames in * destination / source).
    int32 convertFloat(const float* input, float* output, int32 frames, int32 channels, bool flush);
    // Band-limited: any channel count; linear: one or two channels.
    int32 convertInt16(const int16* input, int16* output, int32 frames, int32 channels, bool flush);
    // Always linear; one or two channels.
    int32 convertInt8(const int8* input, int8* output, int32 frames, int32 channels);

    // Output frames a block of inputFrames can produce at most, for sizing
    // buffers; 0 for rates that are not positive.
    static int32 estimateOutputFrames(int32 inputFrames, double sourceRate, double destinationRate, int32 quality);
    // The same bound for whole streams, whose lengths may pass the int32 range.
    static int64 estimateOutputFrameCount(int64 inputFrames, double sourceRate, double destinationRate, int32 quality);
    // truncate((a / b) * frames); 0 when b is 0, limited to the int32 range.
    static int32 scaleFrameCount(int32 frames, double a, double b);
    // A band-limited sum as a 16-bit sample: rounded half away from zero and
    // limited to the 16-bit range.
    static int16 toInt16Sample(float sum);

    double getRatio() const { return ratio; }
    int32 getChannelCount() const { return channelCount; }
    int32 getQualityLevel() const { return qualityLevel; }
    int32 getHalfLength() const { return halfLength; }
    int32 getCapacity() const { return capacity; }
    int64 getFramesIn() const { return framesIn; }
    int64 getFramesOut() const { return framesOut; }
    // One wing of the kernel, half length * 512 + 1 entries; empty in the linear mode.
    std::span<const float> getFilterTable() const;

private:
    bool isBandLimited() const { return qualityLevel > 0; }
    bool accepts(int32 channels) const;
    double cutoff() const;
    void designFilter(double cutoff);
    void discardFilter();
    void arrangeByPhase();
    void discardHistories();
    bool allocateHistories(int32 newCapacity);
    float* history(int32 channel) const { return histories.get() + size_t(channel) * size_t(historyStride()); }
    int32 historyStride() const { return capacity + 3 * halfLength; }

    template <typename Sample>
    int32 convertBandLimited(const Sample* input, Sample* output, int32 frames, bool flush);
    template <typename Sample>
    void placeInput(const Sample* input, int32 frames, bool flush);
    template <typename Sample>
    int32 produceOutput(Sample* output);
    template <typename Sample>
    int32 convertLinear(const Sample* input, Sample* output, int32 frames, int32 channels);
    template <typename Sample, int32 Channels>
    int32 linearRows(const Sample* input, Sample* output, int32 frames, int32 channels);
    int32 finishBlock(int32 produced, bool flush);

    double ratio = 0.0;
    double position = 1.0;
    std::unique_ptr<float[]> lastFrame;
    int32 channelCount = 0;
    bool straddle = false;
    int32 qualityLevel = 0;
    double phase = 0.0;
    double phaseStep = 0.0;
    bool firstBlock = true;
    std::unique_ptr<float[]> filterTable;
    std::unique_ptr<float[]> filterDeltas;
    int32 filterLength = 0;  // entries of each table
    // 513 phases of halfLength taps, then as many deltas.
    std::unique_ptr<float[]> phaseTaps;
    // One block of channelCount histories, historyStride floats apart.
    std::unique_ptr<float[]> histories;
    // Samples kept at the start of every history; the centre frame is entry
    // halfLength once a stream has begun.
    int32 kept = 0;
    int64 framesIn = 0;
    int64 framesOut = 0;
    int32 capacity = kInitialCapacity;
    int32 halfLength = kLinearHalfLength;
};
