#include "streamrecord.h"

namespace fuzz {

void readStreamRecord(const uint8_t* data, size_t size, const std::function<void(FArchive&)>& read) {
    for (int16 byteOrder : {Orvanta::FStreamer::kBigEndian, Orvanta::FStreamer::kLittleEndian}) {
        auto* stream = new FMemoryStream;
        stream->byteOrder = byteOrder;
        stream->writeRaw(data, int64(size));
        stream->rewind();
        {
            StreamOnlyArchive archive(stream, false);
            read(archive);
        }
        stream->release();
    }
}

}  // namespace fuzz
