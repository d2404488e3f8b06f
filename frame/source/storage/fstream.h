// FStream, the byte stream under every file, memory block, buffer and archive
// of the base library. It is three things at once: a reference-counted
// CmObject; a streamer whose typed operations turn numbers into bytes in the
// stream's byte order over the four raw operations each kind of stream
// supplies; and the IBStream interface handed to plug-ins, which answers
// result codes. Every stream also carries the FFileType of what it holds.
//
// Raw operations answer 64-bit counts and positions: 0 at the end of the
// data, -1 on failure; a count of 0 or less moves nothing. A stream is used by
// one thread at a time.
#pragma once

#include "base/cmobject.h"
#include "files/ffiletype.h"
#include "storage/fstreamer.h"
#include "storage/ibstream.h"

class CmBuffer;
class UProgressHook;

class FStream : public CmObject, public Orvanta::FStreamer, public virtual Orvanta::IBStream {
    CM_DECLARE_ABSTRACT_CLASS(FStream, CmObject)

public:
    // Whole-stream copies and comparisons go in blocks of this size.
    static constexpr int32 kBlockSize = 1024;

    FStream() = default;
    // Byte order and file type; each kind of stream copies what it holds.
    FStream(const FStream& other);

    // [any-thread] Both parts answer for one object: IBStream's identifier
    // gives the interface part (with a reference); the rest goes to CmObject.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    CM_DELEGATE_REFCOUNT(CmObject)

    using CmObject::read;
    using CmObject::write;
    using FStreamer::seek;
    using FStreamer::tell;
    using FStreamer::kSeekSet;
    using FStreamer::kSeekCurrent;
    using FStreamer::kSeekEnd;

    virtual void rewind() = 0;
    virtual void flush();
    // True unless a kind of stream reports a failure it cannot recover from.
    virtual bool isGood() const;
    // Copies the whole stream from its start (rewinding first) in blocks;
    // false when the destination takes fewer bytes than given or a read fails.
    virtual bool copyTo(FStream& destination);
    // Reads one line into buffer (maxSize bytes with the zero) and answers
    // the length of the text. A line ended by CR LF loses both, one ended by
    // LF alone keeps the LF; a zero byte also ends the line. When the buffer
    // fills first, the rest of the line stays unread (on a stream that cannot
    // seek back, the one byte read beyond the room is lost).
    virtual int64 readLine(char* buffer, int64 maxSize);
    // The text's bytes, with its zero when asked; answers the bytes written.
    virtual int32 writeString(const char* text, bool withTerminator);
    // Ignored here; streams that report progress keep the hook.
    virtual FStream* setProgressHook(UProgressHook* hook);

    // [any-thread] The interface forms of the raw operations: 0 success,
    // 1 failure, 2 invalid argument. A read of no bytes is a failure, and so
    // is a write that takes fewer bytes than given; neither stores a count.
    tresult read(void* buffer, int32 count, int32* countRead) override;
    tresult write(const void* buffer, int32 count, int32* countWritten) override;
    // Modes other than 1 and 2 seek from the start.
    tresult seek(int64 position, int32 mode, int64* newPosition) override;
    tresult tell(int64* position) override;

    FFileType& getFileType() { return fileType; }
    const FFileType& getFileType() const { return fileType; }
    void setFileType(const FFileType& type) { fileType = type; }

    // Copy count bytes between the current positions of both streams, in
    // blocks; stop and answer false at the first short read or write.
    bool copyBytesFrom(FStream& source, uint32 count);
    bool copyBytesTo(FStream& destination, uint32 count) { return destination.copyBytesFrom(*this, count); }
    // The whole source, from its start, as in copyTo.
    bool copyAllFrom(FStream& source);
    // True when both streams hold the same bytes from start to end.
    static bool compareContents(FStream& a, FStream& b);

    // Counted text: an int32 byte count that includes the zero (0 for null),
    // then the bytes. True when everything was written.
    bool writeCountedString(const char* text);
    // A new malloc'd zero-terminated text (free it with free), or null when
    // the count cannot be read, is below 1, exceeds the bytes the stream still
    // holds, or the bytes are cut short. Only the count is consumed when it is
    // below 1.
    char* readCountedString();
    // What writeCountedString writes: the text's length plus 5 (4 for null).
    static int32 countedStringSize(const char* text);
    // Reads one line into line as a zero-terminated text whose fill size is
    // its length, and moves past the line and the run of CR and LF after it.
    // With trim, spaces and tabs at both ends are dropped. False at the end of
    // the data or when the stream cannot seek.
    bool readTextLine(CmBuffer& line, bool trim);

    // The same operations under the names some callers use.
    bool writeCString(const char* text) { return writeCountedString(text); }
    char* readCString() { return readCountedString(); }
    bool copyFrom(FStream& source, uint32 count) { return copyBytesFrom(source, count); }

private:
    static bool copyWhole(FStream& source, FStream& destination);
    char* readCountedBytes(int32 count);
    // length bytes from first into line, with a zero after them.
    bool readRange(CmBuffer& line, int64 first, int64 length);

    FFileType fileType;
};
