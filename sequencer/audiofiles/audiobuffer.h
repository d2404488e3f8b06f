// AudioBuffer, the growable block of raw bytes that audio code uses for
// scratch space (converter intermediates, read blocks, recording buffers).
// Storage comes from malloc and goes back to free; it moves between buffers
// only through takeStorage, so a buffer cannot be copied. A buffer belongs to
// one user at a time and takes no lock.
#pragma once

#include "base/cmobject.h"

class AudioBuffer : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(AudioBuffer, CmObject)

public:
    // With a size above 0 the storage is allocated and zero-filled; the
    // capacity stays 0 when memory runs out.
    explicit AudioBuffer(uint32 size = 0);
    AudioBuffer(const AudioBuffer&) = delete;
    AudioBuffer& operator=(const AudioBuffer&) = delete;
    ~AudioBuffer() override;

    // Grows the storage to size bytes, zero-filled (former contents are not
    // kept), and sets fill to 0; on failure there is no storage. A capacity
    // already large enough changes nothing.
    void reserve(uint32 size);
    // Frees this buffer's storage and takes the other's, which is left empty;
    // answers the data taken. Both fills become 0.
    uint8* takeStorage(AudioBuffer& other);

    uint8* getData() const { return data; }
    uint32 getCapacity() const { return capacity; }
    // Bytes in use; the holder decides what that means.
    uint32 getFill() const { return fill; }
    void setFill(uint32 bytes) { fill = bytes; }

private:
    void freeStorage();

    uint8* data = nullptr;
    uint32 capacity = 0;
    uint32 fill = 0;
};
