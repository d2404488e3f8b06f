// UPoint: the class record and the stored forms of a point.
#include "drawing/upoint.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS(UPoint)

bool UPoint::readFrom(Orvanta::FStreamer& stream) {
    Point stored;
    if (!stream.readInt32(stored.x) || !stream.readInt32(stored.y)) return false;
    Point::operator=(stored);
    return true;
}

bool UPoint::writeTo(Orvanta::FStreamer& stream) const { return stream.writeInt32(x) && stream.writeInt32(y); }

bool UPoint::read(FArchive* archive) {
    return readFrom(*archive->getStream()) && archive->getResult() == FArchive::kResultGood;
}

bool UPoint::write(FArchive* archive) const {
    return writeTo(*archive->getStream()) && archive->getResult() == FArchive::kResultGood;
}

bool UPoint::storeAttributes(FAttributes* attributes) const {
    attributes->setInt("H", x);
    attributes->setInt("V", y);
    return true;
}

bool UPoint::restoreAttributes(FAttributes* attributes) {
    attributes->getInt32("H", x);
    attributes->getInt32("V", y);
    return true;
}
