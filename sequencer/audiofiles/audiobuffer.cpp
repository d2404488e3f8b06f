// AudioBuffer: allocation, growth and the hand-over of storage.
#include "audiofiles/audiobuffer.h"

#include <cstdlib>
#include <cstring>

AudioBuffer::AudioBuffer(uint32 size) {
    if (size == 0) return;
    data = static_cast<uint8*>(std::calloc(size, 1));
    if (data) capacity = size;
}

AudioBuffer::~AudioBuffer() { freeStorage(); }

void AudioBuffer::freeStorage() {
    std::free(data);
    data = nullptr;
    capacity = 0;
}

void AudioBuffer::reserve(uint32 size) {
    if (capacity >= size) return;
    fill = 0;
    void* grown = data ? std::realloc(data, size) : nullptr;
    if (!grown) {
        freeStorage();
        grown = std::malloc(size);
    }
    data = static_cast<uint8*>(grown);
    if (!data) return;
    std::memset(data, 0, size);
    capacity = size;
}

uint8* AudioBuffer::takeStorage(AudioBuffer& other) {
    if (&other == this) {
        fill = 0;
        return data;
    }
    freeStorage();
    data = other.data;
    capacity = other.capacity;
    fill = 0;
    other.data = nullptr;
    other.capacity = 0;
    other.fill = 0;
    return data;
}
