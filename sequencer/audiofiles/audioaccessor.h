// AudioAccessor reads and writes a stream's frames in a format its user
// chooses (rate, sample size and format, byte order, channels, frame layout,
// gain), converting on the fly through an AudioConverter and pooled scratch
// buffers. Its position is kept in frames of the stream; seek and tell speak
// in frames at the accessor's rate. Without a format difference frames go
// straight between the caller's buffer and the access stream.
//
// An accessor is used by one thread at a time ([owner]); accessors on
// different threads share only the buffer pool, which locks itself.
#pragma once

#include "audiofiles/audiostream.h"

class AudioConverter;

class AudioAccessor : public CmObject, public Orvanta::IAudioStreamAccessor {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(AudioAccessor, CmObject)

public:
    // Opens the stream's access for mode; without a valid stream, or with a
    // write mode over a read-only one, the accessor stays without access.
    AudioAccessor(AudioStream* stream, int32 mode, bool highQuality);
    // Over an access stream opened elsewhere; owns it when asked.
    AudioAccessor(AudioAccessStream* access, bool highQuality, bool owns);
    AudioAccessor(const AudioAccessor&) = delete;
    AudioAccessor& operator=(const AudioAccessor&) = delete;
    ~AudioAccessor() override;

    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override { return CmObject::addRef(); }
    int32 release() override { return CmObject::release(); }

    bool isValid() override { return accessStream != nullptr; }
    void adoptStreamFormat() override;
    void copyFormatFrom(Orvanta::FUnknown* object) override;
    void copyFormatFromStream(Orvanta::FUnknown* object, bool withByteOrder) override;
    int64 getFrameCount() override;
    float getSampleRate() override { return sampleRate; }
    bool setSampleRate(float rate) override;
    int32 getFrameFormat() override { return frameFormat; }
    bool setFrameFormat(int32 format) override;
    int16 getFrameSize() override { return frameSize; }
    bool setFrameSize(int16 bytes) override;
    int16 getSampleSize() override { return sampleSize; }
    bool setSampleSize(int16 bits) override;
    int32 getSampleFormat() override { return sampleFormat; }
    bool setSampleFormat(int32 format) override;
    int16 getChannelCount() override { return channelCount; }
    bool setChannelCount(int16 count) override;
    int16 getByteOrder() override { return byteOrder; }
    bool setByteOrder(int16 order) override;
    float getGain() override { return gain; }
    bool setGain(float value) override;
    using CmObject::read;
    using CmObject::write;
    int32 read(int32 frames, void* buffer) override;
    int32 write(int32 frames, const void* buffer, bool last) override;
    int64 seek(int64 frame) override;
    int64 tell() override;
    bool needsConversion() override;

    void copyFormat(const AudioAccessor& other);
    void copyStreamFormat(AudioStream* source, bool withByteOrder);

    AudioStream* getStream() const { return stream; }
    // The stream position, in the stream's frames.
    int64 getStreamPosition() const { return position; }

    // The shared scratch pool is made by the initialiser "AudioAccessor" (or
    // on first use) and emptied by the terminator of that name.
    static bool initializePool();
    static bool terminatePool();

private:
    enum class Reconcile { kFrameSize, kSampleSize };
    void reconcile(Reconcile mode);
    void attach(AudioAccessStream* access);
    bool ratesDiffer() const;
    // Stream frames per accessor frame, in single precision.
    float rateRatio() const;
    AudioConverter& takeConverter();
    bool seekAccess();
    int32 streamFramesToRead(int32 frames);
    int32 writeSilence(int32 frames);

    AudioStream* stream = nullptr;
    AudioConverter* converter = nullptr;
    AudioAccessStream* accessStream = nullptr;
    int64 position = 0;
    bool ownsAccessStream = true;
    bool highQuality;
    float sampleRate = 44100.0f;
    int16 sampleSize = 1;
    int16 frameSize = 1;
    int32 sampleFormat = AudioFormatCode::kSignedInt;
    int32 frameFormat = AudioFormatCode::kInterleaved;
    int16 channelCount = 1;
    int16 byteOrder = AudioFormatCode::kLittleEndian;
    float gain = 1.0f;
};
