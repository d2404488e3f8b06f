// AudioProcessingStream, a processing stream over a section of a source:
// it reads the source as 32-bit float frames through an accessor held from
// the first opening to the last closing, and hands each block to the process
// hook of its subclass, which changes the frames in place. Positions are
// relative to the section's start. One thread at a time ([owner]).
#pragma once

#include "audiofiles/audioprocessingstreambase.h"

class AudioAccessor;

class AudioProcessingStream : public AudioProcessingStreamBase {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(AudioProcessingStream, AudioProcessingStreamBase)

public:
    // The section start..start + length of source, which may be null.
    AudioProcessingStream(AudioStream* source, int64 start, int64 length);
    ~AudioProcessingStream() override;

    // Changes frames (interleaved, channels each) in place; position is the
    // stream-relative frame of the first, in 32 bits.
    virtual bool process(float* frames, uint32 count, int16 channels, int32 position) = 0;

    bool isValid() override { return source && start >= 0; }
    AudioStream* getSource() override { return source; }
    int64 getFrameCount() override { return length; }
    int32 getChannelCount() override { return source ? source->getChannelCount() : 1; }
    bool getChannelList(ASpeakerArrangement& arrangement) override;
    float getSampleRate() override { return source ? source->getSampleRate() : AudioStream::getSampleRate(); }

    // Itself; null for writing or when the source cannot be read. Openings
    // share one accessor.
    AudioAccessStream* openAccessStream(int32 mode) override;
    // One opening less; the last drops the accessor.
    bool close() override;
    // Processed frames, or kAudioStreamError while closed or when the hook fails.
    int32 read(int32 frames, void* buffer) override;
    using AudioProcessingStreamBase::read;
    // -1 while closed.
    int64 seek(int64 frame) override;
    // 0 while closed.
    int64 tell() override;

private:
    AudioStream* source;
    int64 start;
    int64 length;
    AudioAccessor* accessor = nullptr;
};
