// FMemoryStream, the scratch stream of the system: a stream over a block of
// memory. Objects are archived into one before their bytes go elsewhere,
// attribute lists carry binary values in them, and one can be laid over memory
// somebody else owns, to read or write it in place.
//
// Owned memory grows in steps of 4096 bytes. Memory the stream does not own
// never grows: a write beyond it fails. A growth that fails sets a sticky
// error flag: isGood turns false, every later write answers 0, and the data
// already held stays as it was.
//
// The position may lie below 0 or beyond the size after a seek; reads and
// writes below 0 move nothing, and a write beyond the size fills the gap with
// zeros.
#pragma once

#include "storage/fstream.h"
#include "storage/imemorystream.h"

class FMemoryStream : public FStream, public Orvanta::IMemoryStream {
    CM_DECLARE_CLASS(FMemoryStream, FStream)

public:
    static constexpr int64 kGrowStep = 4096;

    FMemoryStream() = default;
    // Over length bytes at memory, which the caller owns and keeps alive.
    FMemoryStream(void* memory, int32 length);
    // Byte order, file type and the other's bytes in memory of its own,
    // positioned at their end.
    FMemoryStream(const FMemoryStream& other);
    // Becomes an owning copy of other's bytes (positioned at their end) and
    // takes its byte order; the error flag stays as it was.
    FMemoryStream& operator=(const FMemoryStream& other);
    ~FMemoryStream() override;

    // [any-thread] Also answers IMemoryStream's identifier with that part.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(FStream)

    using FStream::read;
    using FStream::write;

    // Moves other's memory, size, position and byte order here; other is left
    // empty, owning and at position 0.
    void take(FMemoryStream& other);

    // The bytes; null when the stream holds no memory.
    char* getData() const { return data; }
    int64 getSize() const { return size; }
    int64 getCapacity() const { return capacity; }
    bool ownsData() const { return ownsMemory; }
    // A size of 0 or less drops the memory (freeing it when owned) and the
    // position. Otherwise the capacity grows to the next multiple of 4096 when
    // needed; bytes added at the end are zero. Growth that is not possible
    // sets the error flag and changes nothing else.
    void setSize(int64 newSize);
    // Cuts owned memory to exactly the size (frees it at size 0); false for
    // memory the stream does not own.
    bool shrinkToSize();
    // Ends the data at the position, then as shrinkToSize; false with nothing
    // changed when the position lies outside the data.
    bool truncate();

    void rewind() override { position = 0; }
    bool isGood() const override { return !error; }
    // Writes all the data to destination in one write, from position 0.
    bool copyTo(FStream& destination) override;

    // Attribute form: the bytes as the binary value "Data". Storing copies them,
    // so the attribute stays valid whatever happens to the stream.
    bool storeAttributes(FAttributes* attributes) const override;
    bool restoreAttributes(FAttributes* attributes) override;
    // The stream becomes the binary value under key, positioned at 0; a
    // missing key leaves it empty. False when the memory cannot be had.
    bool restoreFromAttribute(const char* key, FAttributes& attributes);

    // Binary form: an int32 byte count, then the bytes. Reading refuses a
    // negative count or one beyond what the archive's stream still holds, and
    // leaves the position at 0.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    int64 readRaw(void* buffer, int64 count) override;
    int64 writeRaw(const void* buffer, int64 count) override;
    // Mode 2 never moves beyond the end; an unknown mode stays.
    int64 seek(int64 offset, int32 mode) override;
    int64 tell() override { return position; }
    using FStream::seek;
    using FStream::tell;

private:
    // Makes room for wanted bytes as the growth rule says; false (error set) when not possible.
    bool reserve(int64 wanted);
    void dropMemory();
    void zeroBetween(int64 from, int64 to);

    char* data = nullptr;
    int64 capacity = 0;
    int64 size = 0;
    bool ownsMemory = true;
    bool error = false;
    int64 position = 0;
};
