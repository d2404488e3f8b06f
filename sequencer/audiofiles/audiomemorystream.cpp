// AudioMemoryStream: frames behind a leading word in a byte buffer, and both
// persistent forms, checked against the data they carry.
#include "audiofiles/audiomemorystream.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cstring>
#include <limits>

CM_DEFINE_CLASS(AudioMemoryStream)

namespace {

constexpr uint32 kLeadingWord = 4;
constexpr int64 kMaxBytes = std::numeric_limits<uint32>::max();

constexpr const char* kDataKey = "Data";
constexpr const char* kFrameCountKey = "FrameCount";
constexpr const char* kSampleSizeKey = "Sample Size";
constexpr const char* kChannelsKey = "Channels";
constexpr const char* kFormatKey = "Format";
constexpr const char* kRateKey = "Rate";

}  // namespace

AudioMemoryStream::AudioMemoryStream(const AudioMemoryStream& other)
    : AudioStream(other),
      AudioAccessStream(this),
      data(other.data),
      frameCount(other.frameCount),
      position(other.position),
      sampleRate(other.sampleRate),
      sampleSize(other.sampleSize),
      sampleFormat(other.sampleFormat),
      channelCount(other.channelCount) {}

uint8 AudioMemoryStream::silence() const {
    return sampleFormat == AudioFormatCode::kUnsigned8 && sampleSize == 8 ? 0x80 : 0;
}

int64 AudioMemoryStream::heldFrames() {
    const int64 frameSize = getFrameSize();
    const int64 bytes = int64(data.getBuffer().getSize()) - kLeadingWord;
    if (frameSize < 1 || bytes < 0) return 0;
    return std::min(frameCount, bytes / frameSize);
}

int32 AudioMemoryStream::read(int32 frames, void* buffer) {
    const int64 frameSize = getFrameSize();
    if (frames < 1 || !buffer || frameSize < 1) return frames < 1 ? 0 : kAudioStreamError;
    auto* out = static_cast<uint8*>(buffer);
    const int64 first = position, end = position + frames;
    const int64 from = std::clamp<int64>(first, 0, heldFrames());
    const int64 to = std::clamp<int64>(end, 0, heldFrames());
    const int64 before = std::clamp<int64>(-first, 0, frames);
    std::memset(out, silence(), size_t(before * frameSize));
    if (to > from) {
        std::memcpy(out + before * frameSize, data.getBuffer().getData() + kLeadingWord + from * frameSize,
                    size_t((to - from) * frameSize));
    }
    const int64 copied = before + std::max<int64>(0, to - from);
    std::memset(out + copied * frameSize, silence(), size_t((frames - copied) * frameSize));
    position = end;
    return frames;
}

int32 AudioMemoryStream::write(int32 frames, const void* buffer) {
    const int64 frameSize = getFrameSize();
    if (position < 0) return 0;
    if (frames < 1 || !buffer || frameSize < 1) return frames < 1 ? 0 : kAudioStreamError;
    const int64 end = position + frames;
    if (end > (kMaxBytes - kLeadingWord) / frameSize || !data.getBuffer().grow(uint32(end * frameSize + kLeadingWord)))
        return kAudioStreamError;
    uint8* bytes = data.getBuffer().getData();
    std::memcpy(bytes + kLeadingWord + position * frameSize, buffer, size_t(frames * frameSize));
    std::memset(bytes, 0, kLeadingWord);
    frameCount = std::max(frameCount, end);
    position = end;
    return frames;
}

bool AudioMemoryStream::setFrameCount(int64 frames) {
    const int64 frameSize = std::max(getFrameSize(), 1);
    if (frames < 0 || frames > (kMaxBytes - kLeadingWord) / frameSize) return false;
    if (!data.getBuffer().grow(uint32(frames * frameSize + kLeadingWord))) return false;
    frameCount = frames;
    return true;
}

bool AudioMemoryStream::adopt(const Format& format) {
    const int64 frameSize = int64(format.sampleSize / 8) * format.channels;
    if (frameSize < 1) return false;
    const int64 held = std::max<int64>(0, int64(data.getBuffer().getSize()) - kLeadingWord) / frameSize;
    frameCount = std::clamp<int64>(format.frames, 0, held);
    sampleRate = format.rate;
    sampleSize = format.sampleSize;
    channelCount = format.channels;
    sampleFormat = format.sampleFormat;
    return true;
}

bool AudioMemoryStream::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    const Orvanta::Buffer& bytes = data.getBuffer();
    attributes->setBinary(kDataKey, bytes.getData(), bytes.getSize(), false);
    attributes->setInt(kFrameCountKey, frameCount);
    attributes->setInt(kSampleSizeKey, sampleSize);
    attributes->setInt(kChannelsKey, channelCount);
    attributes->setInt(kFormatKey, sampleFormat);
    attributes->setFloat(kRateKey, sampleRate);
    return true;
}

bool AudioMemoryStream::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    const uint32 size = attributes->binarySize(kDataKey);
    const void* bytes = attributes->binaryData(kDataKey);
    if (size == 0 || !bytes) return false;
    Format format{frameCount, sampleRate, sampleSize, channelCount, sampleFormat};
    attributes->getFloat(kRateKey, format.rate);
    attributes->getInt(kFrameCountKey, format.frames);
    attributes->getInt16(kSampleSizeKey, format.sampleSize);
    attributes->getInt16(kChannelsKey, format.channels);
    attributes->getInt32(kFormatKey, format.sampleFormat);
    if (int64(format.sampleSize / 8) * format.channels < 1) return false;
    if (!data.getBuffer().grow(size)) return false;
    std::memcpy(data.getBuffer().getData(), bytes, size);
    return adopt(format);
}

bool AudioMemoryStream::write(FArchive* archive) const {
    if (!archive || !data.write(archive)) return false;
    FStream* out = archive->getStream();
    out->writeInt64(frameCount);
    out->writeFloat(sampleRate);
    out->writeInt16(sampleSize);
    out->writeInt16(channelCount);
    out->writeInt32(sampleFormat);
    out->writeInt32(0);
    return archive->getResult() == FArchive::kResultGood;
}

bool AudioMemoryStream::read(FArchive* archive) {
    if (!archive) return false;
    CmBuffer restored;
    if (!restored.read(archive)) return false;
    FStream* in = archive->getStream();
    Format format{};
    int32 reserved = 0;
    const bool complete = in->readInt64(format.frames) && in->readFloat(format.rate) &&
                          in->readInt16(format.sampleSize) && in->readInt16(format.channels) &&
                          in->readInt32(format.sampleFormat) && in->readInt32(reserved);
    if (!complete || int64(format.sampleSize / 8) * format.channels < 1) return false;
    data.getBuffer().take(restored.getBuffer());
    return adopt(format) && archive->getResult() == FArchive::kResultGood;
}

bool AudioMemoryStream::isEqual(const CmObject* other) const {
    return other && other->isTypeOf(kClassName) && data.isEqual(&static_cast<const AudioMemoryStream*>(other)->data);
}
