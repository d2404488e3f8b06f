// AClusterSegment, one stretch of an audio cluster's time line: frames
// offset.. of a source stream placed at start, or silence when there is no
// stream. The segment does not hold a reference on its stream: the cluster's
// list of substreams does.
#pragma once

#include "base/cmobject.h"

class AudioStream;

class AClusterSegment : public CmObject {
    CM_DECLARE_CLASS(AClusterSegment, CmObject)

public:
    AClusterSegment() = default;
    AClusterSegment(AudioStream* stream, int64 offset, int64 start, int64 length)
        : stream(stream), offset(offset), length(length), start(start) {}
    AClusterSegment(const AClusterSegment& other) = default;

    AudioStream* getStream() const { return stream; }
    void setStream(AudioStream* source) { stream = source; }
    bool isSilent() const { return stream == nullptr; }
    int64 getOffset() const { return offset; }
    void setOffset(int64 frame) { offset = frame; }
    int64 getStart() const { return start; }
    void setStart(int64 frame) { start = frame; }
    int64 getLength() const { return length; }
    void setLength(int64 frames) { length = frames; }
    int64 getEnd() const { return start + length; }
    int64 getLastFrame() const { return start + length - 1; }
    // The source frame that plays at a frame of the cluster.
    int64 sourceFrameAt(int64 frame) const { return frame - start + offset; }
    // Moves the segment along the cluster's time line.
    void shift(int64 frames) { start += frames; }

    // This segment starts at or before s and ends at or after its last frame.
    bool covers(const AClusterSegment& s) const;
    // This segment lies strictly within s, touching neither end.
    bool liesInside(const AClusterSegment& s) const;
    // New segments: the part of s before this segment, and the part after it.
    AClusterSegment* headOf(const AClusterSegment& s) const;
    AClusterSegment* tailOf(const AClusterSegment& s) const;
    // Cuts s where this segment starts.
    void clipBefore(AClusterSegment& s) const;

    // "Stream" (when there is one, not owned), "Offset", "Length", "Start".
    bool storeAttributes(FAttributes* attributes) const override;
    // Fails when a position is missing. The stream's reference is given back
    // at once: it lives as long as the list it came from, in which time the
    // cluster takes it into its substreams.
    bool restoreAttributes(FAttributes* attributes) override;
    // The stream as an archive object, then offset, length and start (64 bits).
    // Reading leaves the stream alive until the archive ends, for the same reason.
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;

private:
    AudioStream* stream = nullptr;
    int64 offset = 0;
    int64 length = 0;
    int64 start = 0;
};
