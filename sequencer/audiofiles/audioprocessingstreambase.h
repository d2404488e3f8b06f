// AudioProcessingStreamBase, the base of every stream that computes its
// frames (crossfades, consolidation, warping, curves): interleaved 32-bit
// float frames in the host's byte order, read only, no path. Each stream is
// its own access part; reading, seeking and telling are the subclasses'.
#pragma once

#include "audiofiles/audiostream.h"

class AudioProcessingStreamBase : public AudioStream, public AudioAccessStream {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(AudioProcessingStreamBase, AudioStream)

public:
    AudioProcessingStreamBase() : AudioAccessStream(this) {}
    AudioProcessingStreamBase(const AudioProcessingStreamBase&) = delete;
    AudioProcessingStreamBase& operator=(const AudioProcessingStreamBase&) = delete;

    using AudioStream::read;
    using AudioStream::release;
    using AudioStream::write;

    FPath* getPath() const override { return nullptr; }
    bool setPath(FPath*) override { return false; }
    AudioAccessStream* newAccessStream(int32) override { return nullptr; }
    int32 getFrameFormat() override { return AudioFormatCode::kInterleaved; }
    int32 getByteOrder() override { return AudioFormatCode::kLittleEndian; }
    int32 getSampleFormat() override { return AudioFormatCode::kFloat; }
    int32 getSampleSize() override { return 32; }
    int32 getFrameSize() override { return getChannelCount() * 4; }

    // Writing is not supported.
    int32 write(int32, const void*) override { return kAudioStreamNullWriteRefused; }
    void releaseAccessStream() override {}
    virtual AudioStream* getSource() { return nullptr; }
};
