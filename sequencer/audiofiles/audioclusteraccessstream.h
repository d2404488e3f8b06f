// AudioClusterAccessStream, the access stream of an AudioCluster. Reading, it
// plays the cluster's time line in the cluster's format: each stretch comes
// from its substream through an accessor that converts it, silent segments
// and everything outside the cluster are silence. Recording, it appends to
// the cluster: frames go to the recording file and the last segment grows,
// silence adds silent segments.
//
// One user at a time ([owner]). A reader plays the copy of the segments it
// took when it was made; a recorder works on the cluster's own list.
#pragma once

#include "audiofiles/audiostream.h"

#include <vector>

class AClusterSegment;
class AudioAccessor;
class AudioCluster;

class AudioClusterAccessStream : public AudioAccessStream {
public:
    // An accessor over each substream in mode; none at all when a substream
    // that a segment needs cannot be opened. Mode bit 2 records.
    AudioClusterAccessStream(AudioCluster* cluster, int32 mode);
    // Records through accessor, which it owns.
    AudioClusterAccessStream(AudioCluster* cluster, AudioAccessor* accessor);
    ~AudioClusterAccessStream() override;

    int32 read(int32 frames, void* buffer) override;
    // A null buffer records silence.
    int32 write(int32 frames, const void* buffer) override;
    // A recorder refuses to move within a cluster of several segments.
    int64 seek(int64 frame) override;
    int64 tell() override { return position; }
    // Gives the substreams back at once.
    bool close() override;

    bool hasAccessors() const { return !accessors.empty(); }
    bool isRecording() const { return recording; }
    AudioAccessor* findAccessor(const AudioStream* source) const;

private:
    void copySegments();
    bool addAccessor(AudioAccessor* accessor);
    void dropAccessors();
    void fillSilence(uint8* buffer, int64 frames) const;
    // The segments a read walks: the copy, or the cluster's list while recording.
    const std::vector<AClusterSegment*>& readSegments();
    // Reads one segment's part; frames read or an error. stop: a short read
    // at the growing end of the last segment.
    int32 readSegment(AClusterSegment& segment, int64 skip, int32 frames, uint8* buffer, bool last, bool& stop);
    // The last segment, replaced by a new one when its kind differs from what is written.
    AClusterSegment* recordingSegment(bool silence);

    AudioCluster* cluster;
    std::vector<AudioAccessor*> accessors;
    std::vector<AClusterSegment*> segments;  // owned copies
    std::vector<AClusterSegment*> live;      // the cluster's own, while recording
    int64 position = 0;
    int32 frameSize = 0;
    uint8 silence = 0;
    bool recording = false;
};
