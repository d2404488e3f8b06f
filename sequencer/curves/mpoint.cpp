#include "curves/mpoint.h"

#include "base/fattributes.h"
#include "services/point.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

namespace {
constexpr const char* kXKey = "X";
constexpr const char* kYKey = "Y";
}  // namespace

CM_DEFINE_CLASS(MPoint)

MPoint::MPoint(const Orvanta::Point& point) : x(point.x), y(point.y) {}

MPoint& MPoint::operator=(const MPoint& other) {
    x = other.x;
    y = other.y;
    return *this;
}

bool MPoint::read(FArchive* archive) {
    FStream* stream = archive ? archive->getStream() : nullptr;
    return stream && readFromStream(*stream) && archive->getResult() == FArchive::kResultGood;
}

bool MPoint::write(FArchive* archive) const {
    FStream* stream = archive ? archive->getStream() : nullptr;
    return stream && writeToStream(*stream) && archive->getResult() == FArchive::kResultGood;
}

bool MPoint::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    attributes->setFloat(kXKey, x);
    attributes->setFloat(kYKey, y);
    return true;
}

bool MPoint::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    attributes->getFloat(kXKey, x);
    attributes->getFloat(kYKey, y);
    return true;
}

bool MPoint::readFromStream(FStream& stream) {
    double newX = 0;
    double newY = 0;
    if (!stream.readDouble(newX) || !stream.readDouble(newY)) return false;
    x = newX;
    y = newY;
    return true;
}

bool MPoint::writeToStream(FStream& stream) const {
    return stream.writeDouble(x) && stream.writeDouble(y);
}
