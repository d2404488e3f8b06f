// A stream over bytes in memory for accessor tests and benchmarks: any
// format, an optional stated length beyond its bytes, a read-only switch, and
// a record of what its access stream was handed.
#pragma once

#include "audiofiles/audiostream.h"

#include <algorithm>
#include <cstring>
#include <vector>

class MemoryAudioStream : public AudioStream {
public:
    struct Format {
        float rate = 44100.0f;
        int32 channels = 2;
        int32 sampleSize = 16;
        int32 sampleFormat = AudioFormatCode::kSignedInt;
        int32 byteOrder = AudioFormatCode::kLittleEndian;
        int32 frameSize = 4;
    };

    explicit MemoryAudioStream(const Format& format, int64 frames = 0) : format(format), statedFrames(-1) {
        bytes.resize(size_t(frames * format.frameSize));
    }

    // What the access streams saw.
    struct Record {
        int32 opens = 0;
        int32 writes = 0;
        const void* lastReadBuffer = nullptr;
        const void* lastWriteBuffer = nullptr;
    };

    class Access : public AudioAccessStream {
    public:
        explicit Access(MemoryAudioStream* owner) : AudioAccessStream(owner), owner(owner) {}
        int32 read(int32 frames, void* buffer) override {
            owner->record.lastReadBuffer = buffer;
            const int64 available = std::max<int64>(0, owner->storedFrames() - position);
            const int32 count = int32(std::min<int64>(frames, available));
            if (count > 0) std::memcpy(buffer, owner->bytes.data() + position * owner->format.frameSize, size_t(count) * owner->format.frameSize);
            position += count;
            return count;
        }
        int32 write(int32 frames, const void* buffer) override {
            ++owner->record.writes;
            owner->record.lastWriteBuffer = buffer;
            if (!buffer) return kAudioStreamError;
            const size_t end = size_t((position + frames) * owner->format.frameSize);
            if (owner->bytes.size() < end) owner->bytes.resize(end);
            std::memcpy(owner->bytes.data() + position * owner->format.frameSize, buffer, size_t(frames) * owner->format.frameSize);
            position += frames;
            return frames;
        }
        int64 seek(int64 frame) override { return position = frame; }
        int64 tell() override { return position; }

    private:
        MemoryAudioStream* owner;
        int64 position = 0;
    };

    AudioAccessStream* newAccessStream(int32 mode) override { return openAccessStream(mode); }
    AudioAccessStream* openAccessStream(int32) override {
        ++record.opens;
        return new Access(this);
    }

    int32 getFrameSize() override { return format.frameSize; }
    int32 getByteOrder() override { return format.byteOrder; }
    int32 getChannelCount() override { return format.channels; }
    float getSampleRate() override { return format.rate; }
    int64 getFrameCount() override { return statedFrames >= 0 ? statedFrames : storedFrames(); }
    int32 getSampleFormat() override { return format.sampleFormat; }
    int32 getSampleSize() override { return format.sampleSize; }

    int64 storedFrames() const { return int64(bytes.size()) / format.frameSize; }
    void setStatedFrames(int64 frames) { statedFrames = frames; }
    void setReadOnly(bool state) { setFlags(kReadOnly, state); }

    Format format;
    std::vector<uint8> bytes;
    Record record;

private:
    int64 statedFrames;
};
