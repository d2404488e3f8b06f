// Feeds arbitrary bytes to the binary object archive as records of the GUI's
// small value classes: rectangles, points, colours, brushes, pens, polygons,
// values and font descriptors. Each record must read or fail without harm.
#include "drawing/ubrush.h"
#include "drawing/ufontdesc.h"
#include "drawing/upen.h"
#include "drawing/upolygon.h"
#include "services/uvalue.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const char* const kClasses[] = {"URect", "UPoint", "UColor", "UBrush", "UPen", "UPolygon", "UValue", "UFontDesc"};
    if (size < 1) return 0;
    auto* stream = new FMemoryStream;
    stream->byteOrder = (data[0] & 1) ? Orvanta::FStreamer::kBigEndian : Orvanta::FStreamer::kLittleEndian;
    const char* className = kClasses[(data[0] >> 1) % (sizeof kClasses / sizeof kClasses[0])];
    stream->writeRaw(data + 1, int64(size - 1));
    stream->rewind();
    {
        FNewArchive archive(stream, false);
        for (int i = 0; i < 16; ++i) {
            CmObject* object = archive.readObject(className);
            if (!object) break;
            object->release();
        }
    }
    stream->release();
    return 0;
}
