// Outside bytes as the stored form of an audio format, in both byte orders:
// the read must refuse or finish, and a refused read leaves the record as it was.
#include "audiofiles/audioformat.h"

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
        AudioFormat format(44100.0f, 16, 2);
        if (!format.read(&archive) && (format.rate != 44100.0f || format.sampleSize != 16 || format.channels != 2))
            std::abort();
        format.getSampleFormat();
        stream->release();
    }
    return 0;
}
