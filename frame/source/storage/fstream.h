// FStream, the byte stream under every file, memory block and archive of the
// base library: a reference-counted CmObject whose streamer part reads and
// writes numbers in the stream's byte order over the raw operations that each
// kind of stream supplies. A stream is used by one thread at a time.
#pragma once

#include "base/cmobject.h"
#include "storage/fstreamer.h"

class FStream : public CmObject, public Orvanta::FStreamer {
    CM_DECLARE_ABSTRACT_CLASS(FStream, CmObject)

public:
    FStream() = default;
    // Takes the other's byte order; each kind of stream copies what it holds.
    FStream(const FStream&) = default;

    virtual void rewind() = 0;
    // False once the stream has failed in a way it cannot recover from.
    virtual bool isGood() const;
    // Writes the text's bytes, with its terminating zero when asked; answers
    // the number of bytes written.
    virtual int32 writeString(const char* text, bool withZero);

    // Counted text: an int32 byte count that includes the zero (0 for null),
    // then the bytes. True when everything was written.
    bool writeCString(const char* text);
    // A new malloc'd zero-terminated text (free it with free), or null when the
    // count cannot be read, is below 1, exceeds the bytes the stream still
    // holds, or the bytes are cut short.
    char* readCString();
    // Copies count bytes from source's position in blocks of 1024 bytes; stops
    // and answers false at the first short read or write.
    bool copyFrom(FStream& source, uint32 count);

private:
    char* readCStringBytes(int32 count);
};
