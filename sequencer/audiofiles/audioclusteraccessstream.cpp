// AudioClusterAccessStream: reading across segments and silence, recording
// frames and silence into new segments.
#include "audiofiles/audioclusteraccessstream.h"

#include "audiofiles/aclustersegment.h"
#include "audiofiles/audioaccessor.h"
#include "audiofiles/audiocluster.h"

#include <algorithm>
#include <cstring>

AudioClusterAccessStream::AudioClusterAccessStream(AudioCluster* owner, int32 mode)
    : AudioAccessStream(owner), cluster(owner), recording((mode & AudioOpenMode::kWrite) != 0) {
    copySegments();
    const int32 count = cluster->countSubstreams();
    const std::vector<AClusterSegment*> list = cluster->segmentList();
    for (int32 i = 0; i < count; ++i) {
        auto* source = static_cast<AudioStream*>(cluster->getSubstream(i));
        if (addAccessor(new AudioAccessor(source, mode, true))) continue;
        const bool needed = std::any_of(list.begin(), list.end(),
                                        [source](AClusterSegment* s) { return s->getStream() == source; });
        if (needed) {
            dropAccessors();
            return;
        }
    }
}

AudioClusterAccessStream::AudioClusterAccessStream(AudioCluster* owner, AudioAccessor* accessor)
    : AudioAccessStream(owner), cluster(owner), recording(true) {
    copySegments();
    if (accessor && !addAccessor(accessor)) dropAccessors();
}

AudioClusterAccessStream::~AudioClusterAccessStream() {
    dropAccessors();
    for (AClusterSegment* segment : segments) segment->release();
}

void AudioClusterAccessStream::copySegments() {
    for (AClusterSegment* segment : cluster->segmentList()) segments.push_back(segment->clone());
    frameSize = cluster->getFrameSize();
    const bool unsigned8 =
        cluster->getSampleFormat() == AudioFormatCode::kUnsigned8 && cluster->getSampleSize() == 8;
    silence = unsigned8 ? 128 : 0;
}

bool AudioClusterAccessStream::addAccessor(AudioAccessor* accessor) {
    if (!accessor->isValid()) {
        accessor->release();
        return false;
    }
    accessor->copyStreamFormat(cluster->mainSubstream(), true);
    accessors.push_back(accessor);
    return true;
}

void AudioClusterAccessStream::dropAccessors() {
    for (AudioAccessor* accessor : accessors) accessor->release();
    accessors.clear();
}

bool AudioClusterAccessStream::close() {
    dropAccessors();
    return true;
}

AudioAccessor* AudioClusterAccessStream::findAccessor(const AudioStream* source) const {
    for (AudioAccessor* accessor : accessors) {
        if (accessor->getStream() == source) return accessor;
    }
    return nullptr;
}

void AudioClusterAccessStream::fillSilence(uint8* buffer, int64 frames) const {
    if (frames > 0) std::memset(buffer, silence, size_t(frames) * size_t(frameSize));
}

// ---- reading ------------------------------------------------------------------------

const std::vector<AClusterSegment*>& AudioClusterAccessStream::readSegments() {
    if (!recording) return segments;
    live.clear();
    for (AClusterSegment* segment : cluster->segmentList()) live.push_back(segment);
    return live;
}

int32 AudioClusterAccessStream::read(int32 frames, void* buffer) {
    if (frames < 1) return 0;
    if (!buffer || frameSize < 1) return kAudioStreamPartFailed;
    auto* out = static_cast<uint8*>(buffer);
    int32 leading = 0;
    if (position < 0) {
        leading = int32(std::min<int64>(-position, frames));
        fillSilence(out, leading);
        position += leading;
        out += int64(leading) * frameSize;
        frames -= leading;
        if (position < 0 || frames == 0) return leading;
    }
    const std::vector<AClusterSegment*>& list = readSegments();
    // Segments entirely before the position are passed over by a search: the
    // list is in order of start.
    auto from = std::partition_point(list.begin(), list.end(),
                                     [this](AClusterSegment* s) { return s->getEnd() <= position; });
    int32 delivered = 0;
    bool stop = false;
    for (auto it = from; it != list.end() && delivered < frames && !stop; ++it) {
        AClusterSegment& segment = **it;
        const int64 skip = delivered + position - segment.getStart();
        const int64 n = std::min<int64>(segment.getLength() - skip, frames - delivered);
        if (n < 1) continue;
        const int32 got = readSegment(segment, skip, int32(n), out, *it == list.back(), stop);
        if (got < 0) return got;
        delivered += got;
        out += int64(got) * frameSize;
    }
    if (!stop) {
        fillSilence(out, frames - delivered);
        delivered = frames;
    }
    position += delivered;
    return leading + delivered;
}

int32 AudioClusterAccessStream::readSegment(AClusterSegment& segment, int64 skip, int32 frames, uint8* buffer,
                                            bool last, bool& stop) {
    if (segment.isSilent()) {
        fillSilence(buffer, frames);
        return frames;
    }
    AudioAccessor* accessor = findAccessor(segment.getStream());
    if (!accessor) return kAudioStreamPartFailed;
    const int64 source = segment.getOffset() + skip;
    if (accessor->seek(source) != source) return kAudioStreamPartFailed;
    const int32 got = accessor->read(frames, buffer);
    if (got >= frames) return frames;
    if (got == kAudioStreamPassedOn) return got;
    if (got < 0 || !last) return kAudioStreamPartFailed;
    // The end of a file still being written: the segment ends where it does.
    segment.setLength(accessor->tell() - segment.getOffset());
    stop = true;
    return got;
}

// ---- recording ----------------------------------------------------------------------

AClusterSegment* AudioClusterAccessStream::recordingSegment(bool silent) {
    AClusterSegment* segment = cluster->lastSegment();
    if (!segment || segment->isSilent() == silent) return segment;
    AudioAccessor* recorder = accessors.empty() ? nullptr : accessors.front();
    if (!silent && !recorder) return nullptr;
    if (segment->getLength() == 0) cluster->removeLastSegment();
    segment = silent ? new AClusterSegment(nullptr, 0, position, 0)
                     : new AClusterSegment(recorder->getStream(), recorder->getStreamPosition(), position, 0);
    cluster->appendSegment(segment);
    return segment;
}

int32 AudioClusterAccessStream::write(int32 frames, const void* buffer) {
    const bool silent = buffer == nullptr;
    AClusterSegment* segment = recordingSegment(silent);
    if (!segment) return kAudioStreamPartFailed;
    int32 count = frames;
    if (!silent) {
        AudioAccessor* recorder = findAccessor(segment->getStream());
        if (!recorder) return kAudioStreamPartFailed;
        const int64 target = segment->sourceFrameAt(position);
        if (recorder->tell() != target && recorder->seek(target) != target) return kAudioStreamPartFailed;
        count = recorder->write(frames, buffer, false);
    }
    if (count < 1) return count;
    position += count;
    if (position - segment->getStart() > segment->getLength()) segment->setLength(position - segment->getStart());
    return count;
}

int64 AudioClusterAccessStream::seek(int64 frame) {
    if (recording && frame != position && cluster->countSegments() > 1) return position;
    return position = frame;
}
