// AudioFormat: its two stored forms.
#include "audiofiles/audioformat.h"

#include "audiofiles/audiostream.h"
#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS(AudioFormat)

namespace {
constexpr const char* kRateKey = "rate";
constexpr const char* kSampleSizeKey = "sampleSize";
constexpr const char* kChannelsKey = "channels";
}  // namespace

int32 AudioFormat::getSampleFormat() const {
    if (sampleSize == 32) return AudioFormatCode::kFloat;
    return sampleSize > 8 ? AudioFormatCode::kSignedInt : AudioFormatCode::kUnsigned8;
}

bool AudioFormat::read(FArchive* archive) {
    if (!archive || !archive->getStream()) return false;
    FStream* stream = archive->getStream();
    float storedRate = 0.0f;
    uint16 storedSize = 0;
    uint16 storedChannels = 0;
    if (!stream->readFloat(storedRate) || !stream->readUInt16(storedSize) || !stream->readUInt16(storedChannels))
        return false;
    rate = storedRate;
    sampleSize = storedSize;
    channels = storedChannels;
    return archive->getResult() == FArchive::kResultGood;
}

bool AudioFormat::write(FArchive* archive) const {
    if (!archive || !archive->getStream()) return false;
    FStream* stream = archive->getStream();
    return stream->writeFloat(rate) && stream->writeUInt16(sampleSize) && stream->writeUInt16(channels) &&
           archive->getResult() == FArchive::kResultGood;
}

bool AudioFormat::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    return attributes->setFloat(kRateKey, rate) && attributes->setInt(kSampleSizeKey, sampleSize) &&
           attributes->setInt(kChannelsKey, channels);
}

bool AudioFormat::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    float storedRate = 0.0f;
    uint16 storedSize = 0;
    uint16 storedChannels = 0;
    if (!attributes->getFloat(kRateKey, storedRate) || !attributes->getInt16(kSampleSizeKey, storedSize) ||
        !attributes->getInt16(kChannelsKey, storedChannels))
        return false;
    rate = storedRate;
    sampleSize = storedSize;
    channels = storedChannels;
    return true;
}
