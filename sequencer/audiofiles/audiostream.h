// AudioStream is every source of audio frames: files, memory streams,
// processing streams, clusters and players derive from it. It describes its
// frames (format codes below) and hands out AudioAccessStreams, which read
// and write frames in the stream's own format, one per opening. Plug-ins see
// it as Orvanta::IAudioStream. Streams carry no lock: the format queries are
// [any-thread] once the stream is set up; access streams belong to one thread.
#pragma once

#include "audiofiles/iaudiostream.h"
#include "base/cmobject.h"

class ASpeakerArrangement;
class FFileType;
class FPath;

// Format codes shared by streams, accessors, converters and file handlers.
namespace AudioFormatCode {
constexpr int32 kUnsigned8 = 0;   // sample format: offset binary, silence 128
constexpr int32 kSignedInt = 1;   // sample format: two's complement, the default
constexpr int32 kFloat = 2;       // sample format: IEEE single precision
constexpr int16 kLittleEndian = 0;
constexpr int16 kBigEndian = 1;
constexpr int32 kInterleaved = 0;  // frame format
constexpr int32 kPlanar = 1;
constexpr int32 kPlanarPointers = 2;
}  // namespace AudioFormatCode

// Results of frame operations below zero.
constexpr int32 kAudioStreamError = -2147483647 - 1;
constexpr int32 kAudioStreamNullWriteRefused = -2147483647;
// A part's failure that streams made of parts pass on unchanged.
constexpr int32 kAudioStreamPassedOn = -2147483646;
// A stream made of parts could not read or reach one of them.
constexpr int32 kAudioStreamPartFailed = -1;

// Open modes of access streams.
namespace AudioOpenMode {
constexpr int32 kRead = 1;
constexpr int32 kWrite = 2;
constexpr int32 kParse = 5;
constexpr int32 kRewriteHeader = 15;
constexpr int32 kUnbuffered = 32;
}  // namespace AudioOpenMode

class AudioStream;

// One opening of a stream, positioned in the stream's frames. Not reference
// counted: the opener owns it and gives it back through release.
class AudioAccessStream {
public:
    explicit AudioAccessStream(AudioStream* stream) : stream(stream) {}
    AudioAccessStream(const AudioAccessStream&) = delete;
    AudioAccessStream& operator=(const AudioAccessStream&) = delete;
    virtual ~AudioAccessStream() = default;

    // Frames read or written, or kAudioStreamError.
    virtual int32 read(int32 frames, void* buffer) = 0;
    virtual int32 write(int32 frames, const void* buffer) = 0;
    // The new position, or kAudioStreamError.
    virtual int64 seek(int64 frame) = 0;
    virtual int64 tell() = 0;
    virtual bool close() { return true; }
    // Gives the access stream back; a null one is fine.
    static void release(AudioAccessStream* access) {
        if (access) access->releaseAccessStream();
    }
    // Deletes it; streams that are their own access part keep it.
    virtual void releaseAccessStream() { delete this; }

    AudioStream* getStream() const { return stream; }

protected:
    AudioStream* stream;
};

class AudioStream : public CmObject, public Orvanta::IAudioStream {
    CM_DECLARE_ABSTRACT_CLASS(AudioStream, CmObject)

public:
    static constexpr uint32 kFlag0 = 1;
    static constexpr uint32 kChanged = 2;
    static constexpr uint32 kReadOnly = 4;

    AudioStream() = default;
    AudioStream(const AudioStream& other) : CmObject(other), Orvanta::IAudioStream(), flags(other.flags) {}

    // The two roots share one count: the CmObject one.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override { return CmObject::addRef(); }
    int32 release() override { return CmObject::release(); }

    // Equal when both have paths and the paths are equal; ordered by path.
    bool isEqual(const CmObject* other) const override;
    int32 compare(const CmObject* other) const override;
    // The stream keeps no archived state: both only clear the changed flag.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;

    virtual bool isValid() { return true; }
    virtual FPath* getPath() const { return nullptr; }
    virtual bool setPath(FPath*) { return false; }
    // A separate new access stream for the mode.
    virtual AudioAccessStream* newAccessStream(int32 mode) = 0;
    // The stream's access for the mode (AudioOpenMode).
    virtual AudioAccessStream* openAccessStream(int32 mode) = 0;
    virtual void setFlag0(bool state);
    virtual bool getFlag0() { return (flags & kFlag0) != 0; }
    virtual bool deleteFile() { return false; }
    virtual bool isReadOnly() { return (flags & kReadOnly) != 0; }
    int32 getFrameFormat() override { return AudioFormatCode::kInterleaved; }
    int32 getFrameSize() override { return 0; }
    int32 getByteOrder() override { return AudioFormatCode::kLittleEndian; }
    int32 getChannelCount() override { return 1; }
    // Fills the arrangement that matches the channel count.
    virtual bool getChannelList(ASpeakerArrangement& arrangement);
    float getSampleRate() override { return 1.0f; }
    int64 getFrameCount() override { return 0; }
    int32 getSampleFormat() override { return AudioFormatCode::kSignedInt; }
    // Frame size per channel in bits; 0 below one channel.
    int32 getSampleSize() override;
    float getBitRate() override;
    virtual AudioStream* getAudioFile() { return nullptr; }
    Orvanta::IPath2* getPathInterface() override;
    // A reading, high-quality accessor; the caller owns its reference.
    Orvanta::IAudioStreamAccessor* createAccessor() override;

    // The file type of the path; null without one.
    FFileType* getFileType() const;

    uint32 getFlags() const { return flags; }
    void setFlags(uint32 bits, bool state) { flags = state ? flags | bits : flags & ~bits; }

protected:
    mutable uint32 flags = kChanged;
};
