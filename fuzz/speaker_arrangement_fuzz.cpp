// Feeds outside bytes to the binary form of a speaker arrangement, in both
// byte orders: the read must refuse or finish without crashing, without a
// long loop and with a list of at most two speakers (the restore rule).
#include "audiofiles/aspeakerarrangement.h"

#include "storage/fmemorystream.h"
#include "storage/tests/streamonlyarchive.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (int16 byteOrder : {Orvanta::FStreamer::kBigEndian, Orvanta::FStreamer::kLittleEndian}) {
        auto* stream = new FMemoryStream;
        stream->byteOrder = byteOrder;
        stream->writeRaw(data, int64(size));
        stream->rewind();
        StreamOnlyArchive archive(stream, false);
        ASpeakerArrangement arrangement(15);
        if (arrangement.read(&archive) && arrangement.count() > 2) std::abort();
        arrangement.getType();
        arrangement.getChannelMask();
        arrangement.makeUnique();
        stream->release();
    }
    return 0;
}
