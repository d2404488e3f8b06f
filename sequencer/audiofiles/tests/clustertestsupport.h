// Helpers for the cluster tests: memory streams whose frames count up, and a
// cluster's time line as comparable rows.
#pragma once

#include "audiofiles/audiocluster.h"
#include "audiofiles/tests/memoryaudiostream.h"

#include <ostream>
#include <vector>

namespace clustertest {

// A reference-counted object released at the end of the scope.
template <class T>
class Held {
public:
    explicit Held(T* object = nullptr) : object(object) {}
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() {
        if (object) object->release();
    }
    T* operator->() const { return object; }
    T& operator*() const { return *object; }
    T* get() const { return object; }

private:
    T* object;
};

// 16-bit mono frames; frame i of a stream holds first + i.
inline MemoryAudioStream* countingStream(int32 frames, int16 first = 0, float rate = 44100.0f) {
    MemoryAudioStream::Format format;
    format.channels = 1;
    format.frameSize = 2;
    format.rate = rate;
    auto* stream = new MemoryAudioStream(format, frames);
    for (int32 i = 0; i < frames; ++i) {
        const auto value = uint16(first + i);
        stream->bytes[size_t(i) * 2] = uint8(value);
        stream->bytes[size_t(i) * 2 + 1] = uint8(value >> 8);
    }
    return stream;
}

struct Row {
    int64 start, length, offset;
    const AudioStream* stream;
    bool operator==(const Row&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << "(" << row.start << ", " << row.length << ", " << row.offset << ", "
               << (row.stream ? "stream" : "silence") << ")";
}

inline std::vector<Row> rows(const AudioCluster& cluster) {
    std::vector<Row> list;
    for (AClusterSegment* s : cluster.segmentList()) list.push_back({s->getStart(), s->getLength(), s->getOffset(), s->getStream()});
    return list;
}

}  // namespace clustertest
