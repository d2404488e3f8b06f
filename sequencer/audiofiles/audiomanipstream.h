// AudioManipStream, an editable view of a source stream: frames written to it
// are kept in an overlay covering one contiguous range, reads return overlay
// frames inside that range and source frames outside it. The sample editor
// writes into it while the mouse edits and commits the overlay range when the
// edit ends. It is its own access part; openings are counted, the source's
// access stream is held from the first to the last. One thread ([owner]).
#pragma once

#include "audiofiles/audiostream.h"
#include "base/cmbuffer.h"

class AudioManipStream : public AudioStream, public AudioAccessStream {
    CM_DECLARE_CLASS_NO_RECORD(AudioManipStream, AudioStream)

public:
    explicit AudioManipStream(AudioStream* source);
    // The same source (a reference of its own), overlay and range; closed.
    AudioManipStream(const AudioManipStream& other);
    AudioManipStream& operator=(const AudioManipStream&) = delete;
    ~AudioManipStream() override;

    using AudioStream::read;
    using AudioStream::release;
    using AudioStream::write;

    // ---- AudioStream: the format is the source's ----
    FPath* getPath() const override { return source ? source->getPath() : nullptr; }
    // Itself, opening the source's access at the first opening; null when the
    // source cannot be opened.
    AudioAccessStream* openAccessStream(int32 mode) override;
    // Itself, without opening anything.
    AudioAccessStream* newAccessStream(int32) override { return this; }
    bool getFlag0() override { return false; }
    int32 getFrameFormat() override { return source->getFrameFormat(); }
    int32 getFrameSize() override { return source->getFrameSize(); }
    int32 getByteOrder() override { return source->getByteOrder(); }
    int32 getChannelCount() override { return source->getChannelCount(); }
    float getSampleRate() override { return source->getSampleRate(); }
    int64 getFrameCount() override { return source->getFrameCount(); }
    int32 getSampleFormat() override { return source->getSampleFormat(); }
    int32 getSampleSize() override { return source->getSampleSize(); }

    // ---- access part (open only) ----
    // Overlay frames inside the range, source frames outside; -1 when the
    // source delivers less than a mixed block needs.
    int32 read(int32 frames, void* buffer) override;
    // Into the overlay, which grows to cover the frames (a gap in front of it
    // reads as zero bytes); the frames, or an error when the position cannot
    // follow.
    int32 write(int32 frames, const void* buffer) override;
    int64 seek(int64 frame) override;
    int64 tell() override;
    // One opening less; the last gives the source's access back. True.
    bool close() override;
    void releaseAccessStream() override {}

    // What the edit wrote, for committing it: the range (inclusive; -1 while
    // nothing was written) and its frames, rangeStart first.
    int64 getRangeStart() const { return rangeStart; }
    int64 getRangeEnd() const { return rangeEnd; }
    const CmBuffer& getOverlay() const { return overlay; }
    bool isOpen() const { return sourceAccess != nullptr; }

private:
    // Reads exactly frames from the source, or fails.
    bool readSource(int64 frames, uint8* buffer);
    // Grows the overlay to cover first..last; false beyond 4 GiB or without memory.
    bool cover(int64 first, int64 last, int64 frameSize);

    AudioStream* source;
    AudioAccessStream* sourceAccess = nullptr;
    CmBuffer overlay;
    int64 rangeStart = -1;
    int64 rangeEnd = -1;
    int32 openCount = 0;
};
