// AudioCluster, an audio stream spliced from stretches of other streams: a
// time line of AClusterSegments, each playing part of one substream (an audio
// file, usually) or silence. Clips stand for their audio with clusters: a
// plain file is a cluster of one segment; takes and range edits splice files
// and gaps. The cluster's format is its first (main) substream's, its length
// the sum of its segments.
//
// Invariants, kept by every edit and checked when a cluster is restored: the
// first segment starts at 0, each starts where the previous one ends, no
// length or offset is negative, and every stream a segment names is among the
// substreams, which hold the references.
//
// The cluster holds no lock ([main-thread]); a reading access stream plays its
// own copy of the segments, so edits never reach an open reader.
#pragma once

#include "audiofiles/aclustersegment.h"
#include "audiofiles/audiostream.h"
#include "base/cmlinkedlist.h"

#include <vector>

class AudioFile;
class CmContainer;

class AudioCluster : public AudioStream {
    CM_DECLARE_CLASS(AudioCluster, AudioStream)

public:
    AudioCluster();
    // One segment over a new audio file on path; created: the file is to be made.
    AudioCluster(FPath* path, bool created);
    // One segment over the whole stream, which the cluster retains.
    explicit AudioCluster(AudioStream* stream);
    // Cloned segments, retained substreams; discard files off.
    AudioCluster(const AudioCluster& other);
    AudioCluster& operator=(const AudioCluster&) = delete;
    ~AudioCluster() override;

    // ---- AudioStream ----
    // Only another cluster playing the same sources with the same boundaries.
    bool isEqual(const CmObject* other) const override;
    // The main file's path, the substreams and the segments, as containers.
    bool write(FArchive* archive) const override;
    bool read(FArchive* archive) override;
    // "Substreams" (objects) and "Segments" (attribute lists), queued in order.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;
    // Repairs a single segment that outruns its file.
    bool isValid() override;
    FPath* getPath() const override;
    // A missing plain file found again takes its new length.
    bool setPath(FPath* path) override;
    // For recording into a cluster of at most one substream.
    AudioAccessStream* newAccessStream(int32 mode) override;
    // Null when no substream a segment needs can be opened.
    AudioAccessStream* openAccessStream(int32 mode) override;
    void setFlag0(bool state) override;
    bool getFlag0() override;
    bool deleteFile() override;
    bool isReadOnly() override;
    int32 getFrameFormat() override;
    int32 getFrameSize() override;
    int32 getByteOrder() override;
    int32 getChannelCount() override;
    bool getChannelList(ASpeakerArrangement& arrangement) override;
    float getSampleRate() override;
    int32 getSampleFormat() override;
    int32 getSampleSize() override;
    int64 getFrameCount() override;
    AudioStream* getAudioFile() override;

    // ---- substreams ----
    AudioStream* mainSubstream() const;
    // False when the stream is not a substream.
    bool moveSubstreamToFront(AudioStream* stream);
    void setDiscardFiles(bool state) { discardFiles = state; }
    bool hasSubstream(const AudioStream* stream) const { return substreams.contains(stream); }
    int32 countSubstreams() const { return substreams.size(); }
    AudioStream* getSubstream(int32 index) const { return static_cast<AudioStream*>(substreams.at(index)); }
    // The substreams that are audio files, counted alone.
    int32 countFiles() const;
    AudioFile* fileAt(int32 index) const;
    // Whether the index-th file is valid; repairs its segments as isValid does.
    bool validateFile(int32 index);
    // Exactly its main file: one segment over all of it, or nothing at all.
    bool isPlainFile();
    // The first segment takes the main file's length; true when it changed.
    bool syncLengthToFile();

    // ---- segments ----
    int32 countSegments() const { return segments.size(); }
    // The index-th segment (walks the list); null outside.
    AClusterSegment* segmentAt(int32 index) const;
    AClusterSegment* lastSegment() const;
    // Appends at the end of the time line; the cluster owns the segment.
    void appendSegment(AClusterSegment* segment);
    // Removes and releases the last segment.
    void removeLastSegment();
    // The segments in order (pointers into the list).
    std::vector<AClusterSegment*> segmentList() const;
    // The first segment with a stream not entirely before position.
    AClusterSegment* findStreamSegment(int64 position) const;
    // The next segment with a stream; null when segment is not in the list.
    AClusterSegment* nextStreamSegment(const AClusterSegment* segment) const;
    // Adds each segment that overlaps first..last (inclusive) to container.
    void collectSegments(CmContainer* container, int64 firstFrame, int64 lastFrame) const;

    // ---- edits ----
    // Same sources from the same positions, with the same boundaries.
    bool rangeEquals(const AudioCluster* other, int64 start, int64 length, bool sameStreams) const;
    // A new cluster of the range (silence before 0 included); null when empty.
    AudioCluster* createRangeCluster(int64 start, int64 length) const;
    // Later frames move left.
    bool removeRange(int64 start, int64 length);
    // The stream's first length frames (silence for none; a cluster's time
    // line) at position; later frames move right. False, changing nothing,
    // for a stream shorter than length or a position in a gap.
    bool insertRange(int64 position, int64 length, AudioStream* stream);
    bool replaceRange(int64 position, int64 length, AudioStream* stream);
    // Silences the range and answers a cluster of what it held; null when
    // nothing was there.
    AudioCluster* cutToSilence(int64 start, int64 length);
    // Drops empty segments and joins neighbours that continue each other.
    void mergeSegments();
    // A cluster over a new, empty take file beside the main one, named with
    // the next free number; null without a path or with a folder that is no folder.
    AudioCluster* createTakeCluster(FPath* folder) const;
    // Playback segments of the range, timed in seconds from start; the list
    // retains them. None before a maker is registered.
    void collectPlaybackSegments(CmContainer* list, int64 start, int64 length) const;

    // Playback segments belong to the audio parts, above this library: they
    // register how theirs are made, at start-up. The maker answers a new
    // object bound to stream (count 1), or null. Times are in seconds.
    using PlaybackSegmentMaker = CmObject* (*)(AudioStream* stream, double start, double offset, double end);
    static void setPlaybackSegmentMaker(PlaybackSegmentMaker maker);

    // Drops the files nobody plays; deletes those only this cluster held that
    // were never archived.
    void purgeSubstreams();
    // Purges, then empties the time line and the substreams.
    void clear();
    void assign(const AudioCluster& other);

private:
    template <class Answer>
    Answer mainAnswer(Answer (AudioStream::*query)(), Answer without) const;
    // Adds (retains) a stream missing from the substreams.
    void adoptSubstream(AudioStream* stream);
    bool isUsedBySegment(const AudioStream* stream) const;
    // Step two of validity: shortens a single outrunning segment.
    bool repairSegmentsOf(AudioStream* stream);
    // The ownership modes, the element classes and the invariants after a
    // restore; a cluster that fails them is emptied without purging.
    bool finishRestore();
    // Takes every segment out of the list (the caller holds them) and back.
    std::vector<AClusterSegment*> takeSegments();
    void putSegments(const std::vector<AClusterSegment*>& list);
    // The segments to insert for insertRange; empty for a short stream.
    std::vector<AClusterSegment*> segmentsToInsert(int64 position, int64 length, AudioStream* stream,
                                                   std::vector<AudioStream*>& sources) const;

    CmLinkedList substreams;
    CmLinkedList segments;
    bool discardFiles = false;
};
