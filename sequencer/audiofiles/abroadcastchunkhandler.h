// ABroadcastChunkHandler: the broadcast-wave extension ("bext" in WAVE
// files, an APPL chunk in AIFF files) over an audio file's attribute list.
// The payload is 602 bytes of fixed fields (description 256, originator 32,
// originator reference 32, date 10, time 8, time reference as two uint32
// low word first, version uint16, UMID 64, reserved 190), then the coding
// history to the end of the payload. All numbers are little-endian.
#pragma once

#include "base/ftypes.h"

class FStream;
class FFileType;
namespace OvMedia {
class PAttributes;
}

class ABroadcastChunkHandler {
public:
    static constexpr int64 kFixedSize = 602;
    static constexpr int64 kMinHistorySize = 200;
    // Longer histories are cut on reading: nothing sane carries more.
    static constexpr int64 kMaxHistorySize = 64 * 1024;
    static constexpr uint32 kOwnSize = 0xFFFFFFFF;

    explicit ABroadcastChunkHandler(OvMedia::PAttributes& attributes) : attributes(attributes) {}

    // Reads a payload of size bytes from the stream's position into the
    // attributes; false, attributes untouched, for a payload shorter than
    // the fixed fields or a short read.
    bool read(FStream& stream, int64 size);
    // 602 plus the coding history, at least 602 + 200, always even so that
    // no reader needs a pad byte after the chunk.
    int64 getSize();
    // Writes the fixed fields and a history area of size - 602 bytes
    // (kOwnSize: getSize's) holding the history and zeros.
    bool write(FStream& stream, int64 size);

private:
    OvMedia::PAttributes& attributes;
};

// The "Broadcast Wave File" type: a WAVE file that carries the extension.
FFileType& broadcastWaveFileType();
