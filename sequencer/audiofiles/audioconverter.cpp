// AudioConverter: the fast paths through IntFloatConverter, then the pipeline
// steps, each a small loop over host-order samples.
#include "audiofiles/audioconverter.h"

#include "audiofiles/alsamplerateconverter.h"
#include "audiofiles/audioaccessor.h"
#include "audiofiles/audiobufferpool.h"
#include "audiofiles/audiostream.h"
#include "curves/optimised/intfloatconverter.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

std::atomic<IntFloatConverter*> processConverter{nullptr};

enum class Kind { kS8, kU8, kS16, kS24, kS32, kF32, kInvalid };

Kind kindOf(const AudioConverter::Format& format) {
    switch (format.sampleSize) {
        case 8: return format.sampleFormat == 0 ? Kind::kU8 : format.sampleFormat == 1 ? Kind::kS8 : Kind::kInvalid;
        case 16: return format.sampleFormat == 2 ? Kind::kInvalid : Kind::kS16;
        case 24: return format.sampleFormat == 2 ? Kind::kInvalid : Kind::kS24;
        case 32: return format.sampleFormat == 2 ? Kind::kF32 : Kind::kS32;
        default: return Kind::kInvalid;
    }
}

int32 widthOf(Kind kind) {
    switch (kind) {
        case Kind::kS8:
        case Kind::kU8: return 1;
        case Kind::kS16: return 2;
        case Kind::kS24: return 3;
        case Kind::kInvalid: return 0;
        default: return 4;
    }
}

bool isFloat(Kind kind) { return kind == Kind::kF32; }
bool isSwapped(const AudioConverter::Format& format) { return format.byteOrder == 1 && format.sampleSize > 8; }
bool isHostFloat(const AudioConverter::Format& format) { return kindOf(format) == Kind::kF32 && format.byteOrder == 0; }

// ---- byte order ------------------------------------------------------------------

void swapSamples(uint8* data, int64 samples, int32 width) {
    for (int64 i = 0; i < samples; ++i, data += width) std::reverse(data, data + width);
}

// ---- integer samples, left-aligned in 32 bits --------------------------------------

int32 loadAligned(const uint8* p, Kind kind) {
    switch (kind) {
        case Kind::kS8: return int32(uint32(p[0]) << 24);
        case Kind::kU8: return int32(uint32(p[0] ^ 0x80) << 24);
        case Kind::kS16: {
            int16 v;
            std::memcpy(&v, p, 2);
            return int32(uint32(uint16(v)) << 16);
        }
        case Kind::kS24: return int32(uint32(p[0]) << 8 | uint32(p[1]) << 16 | uint32(p[2]) << 24);
        default: {
            int32 v;
            std::memcpy(&v, p, 4);
            return v;
        }
    }
}

void storeAligned(uint8* p, Kind kind, int32 value) {
    const uint32 bits = uint32(value);
    switch (kind) {
        case Kind::kS8: p[0] = uint8(bits >> 24); break;
        case Kind::kU8: p[0] = uint8(bits >> 24) ^ 0x80; break;
        case Kind::kS16: {
            const uint16 v = uint16(bits >> 16);
            std::memcpy(p, &v, 2);
            break;
        }
        case Kind::kS24:
            p[0] = uint8(bits >> 8);
            p[1] = uint8(bits >> 16);
            p[2] = uint8(bits >> 24);
            break;
        default: std::memcpy(p, &value, 4); break;
    }
}

// ---- the primitives, by kind and byte order ------------------------------------------

bool decode(IntFloatConverter& c, Kind kind, bool swapped, const void* in, float* out, int32 count, float g) {
    switch (kind) {
        case Kind::kS8: c.decodeS8(in, out, count, g); return true;
        case Kind::kU8: c.decodeU8(in, out, count, g); return true;
        case Kind::kS16: swapped ? c.decodeS16Swapped(in, out, count, g) : c.decodeS16(in, out, count, g); return true;
        case Kind::kS24: swapped ? c.decodeS24Swapped(in, out, count, g) : c.decodeS24(in, out, count, g); return true;
        case Kind::kS32:
            swapped ? c.decodeS32Swapped(in, out, count, g, 0) : c.decodeS32(in, out, count, g, 0);
            return true;
        case Kind::kF32:
            swapped ? c.decodeFloatSwapped(in, out, count, g) : c.decodeFloat(in, out, count, g);
            return true;
        default: return false;
    }
}

bool decodeStereo(IntFloatConverter& c, Kind kind, bool swapped, const void* in, float* l, float* r, int32 frames,
                  float g) {
    switch (kind) {
        case Kind::kS8: c.decodeS8Stereo(in, l, r, frames, g, g); return true;
        case Kind::kU8: c.decodeU8Stereo(in, l, r, frames, g, g); return true;
        case Kind::kS16:
            swapped ? c.decodeS16SwappedStereo(in, l, r, frames, g, g) : c.decodeS16Stereo(in, l, r, frames, g, g);
            return true;
        case Kind::kS24:
            swapped ? c.decodeS24SwappedStereo(in, l, r, frames, g, g) : c.decodeS24Stereo(in, l, r, frames, g, g);
            return true;
        case Kind::kS32:
            swapped ? c.decodeS32SwappedStereo(in, l, r, frames, g, g, 0) : c.decodeS32Stereo(in, l, r, frames, g, g, 0);
            return true;
        case Kind::kF32:
            swapped ? c.decodeFloatSwappedStereo(in, l, r, frames, g, g) : c.decodeFloatStereo(in, l, r, frames, g, g);
            return true;
        default: return false;
    }
}

// The further arguments are a steady gain, no earlier peak and sources kept,
// so the const_cast never leads to a write.
bool encode(IntFloatConverter& c, Kind kind, bool swapped, const float* input, void* out, int32 count, float g) {
    float* in = const_cast<float*>(input);
    switch (kind) {
        case Kind::kS8: c.encodeS8(in, out, count, g, 0.0f, -1.0f, false); return true;
        case Kind::kU8: c.encodeU8(in, out, count, g, 0.0f, -1.0f, false); return true;
        case Kind::kS16:
            swapped ? c.encodeS16Swapped(in, out, count, g, 0.0f, -1.0f, false)
                    : c.encodeS16(in, out, count, g, 0.0f, -1.0f, false);
            return true;
        case Kind::kS24:
            swapped ? c.encodeS24Swapped(in, out, count, g, 0.0f, -1.0f, false)
                    : c.encodeS24(in, out, count, g, 0.0f, -1.0f, false);
            return true;
        case Kind::kS32:
            swapped ? c.encodeS32Swapped(in, out, count, g, 0.0f, -1.0f, false, 0)
                    : c.encodeS32(in, out, count, g, 0.0f, -1.0f, false, 0);
            return true;
        case Kind::kF32:
            swapped ? c.encodeFloatSwapped(in, out, count, g, 0.0f, -1.0f, false)
                    : c.encodeFloat(in, out, count, g, 0.0f, -1.0f, false);
            return true;
        default: return false;
    }
}

// There is no 32-bit integer joining operation: that case takes the pipeline.
bool encodeStereo(IntFloatConverter& c, Kind kind, bool swapped, const float* left, const float* right, void* out,
                  int32 frames, float g) {
    float* l = const_cast<float*>(left);
    float* r = const_cast<float*>(right);
    switch (kind) {
        case Kind::kS8: c.encodeS8Stereo(l, r, out, frames, g, g, 0, 0, nullptr, nullptr, false); return true;
        case Kind::kU8: c.encodeU8Stereo(l, r, out, frames, g, g, 0, 0, nullptr, nullptr, false); return true;
        case Kind::kS16:
            swapped ? c.encodeS16SwappedStereo(l, r, out, frames, g, g, 0, 0, nullptr, nullptr, false)
                    : c.encodeS16Stereo(l, r, out, frames, g, g, 0, 0, nullptr, nullptr, false);
            return true;
        case Kind::kS24:
            swapped ? c.encodeS24SwappedStereo(l, r, out, frames, g, g, 0, 0, nullptr, nullptr, false)
                    : c.encodeS24Stereo(l, r, out, frames, g, g, 0, 0, nullptr, nullptr, false);
            return true;
        case Kind::kF32:
            swapped ? c.encodeFloatSwappedStereo(l, r, out, frames, g, g, 0, 0, nullptr, nullptr, false)
                    : c.encodeFloatStereo(l, r, out, frames, g, g, 0, 0, nullptr, nullptr, false);
            return true;
        default: return false;
    }
}

// ---- channels ----------------------------------------------------------------------

template <typename T>
void foldChannels(const uint8* input, uint8* output, int32 frames, int32 from, int32 to) {
    const T* in = reinterpret_cast<const T*>(input);
    T* out = reinterpret_cast<T*>(output);
    for (int32 f = 0; f < frames; ++f, in += from, out += to) {
        if (to < from && (from % to == 0 || from <= 2)) {
            const int32 group = from / to;
            const double scale = 1.0 / group;
            for (int32 c = 0; c < to; ++c) {
                double sum = 0.0;
                for (int32 k = 0; k < group; ++k) sum += double(in[c * group + k]);
                out[c] = T(sum * scale);
            }
        } else if (to < from) {
            std::copy(in, in + to, out);
        } else if (to % from == 0) {
            const int32 repeat = to / from;
            for (int32 c = 0; c < to; ++c) out[c] = in[c / repeat];
        } else {
            for (int32 c = 0; c < to; ++c) out[c] = in[std::min(c, from - 1)];
        }
    }
}

// 24-bit groups are averaged in single precision on a 2^31 scale, limited to
// the top value a 24-bit sample can carry.
void averageInt24(const uint8* in, uint8* out, int32 frames, int32 from, int32 to) {
    const int32 group = from / to;
    const float toUnit = 1.0f / 8388608.0f;
    for (int32 f = 0; f < frames; ++f) {
        for (int32 c = 0; c < to; ++c, out += 3) {
            float sum = 0.0f;
            for (int32 k = 0; k < group; ++k, in += 3) sum += float(loadAligned(in, Kind::kS24) >> 8) * toUnit;
            const double scaled = std::round(double(sum / float(group)) * 2147483648.0);
            storeAligned(out, Kind::kS24, int32(std::clamp(scaled, -2147483648.0, double(0x7FFFFF00))));
        }
    }
}

void repeatInt24(const uint8* in, uint8* out, int32 frames, int32 from, int32 to) {
    const int32 repeat = to / from;
    for (int32 f = 0; f < frames; ++f, in += 3 * from)
        for (int32 c = 0; c < to; ++c, out += 3) std::memcpy(out, in + 3 * (c / repeat), 3);
}

// ---- gain ------------------------------------------------------------------------

template <typename T>
T saturate(double value) {
    return T(std::clamp(std::trunc(value), double(std::numeric_limits<T>::min()), double(std::numeric_limits<T>::max())));
}

void applyGain(uint8* data, int64 samples, Kind kind, float gain) {
    for (int64 i = 0; i < samples; ++i) {
        switch (kind) {
            case Kind::kF32: {
                float* p = reinterpret_cast<float*>(data) + i;
                *p *= gain;
                break;
            }
            case Kind::kU8: data[i] = uint8(128 + saturate<int8>((int32(data[i]) - 128) * double(gain))); break;
            case Kind::kS8: data[i] = uint8(saturate<int8>(int8(data[i]) * double(gain))); break;
            case Kind::kS16: {
                uint8* p = data + 2 * i;
                storeAligned(p, kind, int32(uint32(uint16(saturate<int16>((loadAligned(p, kind) >> 16) * double(gain)))) << 16));
                break;
            }
            case Kind::kS24: {
                uint8* p = data + 3 * i;
                // Scaled as the top three bytes of a 32-bit value, held below
                // the top that still fits three bytes.
                const double scaled = std::clamp(std::trunc(loadAligned(p, kind) * double(gain)), -2147483648.0,
                                                 double(0x7FFFFF00));
                storeAligned(p, kind, int32(scaled));
                break;
            }
            default: {
                uint8* p = data + 4 * i;
                storeAligned(p, kind, saturate<int32>(loadAligned(p, kind) * double(gain)));
                break;
            }
        }
    }
}

// ---- layout ------------------------------------------------------------------------

// Channel c of frame f sits at planar[c][f] and at interleaved[f * channels + c].
void interleave(uint8* const* planes, uint8* out, int32 frames, int32 channels, int32 width) {
    for (int32 f = 0; f < frames; ++f)
        for (int32 c = 0; c < channels; ++c, out += width) std::memcpy(out, planes[c] + int64(f) * width, width);
}

void deinterleave(const uint8* in, uint8* const* planes, int32 frames, int32 channels, int32 width) {
    for (int32 f = 0; f < frames; ++f)
        for (int32 c = 0; c < channels; ++c, in += width) std::memcpy(planes[c] + int64(f) * width, in, width);
}

constexpr int32 kMaxPlanes = 256;

}  // namespace

AudioConverter::AudioConverter(bool highQuality) : highQuality(highQuality) {}

AudioConverter::AudioConverter(const AudioConverter& other)
    : CmObject(other), gain(other.gain), source(other.source), target(other.target), highQuality(other.highQuality) {}

AudioConverter::~AudioConverter() {
    if (rateConverter) rateConverter->release();
    AudioBufferPool& pool = AudioBufferPool::getShared();
    for (AudioBuffer* buffer :
         {&swapBuffer, &layoutInBuffer, &rateBuffer, &rateFloatIn, &rateFloatOut, &sampleBuffer, &channelsBuffer})
        if (buffer->getData()) pool.release(*buffer);
}

void AudioConverter::setIntFloatConverter(IntFloatConverter* converter) { processConverter.store(converter); }

IntFloatConverter* AudioConverter::getIntFloatConverter() { return processConverter.load(); }

namespace {

AudioConverter::Format formatOfStream(AudioStream* stream) {
    return {stream->getSampleRate(),       int16(stream->getFrameSize()),   int16(stream->getSampleSize()),
            stream->getSampleFormat(),     int16(stream->getByteOrder()),   int16(stream->getChannelCount()),
            stream->getFrameFormat()};
}

AudioConverter::Format formatOfAccessor(AudioAccessor* accessor) {
    return {accessor->getSampleRate(),   accessor->getFrameSize(),    accessor->getSampleSize(),
            accessor->getSampleFormat(), accessor->getByteOrder(),    accessor->getChannelCount(),
            accessor->getFrameFormat()};
}

bool isUsable(const AudioConverter::Format& format) {
    const Kind kind = kindOf(format);
    return kind != Kind::kInvalid && format.channelCount >= 1 && format.frameSize == widthOf(kind) * format.channelCount &&
           format.frameFormat >= 0 && format.frameFormat <= 2;
}

}  // namespace

void AudioConverter::setSourceFromStream(AudioStream* stream) { source = formatOfStream(stream); }
void AudioConverter::setTargetFromStream(AudioStream* stream) { target = formatOfStream(stream); }
void AudioConverter::setSourceFromAccessor(AudioAccessor* accessor) { source = formatOfAccessor(accessor); }
void AudioConverter::setTargetFromAccessor(AudioAccessor* accessor) { target = formatOfAccessor(accessor); }

void AudioConverter::resetRateConverter() {
    if (rateConverter) rateConverter->reset();
}

void AudioConverter::record(Step step) {
    if (lastStepCount < kMaxSteps) lastSteps[size_t(lastStepCount++)] = step;
}

uint8* AudioConverter::scratch(AudioBuffer& buffer, int64 bytes) {
    if (bytes < 0 || bytes > int64(std::numeric_limits<uint32>::max())) return nullptr;
    if (buffer.getCapacity() < uint32(bytes) || !buffer.getData())
        AudioBufferPool::getShared().acquire(buffer, uint32(std::max<int64>(bytes, 1)));
    return buffer.getCapacity() >= uint32(bytes) ? buffer.getData() : nullptr;
}

bool AudioConverter::convert(void* targetBlock, const void* sourceBlock, int32& frames, bool last, int32 maxFrames) {
    lastStepCount = 0;
    // Planar sources come in one block; a pointer array is only a target form.
    if (!targetBlock || frames < 0 || !isUsable(source) || !isUsable(target) || source.frameFormat == 2) return false;
    const bool rateChanges = source.sampleRate != target.sampleRate;
    if (rateChanges && !(source.sampleRate > 0.0f && target.sampleRate > 0.0f)) return false;
    if (!sourceBlock) {
        // Only a flush of what the rate converter holds needs no source.
        if (!rateChanges || !last) return false;
        frames = 0;
    }
    if (!rateChanges && frames > maxFrames) return false;
    if (!rateChanges && sourceBlock && tryFastPath(targetBlock, sourceBlock, frames)) {
        record(Step::kFastPath);
        return true;
    }
    return runPipeline(targetBlock, sourceBlock, frames, last, maxFrames);
}

bool AudioConverter::tryFastPath(void* targetBlock, const void* sourceBlock, int32 frames) {
    IntFloatConverter* primitives = getIntFloatConverter();
    if (!primitives || int64(frames) * source.channelCount > kNoLimit) return false;
    const Kind from = kindOf(source);
    const Kind to = kindOf(target);
    const int32 channels = source.channelCount;
    const bool sameShape = channels == target.channelCount && source.frameFormat == target.frameFormat &&
                           source.frameFormat != 2;
    const int32 samples = frames * channels;
    if (isHostFloat(target)) {
        if (sameShape) return decode(*primitives, from, isSwapped(source), sourceBlock, static_cast<float*>(targetBlock), samples, gain);
        if (channels == 2 && target.channelCount == 2 && source.frameFormat == 0) {
            float* left = static_cast<float*>(targetBlock);
            float* right = left + frames;
            if (target.frameFormat == 2) {
                float* const* planes = static_cast<float* const*>(targetBlock);
                left = planes[0];
                right = planes[1];
                if (!left || !right) return false;
            }
            return decodeStereo(*primitives, from, isSwapped(source), sourceBlock, left, right, frames, gain);
        }
        return false;
    }
    if (!isHostFloat(source)) return false;
    if (sameShape) return encode(*primitives, to, isSwapped(target), static_cast<const float*>(sourceBlock), targetBlock, samples, gain);
    if (channels == 2 && target.channelCount == 2 && source.frameFormat == 1 && target.frameFormat == 0) {
        const float* left = static_cast<const float*>(sourceBlock);
        return encodeStereo(*primitives, to, isSwapped(target), left, left + frames, targetBlock, frames, gain);
    }
    return false;
}

bool AudioConverter::runPipeline(void* targetBlock, const void* sourceBlock, int32& frames, bool last, int32 maxFrames) {
    const Kind from = kindOf(source);
    const Kind to = kindOf(target);
    const bool rate = source.sampleRate != target.sampleRate;
    const bool sample = from != to;
    const bool channels = source.channelCount != target.channelCount;
    bool layoutInNeeded = source.frameFormat == 1 && source.channelCount > 1;
    // A pointer-array target is always written plane by plane, even in mono.
    bool layoutOutNeeded = target.frameFormat == 2 || (target.frameFormat == 1 && target.channelCount > 1);
    if (source.channelCount == target.channelCount && source.channelCount > 1 && !rate &&
        source.frameFormat == target.frameFormat)
        layoutInNeeded = layoutOutNeeded = false;
    const bool rateFirst = rate && (target.sampleRate < source.sampleRate || (to == Kind::kS24 && from != Kind::kS24));

    // The steps in order; each but the rate step writes into the target when
    // it is the last one.
    enum Id { kLayoutIn, kRateFirst, kSample, kChannels, kRateLast, kLayoutOut };
    const bool wanted[] = {layoutInNeeded, rateFirst, sample, channels, rate && !rateFirst, layoutOutNeeded};
    int32 lastStep = -1;
    for (int32 i = 0; i < 6; ++i)
        if (wanted[i]) lastStep = i;

    Block block{const_cast<void*>(sourceBlock), frames, source};
    if (isSwapped(source) && sourceBlock && !swapIn(block)) return false;
    for (int32 i = 0; i < 6; ++i) {
        if (!wanted[i]) continue;
        void* out = i == lastStep ? targetBlock : nullptr;
        bool done = false;
        switch (i) {
            case kLayoutIn: done = layoutIn(block, out); break;
            case kRateFirst:
            case kRateLast: done = convertRate(block, out, maxFrames, last); break;
            case kSample: done = convertSamples(block, out); break;
            case kChannels: done = convertChannels(block, out); break;
            default: done = layoutOut(block, targetBlock); break;
        }
        if (!done) return false;
    }
    if (lastStep == kRateFirst || lastStep == kRateLast) {
        std::memcpy(targetBlock, block.data, size_t(target.frameSize) * size_t(block.frames));
        record(Step::kCopy);
    } else if (lastStep < 0) {
        std::memcpy(targetBlock, block.data, size_t(target.frameSize) * size_t(frames));
        record(Step::kCopy);
    }
    frames = block.frames;
    return finishTarget(targetBlock, frames);
}

bool AudioConverter::swapIn(Block& block) {
    const int64 bytes = int64(block.frames) * block.format.frameSize;
    uint8* out = scratch(swapBuffer, bytes);
    if (!out) return false;
    std::memcpy(out, block.data, size_t(bytes));
    swapSamples(out, int64(block.frames) * block.format.channelCount, widthOf(kindOf(block.format)));
    block.data = out;
    block.format.byteOrder = 0;
    record(Step::kSwapIn);
    return true;
}

bool AudioConverter::layoutIn(Block& block, void* out) {
    const int32 width = widthOf(kindOf(block.format));
    const int32 count = block.format.channelCount;
    if (width == 3 || count > kMaxPlanes) return false;
    uint8* dest = out ? static_cast<uint8*>(out) : scratch(layoutInBuffer, int64(block.frames) * block.format.frameSize);
    if (!dest) return false;
    uint8* planes[kMaxPlanes];
    for (int32 c = 0; c < count; ++c) planes[c] = static_cast<uint8*>(block.data) + int64(c) * block.frames * width;
    interleave(planes, dest, block.frames, count, width);
    block.data = dest;
    block.format.frameFormat = 0;
    record(Step::kLayoutIn);
    return true;
}

bool AudioConverter::layoutOut(const Block& block, void* targetBlock) {
    const int32 width = widthOf(kindOf(block.format));
    const int32 count = block.format.channelCount;
    if (width == 3 || count > kMaxPlanes) return false;
    uint8* planes[kMaxPlanes];
    for (int32 c = 0; c < count; ++c) {
        planes[c] = target.frameFormat == 2 ? static_cast<uint8**>(targetBlock)[c]
                                            : static_cast<uint8*>(targetBlock) + int64(c) * block.frames * width;
        if (!planes[c]) return false;
    }
    deinterleave(static_cast<const uint8*>(block.data), planes, block.frames, count, width);
    record(Step::kLayoutOut);
    return true;
}

bool AudioConverter::prepareRateConverter(int32 channels) {
    const int32 quality = highQuality ? 1 : 0;
    if (!rateConverter) rateConverter = new ALSampleRateConverter(channels, 44100.0, 48000.0, quality);
    if (rateConverter->sourceRate != source.sampleRate || rateConverter->destinationRate != target.sampleRate) {
        rateConverter->sourceRate = source.sampleRate;
        rateConverter->destinationRate = target.sampleRate;
        rateConverter->updateRatio();
    }
    // Setting the count starts a new stream, so only a change sets it.
    if (rateConverter->getChannelCount() != channels) rateConverter->setChannelCount(channels);
    return rateConverter->getRatio() != 0.0;
}

bool AudioConverter::convertRate(Block& block, void*, int32 maxFrames, bool last) {
    const Kind kind = kindOf(block.format);
    const int32 channels = block.format.channelCount;
    const bool linear = !highQuality || kind == Kind::kS8 || kind == Kind::kU8;
    // The linear integer routines serve one or two channels only.
    if ((linear && kind != Kind::kF32 && kind != Kind::kS24 && kind != Kind::kS32 && channels > 2) ||
        !prepareRateConverter(channels))
        return false;
    const int32 quality = highQuality ? 1 : 0;
    const int32 estimate =
        ALSampleRateConverter::estimateOutputFrames(block.frames, source.sampleRate, target.sampleRate, quality);
    const int64 samplesOut = int64(estimate) * channels;
    const int64 samplesIn = int64(block.frames) * channels;
    uint8* out = scratch(rateBuffer, samplesOut * widthOf(kind));
    if (!out) return false;
    int32 produced = 0;
    switch (kind) {
        case Kind::kS16:
            produced = rateConverter->convertInt16(static_cast<const int16*>(block.data), reinterpret_cast<int16*>(out),
                                                   block.frames, channels, last);
            break;
        case Kind::kS8:
            produced = rateConverter->convertInt8(static_cast<const int8*>(block.data), reinterpret_cast<int8*>(out),
                                                  block.frames, channels);
            break;
        case Kind::kU8: {
            // The 8-bit routine reads signed samples: flip around 128 and back.
            uint8* flipped = scratch(rateFloatIn, samplesIn);
            if (!flipped) return false;
            for (int64 i = 0; i < samplesIn; ++i) flipped[i] = static_cast<const uint8*>(block.data)[i] ^ 0x80;
            produced = rateConverter->convertInt8(reinterpret_cast<const int8*>(flipped), reinterpret_cast<int8*>(out),
                                                  block.frames, channels);
            for (int64 i = 0; i < int64(produced) * channels; ++i) out[i] ^= 0x80;
            break;
        }
        case Kind::kF32:
            produced = rateConverter->convertFloat(static_cast<const float*>(block.data), reinterpret_cast<float*>(out),
                                                   block.frames, channels, last);
            break;
        default: {
            // 24- and 32-bit integers through float, at unit gain both ways.
            IntFloatConverter* primitives = getIntFloatConverter();
            float* floatsIn = reinterpret_cast<float*>(scratch(rateFloatIn, samplesIn * 4));
            float* floatsOut = reinterpret_cast<float*>(scratch(rateFloatOut, samplesOut * 4));
            if (!primitives || !floatsIn || !floatsOut) return false;
            decode(*primitives, kind, false, block.data, floatsIn, int32(samplesIn), 1.0f);
            produced = rateConverter->convertFloat(floatsIn, floatsOut, block.frames, channels, last);
            encode(*primitives, kind, false, floatsOut, out, produced * channels, 1.0f);
            break;
        }
    }
    if (produced < 0 || produced > estimate || produced > maxFrames) return false;
    block.data = out;
    block.frames = produced;
    block.format.sampleRate = target.sampleRate;
    record(Step::kRate);
    return true;
}

bool AudioConverter::convertSamples(Block& block, void* out) {
    const Kind from = kindOf(block.format);
    const Kind to = kindOf(target);
    const int64 samples = int64(block.frames) * block.format.channelCount;
    // Widening into 32-bit integers is not a listed conversion.
    if (to == Kind::kS32 && !isFloat(from)) return false;
    uint8* dest = out ? static_cast<uint8*>(out) : scratch(sampleBuffer, samples * widthOf(to));
    if (!dest || samples > kNoLimit) return false;
    if (isFloat(from) || isFloat(to)) {
        IntFloatConverter* primitives = getIntFloatConverter();
        if (!primitives) return false;
        if (isFloat(to))
            decode(*primitives, from, false, block.data, reinterpret_cast<float*>(dest), int32(samples), 1.0f);
        else
            encode(*primitives, to, false, static_cast<const float*>(block.data), dest, int32(samples), 1.0f);
    } else {
        const uint8* in = static_cast<const uint8*>(block.data);
        const int32 inWidth = widthOf(from);
        const int32 outWidth = widthOf(to);
        for (int64 i = 0; i < samples; ++i) storeAligned(dest + i * outWidth, to, loadAligned(in + i * inWidth, from));
    }
    block.data = dest;
    block.format.sampleSize = target.sampleSize;
    block.format.sampleFormat = target.sampleFormat;
    block.format.frameSize = int16(widthOf(to) * block.format.channelCount);
    record(Step::kSample);
    return true;
}

bool AudioConverter::convertChannels(Block& block, void* out) {
    const Kind kind = kindOf(block.format);
    const int32 from = block.format.channelCount;
    const int32 to = target.channelCount;
    const int32 width = widthOf(kind);
    if (kind == Kind::kS24 && (to < from ? from % to : to % from) != 0) return false;
    uint8* dest = out ? static_cast<uint8*>(out) : scratch(channelsBuffer, int64(block.frames) * to * width);
    if (!dest) return false;
    const uint8* in = static_cast<const uint8*>(block.data);
    switch (kind) {
        case Kind::kS8: foldChannels<int8>(in, dest, block.frames, from, to); break;
        case Kind::kU8: foldChannels<uint8>(in, dest, block.frames, from, to); break;
        case Kind::kS16: foldChannels<int16>(in, dest, block.frames, from, to); break;
        case Kind::kS32: foldChannels<int32>(in, dest, block.frames, from, to); break;
        case Kind::kF32: foldChannels<float>(in, dest, block.frames, from, to); break;
        default:
            if (to < from)
                averageInt24(in, dest, block.frames, from, to);
            else
                repeatInt24(in, dest, block.frames, from, to);
            break;
    }
    block.data = dest;
    block.format.channelCount = int16(to);
    block.format.frameSize = int16(to * width);
    record(Step::kChannels);
    return true;
}

bool AudioConverter::finishTarget(void* targetBlock, int32 frames) {
    const Kind kind = kindOf(target);
    const bool scaled = gain != 1.0f;
    const bool swapped = isSwapped(target);
    if (!scaled && !swapped) return true;
    // A pointer-array target is one run per channel; any other is one run.
    const int32 runs = target.frameFormat == 2 ? target.channelCount : 1;
    const int64 samples = target.frameFormat == 2 ? frames : int64(frames) * target.channelCount;
    for (int32 r = 0; r < runs; ++r) {
        uint8* data = target.frameFormat == 2 ? static_cast<uint8**>(targetBlock)[r] : static_cast<uint8*>(targetBlock);
        if (scaled) applyGain(data, samples, kind, gain);
        if (swapped) swapSamples(data, samples, widthOf(kind));
    }
    if (scaled) record(Step::kGain);
    if (swapped) record(Step::kSwapOut);
    return true;
}
