// AudioMemoryStream, a stream whose frames live in a byte buffer: renders of
// audio clips are written into one with the format of the stream rendered.
// It is its own access part (opening hands out the stream itself) and reads
// silence outside its frames. Persistent under "AudioMemoryStream". One
// thread at a time ([owner]).
#pragma once

#include "audiofiles/audiostream.h"
#include "base/cmbuffer.h"

class AudioMemoryStream : public AudioStream, public AudioAccessStream {
    CM_DECLARE_CLASS(AudioMemoryStream, AudioStream)

public:
    AudioMemoryStream() : AudioAccessStream(this) {}
    // The buffer and every field.
    AudioMemoryStream(const AudioMemoryStream& other);
    AudioMemoryStream& operator=(const AudioMemoryStream&) = delete;

    using AudioStream::read;
    using AudioStream::release;
    using AudioStream::write;

    // ---- AudioStream ----
    AudioAccessStream* newAccessStream(int32) override { return nullptr; }
    // Itself, in every mode.
    AudioAccessStream* openAccessStream(int32) override { return this; }
    int32 getFrameFormat() override { return AudioFormatCode::kInterleaved; }
    int32 getFrameSize() override { return sampleSize / 8 * channelCount; }
    int32 getByteOrder() override { return AudioFormatCode::kLittleEndian; }
    int32 getChannelCount() override { return channelCount; }
    float getSampleRate() override { return sampleRate; }
    int64 getFrameCount() override { return frameCount; }
    int32 getSampleFormat() override { return sampleFormat; }
    int32 getSampleSize() override { return sampleSize; }

    // ---- access part ----
    // Always n frames, silence outside the stream's frames.
    int32 read(int32 frames, void* buffer) override;
    // Nothing (0) at a negative position.
    int32 write(int32 frames, const void* buffer) override;
    int64 seek(int64 frame) override { return position = frame; }
    int64 tell() override { return position; }
    void releaseAccessStream() override {}

    // The buffer holds at least the frames; false beyond 4 GiB.
    bool setFrameCount(int64 frames);
    bool setChannelCount(int16 channels) { return channelCount = channels, true; }
    bool setSampleRate(float rate) { return sampleRate = rate, true; }
    bool setSampleSize(int16 bits) { return sampleSize = bits, true; }
    bool setSampleFormat(int32 format) { return sampleFormat = format, true; }

    // "Data" (the whole buffer, referred to), "FrameCount", "Sample Size",
    // "Channels", "Format", "Rate".
    bool storeAttributes(FAttributes* attributes) const override;
    // Refuses a list without data, or whose format gives no frame size; a
    // frame count beyond the data is cut to what it holds.
    bool restoreAttributes(FAttributes* attributes) override;
    // The buffer's archive form, frame count, rate, sample size, channels,
    // sample format and a reserved 0; reading checks as restoreAttributes.
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;
    // Another memory stream with the same buffer bytes.
    bool isEqual(const CmObject* other) const override;

    const CmBuffer& getData() const { return data; }

private:
    struct Format {
        int64 frames;
        float rate;
        int16 sampleSize;
        int16 channels;
        int32 sampleFormat;
    };
    // Takes the format when it gives a frame size, cutting the frame count to the data.
    bool adopt(const Format& format);
    uint8 silence() const;
    // The frames the buffer really holds.
    int64 heldFrames();

    CmBuffer data;
    int64 frameCount = 0;
    int64 position = 0;
    float sampleRate = 44100.0f;
    int16 sampleSize = 16;
    int32 sampleFormat = AudioFormatCode::kSignedInt;
    int16 channelCount = 1;
};
