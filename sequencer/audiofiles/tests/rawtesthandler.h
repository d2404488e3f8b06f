// A tiny raw format for the tests of audio files and their access streams:
// "RAWT", channels (16 bits), sample size (16 bits), frame count (32 bits),
// all little-endian, then the frames. Registered once under the extension
// "rawt" (readable and writable) and "rawr" (readable only).
#pragma once

#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/audiofilehandler.h"
#include "files/ffiletype.h"
#include "storage/fstream.h"

#include <cstring>
#include <string>

class RawTestHandler : public AudioFileHandler {
public:
    static constexpr int64 kHeaderBytes = 12;
    static inline bool failRewrite = false;
    static inline bool failWrite = false;
    static inline int32 rewrites = 0;
    static inline float rateChangedFrom = 0, rateChangedTo = 0, rateStoredAtChange = 0;

    explicit RawTestHandler(AudioFile* owner) : AudioFileHandler(owner) {}

    bool parseHeader(FStream& stream) override {
        uint8 header[kHeaderBytes];
        if (stream.readRaw(header, kHeaderBytes) != kHeaderBytes || std::memcmp(header, "RAWT", 4) != 0) return false;
        owner->reset();
        owner->setChannelCount(header[4] | header[5] << 8);
        owner->setSampleSize(header[6] | header[7] << 8);
        const int64 claimed = int64(header[8] | header[9] << 8 | header[10] << 16 | uint32(header[11]) << 24);
        int64 frameSize = 0;
        owner->getAttributesAsParsed().getInt(AudioAttributeKey::kFrameSize, frameSize);
        const int64 held = frameSize > 0 ? (stream.seek(0, FStream::kSeekEnd) - kHeaderBytes) / frameSize : 0;
        owner->setFrameCount(claimed);
        if (claimed > held) {
            // A header that promises more than the file holds is corrected.
            owner->setFrameCount(held);
            owner->setFileFlags(AudioFile::kChanged, true);
        }
        return true;
    }
    bool canWrite() override { return true; }
    bool writeHeader(FStream& stream) override { return !failWrite && putHeader(stream); }
    bool rewriteHeader(FStream& stream) override {
        rewrites++;
        return !failRewrite && putHeader(stream);
    }
    int64 getDataOffset() override { return kHeaderBytes; }
    void onSampleRateChanged(float oldRate, float newRate) override {
        rateChangedFrom = oldRate;
        rateChangedTo = newRate;
        rateStoredAtChange = owner->getSampleRate();
    }

    static AudioFileHandler* create(AudioFile* file) { return new RawTestHandler(file); }

    // A file's bytes: the header for channels, bits and claimed frames, then
    // dataBytes bytes of data.
    static std::string fileImage(int channels, int bits, uint32 claimed, size_t dataBytes, char data = '\x11') {
        std::string bytes = "RAWT";
        for (uint32 v : {uint32(channels), uint32(bits)}) bytes += {char(v), char(v >> 8)};
        for (int shift = 0; shift < 32; shift += 8) bytes += char(claimed >> shift);
        bytes.append(dataBytes, data);
        return bytes;
    }

    static void registerOnce() {
        static FFileType writable("Raw Test File", "RAWT", "rawt", "rawt", nullptr, nullptr);
        static FFileType readOnly("Raw Test File (read only)", "RAWR", "rawr", "rawr", nullptr, nullptr);
        static const bool registered =
            AudioFileHandler::registerHandler(&writable, &create, nullptr, AMetaHandler::kReadable | AMetaHandler::kWritable) &&
            AudioFileHandler::registerHandler(&readOnly, &create, nullptr, AMetaHandler::kReadable);
        (void)registered;
    }

private:
    bool putHeader(FStream& stream) {
        const int64 back = stream.tell();
        auto& list = owner->getAttributesAsParsed();
        int64 channels = 0, bits = 0;
        list.getInt(AudioAttributeKey::kChannels, channels);
        list.getInt(AudioAttributeKey::kSampleSize, bits);
        const int64 frames = owner->getFrameCount();
        const uint8 header[kHeaderBytes] = {'R', 'A', 'W', 'T', uint8(channels), uint8(channels >> 8), uint8(bits),
                                            uint8(bits >> 8), uint8(frames), uint8(frames >> 8), uint8(frames >> 16),
                                            uint8(frames >> 24)};
        if (stream.seek(0, FStream::kSeekSet) != 0 || stream.writeRaw(header, kHeaderBytes) != kHeaderBytes) return false;
        stream.seek(back > kHeaderBytes ? back : kHeaderBytes, FStream::kSeekSet);
        return true;
    }
};
