// AudioManipStream: the overlay range and the reads that mix it with the source.
#include "audiofiles/audiomanipstream.h"

#include <algorithm>
#include <cstring>
#include <limits>

AudioManipStream::AudioManipStream(AudioStream* stream)
    : AudioAccessStream(this), source(stream), overlay(uint32(std::max(stream->getFrameSize(), 0)), 0) {
    source->addRef();
}

AudioManipStream::AudioManipStream(const AudioManipStream& other)
    : AudioStream(other),
      AudioAccessStream(this),
      source(other.source),
      overlay(other.overlay),
      rangeStart(other.rangeStart),
      rangeEnd(other.rangeEnd) {
    source->addRef();
}

AudioManipStream::~AudioManipStream() {
    if (sourceAccess) {
        sourceAccess->close();
        AudioAccessStream::release(sourceAccess);
    }
    source->release();
}

AudioAccessStream* AudioManipStream::openAccessStream(int32 mode) {
    if (sourceAccess) {
        ++openCount;
        return this;
    }
    sourceAccess = source->openAccessStream(mode);
    if (!sourceAccess) return nullptr;
    openCount = 1;
    return this;
}

bool AudioManipStream::close() {
    if (sourceAccess && --openCount <= 0) {
        sourceAccess->close();
        AudioAccessStream::release(sourceAccess);
        sourceAccess = nullptr;
        openCount = 0;
    }
    return true;
}

int64 AudioManipStream::seek(int64 frame) { return sourceAccess ? sourceAccess->seek(frame) : kAudioStreamError; }

int64 AudioManipStream::tell() { return sourceAccess ? sourceAccess->tell() : kAudioStreamError; }

bool AudioManipStream::readSource(int64 frames, uint8* buffer) {
    return frames <= 0 || sourceAccess->read(int32(frames), buffer) == frames;
}

int32 AudioManipStream::read(int32 frames, void* buffer) {
    if (!sourceAccess || frames < 0 || !buffer) return kAudioStreamError;
    const int64 frameSize = getFrameSize();
    const int64 first = tell(), last = first + frames - 1;
    if (rangeStart < 0 || last < rangeStart || first > rangeEnd || frameSize < 1)
        return sourceAccess->read(frames, buffer);
    auto* out = static_cast<uint8*>(buffer);
    // Source frames before the overlay, the overlay part, source frames after it.
    const int64 before = std::max<int64>(0, rangeStart - first);
    const int64 from = std::max(first, rangeStart), to = std::min(last, rangeEnd);
    const int64 after = std::max<int64>(0, last - rangeEnd);
    if (!readSource(before, out)) return kAudioStreamPartFailed;
    std::memcpy(out + before * frameSize, overlay.getBuffer().getData() + (from - rangeStart) * frameSize,
                size_t((to - from + 1) * frameSize));
    if (seek(to + 1) != to + 1) return kAudioStreamPartFailed;
    if (!readSource(after, out + (before + to - from + 1) * frameSize)) return kAudioStreamPartFailed;
    return frames;
}

bool AudioManipStream::cover(int64 first, int64 last, int64 frameSize) {
    constexpr int64 maxBytes = std::numeric_limits<uint32>::max();
    if (last - first + 1 > maxBytes / frameSize) return false;
    Orvanta::Buffer& bytes = overlay.getBuffer();
    if (rangeStart < 0) {
        if (!bytes.setSize(uint32((last - first + 1) * frameSize))) return false;
        rangeStart = first;
        rangeEnd = last;
        return true;
    }
    if (first < rangeStart) {
        if (!bytes.insertFront(uint32((rangeStart - first) * frameSize), true)) return false;
        rangeStart = first;
    }
    if (last > rangeEnd) {
        if (!bytes.setSizeAndFill(uint32((last - rangeStart + 1) * frameSize), 0, false)) return false;
        rangeEnd = last;
    }
    return true;
}

int32 AudioManipStream::write(int32 frames, const void* buffer) {
    if (!sourceAccess || frames < 1 || !buffer) return frames == 0 ? 0 : kAudioStreamError;
    const int64 frameSize = getFrameSize();
    const int64 first = tell(), last = first + frames - 1;
    if (frameSize < 1 || first < 0 || !cover(first, last, frameSize)) return kAudioStreamError;
    std::memcpy(overlay.getBuffer().getData() + (first - rangeStart) * frameSize, buffer, size_t(frames * frameSize));
    return seek(last + 1) == last + 1 ? frames : kAudioStreamError;
}
