// Records of the GUI's small value classes in the binary object archive:
// rectangles, points, colours, brushes, pens, polygons, values, font
// descriptors and shadows. The first byte chooses the class (bits 1 up) and the byte
// order (bit 0); each record must read or fail without harm.
#include "base/classregistry.h"
#include "drawing/ubrush.h"
#include "drawing/ufontdesc.h"
#include "drawing/upen.h"
#include "drawing/upolygon.h"
#include "drawing/ushadow.h"
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "services/uvalue.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <iterator>

namespace {

constexpr const char* kClasses[] = {"URect",  "UPoint", "UColor",    "UBrush", "UPen",
                                    "UPolygon", "UValue", "UFontDesc", "UShadow"};

int16 byteOrderOf(uint8_t selector) {
    return (selector & 1) ? Orvanta::FStreamer::kBigEndian : Orvanta::FStreamer::kLittleEndian;
}

std::string recordOf(uint8_t selector, CmObject* object) {
    FMemoryStream stream;
    stream.byteOrder = byteOrderOf(selector);
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(object);
    }
    return std::string(1, char(selector)) + fuzz::bytesOf(stream);
}

}  // namespace

LUMORA_FUZZ_SEEDS(drawing_records) {
    fuzz::Seeds seeds;
    for (uint8_t index = 0; index < std::size(kClasses); ++index) {
        CmObject* object = FClassRegistry::instance().createObject(kClasses[index]);
        if (!object) continue;
        for (uint8_t order : {0, 1}) seeds.push_back(recordOf(uint8_t(index << 1 | order), object));
        object->release();
    }
    // A few with content: a triangle, a colour of its own and a named font.
    auto* polygon = new UPolygon;
    for (const Orvanta::Point point : {Orvanta::Point{0, 0}, Orvanta::Point{40, 0}, Orvanta::Point{20, 30}})
        polygon->addPoint(point);
    auto* brush = new UBrush(UColor(uint16(0x1234), uint16(0x8000), uint16(0xFFFF)));
    auto* font = new UFontDesc(3, "Sans");
    for (auto [index, object] : {std::pair<uint8_t, CmObject*>{5, polygon}, {3, brush}, {7, font}}) {
        for (uint8_t order : {0, 1}) seeds.push_back(recordOf(uint8_t(index << 1 | order), object));
        object->release();
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(drawing_records) {
    if (size < 1) return 0;
    auto* stream = new FMemoryStream;
    stream->byteOrder = byteOrderOf(data[0]);
    const char* className = kClasses[(data[0] >> 1) % std::size(kClasses)];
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
