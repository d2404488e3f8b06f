// AudioFormat, the small stored record of a rate, a sample size and a channel
// count; the sample format follows from the size. Stored in binary archives
// (rate as a 4-byte float, then size and channels as 16-bit integers, in the
// archive's byte order) and in attribute lists ("rate", "sampleSize",
// "channels").
#pragma once

#include "base/cmobject.h"

class AudioFormat : public CmObject {
    CM_DECLARE_CLASS(AudioFormat, CmObject)

public:
    AudioFormat() = default;
    AudioFormat(float rate, uint16 sampleSize, uint16 channels) : rate(rate), sampleSize(sampleSize), channels(channels) {}
    AudioFormat(const AudioFormat& other) = default;
    AudioFormat& operator=(const AudioFormat& other) = default;

    // 2 (float) for 32 bits, 1 above 8 bits, 0 otherwise.
    int32 getSampleFormat() const;

    // Both leave the record unchanged when the stored form is cut short.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    float rate = 0.0f;
    uint16 sampleSize = 0;
    uint16 channels = 0;
};
