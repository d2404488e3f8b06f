// AudioAccessor: format reconciliation, positions in stream frames, and the
// converting read and write over pooled scratch buffers.
#include "audiofiles/audioaccessor.h"

#include "audiofiles/alsamplerateconverter.h"
#include "audiofiles/audiobufferpool.h"
#include "audiofiles/audioconverter.h"
#include "services/finitializer.h"
#include "services/fterminator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

FInitializer poolInitializer(&AudioAccessor::initializePool, "AudioAccessor", nullptr);
FTerminator poolTerminator(&AudioAccessor::terminatePool, "AudioAccessor");

int64 truncToInt64(double value) {
    if (!(value == value)) return 0;
    constexpr double limit = 9.2233720368547748e18;
    if (value >= limit) return std::numeric_limits<int64>::max();
    if (value <= -limit) return std::numeric_limits<int64>::min();
    return int64(std::trunc(value));
}

// A pooled block of bytes that goes back to the pool when the call ends.
class ScratchBlock {
public:
    explicit ScratchBlock(int64 bytes) {
        if (bytes > 0 && bytes <= int64(std::numeric_limits<uint32>::max()))
            AudioBufferPool::getShared().acquire(buffer, uint32(bytes));
        usable = bytes > 0 && buffer.getCapacity() >= uint64(bytes);
    }
    ScratchBlock(const ScratchBlock&) = delete;
    ScratchBlock& operator=(const ScratchBlock&) = delete;
    ~ScratchBlock() {
        if (buffer.getData()) AudioBufferPool::getShared().release(buffer);
    }
    uint8* data() const { return usable ? buffer.getData() : nullptr; }

private:
    AudioBuffer buffer;
    bool usable = false;
};

}  // namespace

bool AudioAccessor::initializePool() {
    AudioBufferPool::getShared();
    return true;
}

bool AudioAccessor::terminatePool() {
    AudioBufferPool::getShared().trimTo(0);
    return true;
}

AudioAccessor::AudioAccessor(AudioStream* source, int32 mode, bool highQuality) : highQuality(highQuality) {
    if (!source || !source->isValid()) return;
    if ((mode & AudioOpenMode::kWrite) && source->isReadOnly()) return;
    attach(source->openAccessStream(mode));
}

AudioAccessor::AudioAccessor(AudioAccessStream* access, bool highQuality, bool owns)
    : ownsAccessStream(owns), highQuality(highQuality) {
    attach(access);
}

void AudioAccessor::attach(AudioAccessStream* access) {
    if (!access) return;
    accessStream = access;
    stream = access->getStream();
    if (stream) stream->addRef();
    adoptStreamFormat();
}

AudioAccessor::~AudioAccessor() {
    if (ownsAccessStream && accessStream) {
        accessStream->close();
        AudioAccessStream::release(accessStream);
    }
    if (stream) stream->release();
    if (converter) converter->release();
}

tresult AudioAccessor::queryInterface(const Orvanta::TUID id, void** obj) {
    if (Orvanta::IAudioStreamAccessor::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IAudioStreamAccessor*>(this);
        return kResultOk;
    }
    return CmObject::queryInterface(id, obj);
}

// ---- format ----------------------------------------------------------------------

void AudioAccessor::adoptStreamFormat() {
    copyStreamFormat(stream, false);
    gain = 1.0f;
}

void AudioAccessor::copyStreamFormat(AudioStream* source, bool withByteOrder) {
    if (!source) return;
    sampleRate = source->getSampleRate();
    frameSize = int16(source->getFrameSize());
    sampleSize = int16(source->getSampleSize());
    sampleFormat = source->getSampleFormat();
    frameFormat = source->getFrameFormat();
    channelCount = int16(source->getChannelCount());
    byteOrder = withByteOrder ? int16(source->getByteOrder()) : AudioFormatCode::kLittleEndian;
}

void AudioAccessor::copyFormat(const AudioAccessor& other) {
    sampleRate = other.sampleRate;
    frameSize = other.frameSize;
    sampleSize = other.sampleSize;
    sampleFormat = other.sampleFormat;
    frameFormat = other.frameFormat;
    channelCount = other.channelCount;
    byteOrder = other.byteOrder;
}

void AudioAccessor::copyFormatFrom(Orvanta::FUnknown* object) {
    if (CmObject* other = cmObjectCast(object, kClassName)) copyFormat(*static_cast<AudioAccessor*>(other));
}

void AudioAccessor::copyFormatFromStream(Orvanta::FUnknown* object, bool withByteOrder) {
    if (CmObject* other = cmObjectCast(object, AudioStream::kClassName))
        copyStreamFormat(static_cast<AudioStream*>(other), withByteOrder);
}

bool AudioAccessor::setSampleRate(float rate) {
    sampleRate = rate;
    return true;
}

bool AudioAccessor::setFrameFormat(int32 format) {
    frameFormat = format;
    return true;
}

bool AudioAccessor::setFrameSize(int16 bytes) {
    frameSize = bytes;
    reconcile(Reconcile::kSampleSize);
    return true;
}

bool AudioAccessor::setSampleSize(int16 bits) {
    sampleSize = bits;
    reconcile(Reconcile::kFrameSize);
    return true;
}

bool AudioAccessor::setSampleFormat(int32 format) {
    sampleFormat = format;
    return true;
}

bool AudioAccessor::setChannelCount(int16 count) {
    channelCount = count;
    reconcile(Reconcile::kFrameSize);
    return true;
}

bool AudioAccessor::setByteOrder(int16 order) {
    byteOrder = order;
    return true;
}

bool AudioAccessor::setGain(float value) {
    gain = value;
    return true;
}

// A 24-bit sample may sit in a 4-byte slot; anything else that does not fit
// its frame is mended on the side the caller did not set.
void AudioAccessor::reconcile(Reconcile mode) {
    if (channelCount < 1) return;
    const int32 bytesPerSample = sampleSize / 8;
    const bool consistent = frameSize >= bytesPerSample * channelCount &&
                            (sampleSize >= (frameSize / channelCount) * 8 || sampleSize == 24);
    if (consistent) return;
    const int32 mended = mode == Reconcile::kFrameSize ? bytesPerSample * channelCount : frameSize * 8 / channelCount;
    if (mended > std::numeric_limits<int16>::max()) return;
    (mode == Reconcile::kFrameSize ? frameSize : sampleSize) = int16(mended);
}

bool AudioAccessor::needsConversion() {
    if (!stream) return false;
    return stream->getSampleRate() != sampleRate || stream->getSampleSize() != sampleSize ||
           stream->getFrameSize() != frameSize || stream->getSampleFormat() != sampleFormat ||
           stream->getFrameFormat() != frameFormat || stream->getChannelCount() != channelCount ||
           stream->getByteOrder() != byteOrder || gain != 1.0f;
}

// ---- positions ---------------------------------------------------------------------

bool AudioAccessor::ratesDiffer() const { return stream && stream->getSampleRate() != sampleRate; }

float AudioAccessor::rateRatio() const { return stream->getSampleRate() / sampleRate; }

int64 AudioAccessor::getFrameCount() {
    if (!stream) return 0;
    const int64 frames = stream->getFrameCount();
    if (!ratesDiffer()) return frames;
    return ALSampleRateConverter::estimateOutputFrameCount(frames, stream->getSampleRate(), sampleRate,
                                                           highQuality ? 1 : 0);
}

int64 AudioAccessor::seek(int64 frame) {
    if (!ratesDiffer()) return position = frame;
    const float ratio = rateRatio();
    if (!(ratio > 0.0f) || std::isinf(ratio)) return kAudioStreamError;
    position = truncToInt64(double(frame) * ratio);
    return truncToInt64(double(position) / ratio);
}

int64 AudioAccessor::tell() {
    if (!ratesDiffer()) return position;
    const float ratio = rateRatio();
    if (!(ratio > 0.0f) || std::isinf(ratio)) return kAudioStreamError;
    return truncToInt64(double(position) / ratio);
}

bool AudioAccessor::seekAccess() { return accessStream && accessStream->seek(position) == position; }

// ---- frames ----------------------------------------------------------------------

AudioConverter& AudioAccessor::takeConverter() {
    if (!converter) converter = new AudioConverter(highQuality);
    return *converter;
}

int32 AudioAccessor::read(int32 frames, void* buffer) {
    if (!seekAccess() || frames < 0) return kAudioStreamError;
    if (!needsConversion()) {
        if (!buffer) return kAudioStreamError;
        const int32 got = accessStream->read(frames, buffer);
        if (got > 0) position += got;
        return got;
    }
    AudioConverter& conversion = takeConverter();
    conversion.setSourceFromStream(stream);
    conversion.setTargetFromAccessor(this);
    conversion.gain = gain;
    const bool rates = ratesDiffer();
    const int32 streamFrames = rates ? streamFramesToRead(frames) : frames;
    if (streamFrames < 1) return 0;
    ScratchBlock scratch(int64(streamFrames) * stream->getFrameSize());
    if (!scratch.data() || !buffer) return kAudioStreamError;
    const int32 got = accessStream->read(streamFrames, scratch.data());
    if (got < 0) return got;
    const bool last = rates && accessStream->tell() >= stream->getFrameCount();
    int32 produced = got;
    if (!conversion.convert(buffer, scratch.data(), produced, last, frames)) return kAudioStreamError;
    position += got;
    return produced;
}

// Enough stream frames that the rate converter cannot overrun the request:
// one frame of slack for a block that lands between two output frames, and
// near the end either the whole rest (when its flushed tail fits too) or a
// stop short of the tail, which the next call then flushes.
int32 AudioAccessor::streamFramesToRead(int32 frames) {
    const double streamRate = stream->getSampleRate();
    const int32 quality = highQuality ? 1 : 0;
    int32 streamFrames = ALSampleRateConverter::scaleFrameCount(frames - 1, streamRate, sampleRate);
    const int64 remaining = stream->getFrameCount() - position;
    // The converter's headroom, in stream frames.
    const int64 tail =
        int64(std::ceil(double(ALSampleRateConverter::estimateOutputFrames(0, streamRate, sampleRate, quality)) *
                        streamRate / sampleRate)) + 2;
    if (remaining < 0 || remaining > int64(streamFrames) + tail) return streamFrames;
    if (ALSampleRateConverter::estimateOutputFrames(int32(remaining), streamRate, sampleRate, quality) <= frames)
        return int32(remaining);
    return int32(std::clamp<int64>(remaining - tail, 0, streamFrames));
}

int32 AudioAccessor::write(int32 frames, const void* buffer, bool last) {
    if (!seekAccess() || frames < 0) return kAudioStreamError;
    const bool rates = ratesDiffer();
    // File access streams write the bytes they are given: a null buffer
    // becomes silence, unless it would have to pass the rate converter.
    if (!buffer && (!rates || !needsConversion())) return writeSilence(frames);
    if (!needsConversion()) {
        const int32 written = accessStream->write(frames, buffer);
        if (written > 0) position += written;
        return written;
    }
    if (!buffer && !last) return kAudioStreamNullWriteRefused;
    AudioConverter& conversion = takeConverter();
    const int32 streamFrames =
        rates ? ALSampleRateConverter::estimateOutputFrames(frames, sampleRate, stream->getSampleRate(),
                                                            highQuality ? 1 : 0)
              : frames;
    conversion.setSourceFromAccessor(this);
    conversion.setTargetFromStream(stream);
    conversion.gain = gain;
    ScratchBlock scratch(std::max<int64>(1, int64(streamFrames) * stream->getFrameSize()));
    int32 produced = frames;
    if (!scratch.data() || !conversion.convert(scratch.data(), buffer, produced, last, streamFrames))
        return kAudioStreamError;
    const int32 written = produced > 0 ? accessStream->write(produced, scratch.data()) : 0;
    if (written > 0) position += written;
    return written;
}

int32 AudioAccessor::writeSilence(int32 frames) {
    if (frames == 0) return 0;
    const int64 bytes = int64(frames) * stream->getFrameSize();
    ScratchBlock scratch(bytes);
    if (!scratch.data()) return kAudioStreamError;
    const bool offsetBinary = stream->getSampleFormat() == AudioFormatCode::kUnsigned8 && stream->getSampleSize() == 8;
    std::memset(scratch.data(), offsetBinary ? 0x80 : 0, size_t(bytes));
    const int32 written = accessStream->write(frames, scratch.data());
    if (written > 0) position += written;
    return written;
}
