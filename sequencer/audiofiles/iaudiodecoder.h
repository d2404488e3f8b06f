// IAudioDecoder: reads the frames of one audio file for the host. A decoder
// is made by a file handler, opened on the stream of the file's data with the
// file's attribute set (where it publishes the format), read and sought in
// whole frames, then closed. Used by one thread at a time.
#pragma once

#include "base/funknown.h"

namespace Orvanta {
class IBStream;
}
namespace OvMedia {
class IAttributes;
}

class IAudioDecoder : public Orvanta::FUnknown {
public:
    static constexpr Orvanta::FUID iid{0xF79F96F0, 0x063F42E0, 0xA07B2B5A, 0xD5079134};

    // [main-thread] Reads the format, publishes it on attributes and keeps
    // a reference to stream until close. 0 when opened, 1 otherwise.
    virtual tresult open(Orvanta::IBStream* stream, OvMedia::IAttributes* attributes) = 0;
    // [any-thread]
    virtual int32 queryInteger() = 0;
    // [any-thread] Up to frames raw frames into buffer, which holds at
    // least that many; answers the whole frames read, -1 on failure.
    virtual int32 read(void* buffer, int32 frames) = 0;
    // [any-thread] Moves to frame (0 is the start of the stream); answers
    // the new frame position, -1 on failure.
    virtual int64 seek(int64 frame) = 0;
    // [any-thread] Gives the stream back; 0.
    virtual tresult close() = 0;

protected:
    ~IAudioDecoder() = default;
};
