// The published faces of audio streams and their accessors, for plug-ins and
// the media database. A stream answers IAudioStream, an accessor
// IAudioStreamAccessor; the slot order of both is fixed. Format codes are
// those of AudioStream. An accessor is used by one thread at a time ([owner]);
// the stream queries are [any-thread].
#pragma once

#include "base/funknown.h"

namespace Orvanta {

class IPath2;
class IAudioStreamAccessor;

class IAudioStream : public FUnknown {
public:
    static constexpr FUID iid{0x0251DA1B, 0x82F743B1, 0x9017504B, 0x587B0623};

    // Null without a path.
    virtual IPath2* getPathInterface() = 0;
    virtual int32 getFrameFormat() = 0;
    virtual int32 getFrameSize() = 0;
    virtual int32 getByteOrder() = 0;
    virtual int32 getChannelCount() = 0;
    virtual float getSampleRate() = 0;
    virtual int64 getFrameCount() = 0;
    virtual int32 getSampleFormat() = 0;
    virtual int32 getSampleSize() = 0;
    virtual float getBitRate() = 0;
    // A new accessor over the stream for reading, high quality; the caller owns it.
    virtual IAudioStreamAccessor* createAccessor() = 0;

protected:
    ~IAudioStream() = default;
};

class IAudioStreamAccessor : public FUnknown {
public:
    static constexpr FUID iid{0x240B1C51, 0xD83E48E9, 0x9E657DB2, 0xC8A5D205};

    // [owner] All of these.
    virtual bool isValid() = 0;
    virtual void adoptStreamFormat() = 0;
    // From another accessor; nothing for any other object.
    virtual void copyFormatFrom(FUnknown* object) = 0;
    // From an audio stream, its byte order only when asked (else 0).
    virtual void copyFormatFromStream(FUnknown* object, bool withByteOrder) = 0;
    // The stream's length at the accessor's rate: an upper bound when the rates differ.
    virtual int64 getFrameCount() = 0;
    virtual float getSampleRate() = 0;
    virtual bool setSampleRate(float rate) = 0;
    virtual int32 getFrameFormat() = 0;
    virtual bool setFrameFormat(int32 format) = 0;
    virtual int16 getFrameSize() = 0;
    virtual bool setFrameSize(int16 bytes) = 0;
    virtual int16 getSampleSize() = 0;
    virtual bool setSampleSize(int16 bits) = 0;
    virtual int32 getSampleFormat() = 0;
    virtual bool setSampleFormat(int32 format) = 0;
    virtual int16 getChannelCount() = 0;
    virtual bool setChannelCount(int16 count) = 0;
    virtual int16 getByteOrder() = 0;
    virtual bool setByteOrder(int16 order) = 0;
    virtual float getGain() = 0;
    virtual bool setGain(float gain) = 0;
    // Frames delivered into buffer, or a negative error.
    virtual int32 read(int32 frames, void* buffer) = 0;
    // Frames the stream received, or a negative error; last flushes the rate conversion.
    virtual int32 write(int32 frames, const void* buffer, bool last) = 0;
    // Positions in frames at the accessor's rate.
    virtual int64 seek(int64 frame) = 0;
    virtual int64 tell() = 0;
    virtual bool needsConversion() = 0;

protected:
    ~IAudioStreamAccessor() = default;
};

}  // namespace Orvanta
