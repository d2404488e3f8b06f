// SD2Decoder: opens one Sound Designer II file for the host. The format
// comes from the file's resource fork and is published on the file's
// attribute set; the frames are the raw content of the data fork,
// interleaved and big-endian, handed out unchanged.
#pragma once

#include "audiofiles/iaudiodecoder.h"
#include "sd2format.h"

#include <atomic>

namespace Orvanta {
class IHostClasses;
}

class SD2Decoder final : public IAudioDecoder {
public:
    // hostClasses may be null; the decoder holds its own reference.
    explicit SD2Decoder(Orvanta::IHostClasses* hostClasses);
    SD2Decoder(const SD2Decoder&) = delete;
    SD2Decoder& operator=(const SD2Decoder&) = delete;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override;
    int32 release() override;

    tresult open(Orvanta::IBStream* stream, OvMedia::IAttributes* attributes) override;
    int32 queryInteger() override { return 1; }
    int32 read(void* buffer, int32 frames) override;
    int64 seek(int64 frame) override;
    tresult close() override;

private:
    ~SD2Decoder();

    // The path of the file the "FilePath" attribute names; empty on failure.
    static std::string filePath(OvMedia::IAttributes* attributes);
    // Publishes the format found; false when the rate or the channel count is missing.
    bool publish(const SD2Format& format, Orvanta::IBStream* stream, OvMedia::IAttributes* attributes);
    int64 frameBytes() const { return int64(channelCount) * sampleSize; }

    std::atomic<int32> references{1};
    Orvanta::IHostClasses* hostClasses;
    Orvanta::IBStream* stream = nullptr;
    int32 channelCount = 0;
    float sampleRate = 0;
    int32 sampleSize = 0;
};
