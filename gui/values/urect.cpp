// URect and its kin: class records and the two stored forms of a rectangle.
#include "values/urect.h"

#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS(URect)
CM_DEFINE_CLASS(UMacRect)
CM_DEFINE_CLASS(USubView)

bool URect::read(FArchive* archive) {
    Orvanta::FStreamer* stream = archive->getStream();
    Rect stored;
    const bool complete = stream->readInt32(stored.top) && stream->readInt32(stored.left) &&
                          stream->readInt32(stored.bottom) && stream->readInt32(stored.right);
    if (complete) Rect::operator=(stored);
    return complete && archive->getResult() == FArchive::kResultGood;
}

bool URect::write(FArchive* archive) const {
    Orvanta::FStreamer* stream = archive->getStream();
    const bool written = stream->writeInt32(top) && stream->writeInt32(left) && stream->writeInt32(bottom) &&
                         stream->writeInt32(right);
    return written && archive->getResult() == FArchive::kResultGood;
}

bool URect::storeAttributes(FAttributes* attributes) const {
    attributes->setInt("L", left);
    attributes->setInt("T", top);
    attributes->setInt("R", right);
    attributes->setInt("B", bottom);
    return true;
}

bool URect::restoreAttributes(FAttributes* attributes) {
    attributes->getInt32("L", left);
    attributes->getInt32("T", top);
    attributes->getInt32("R", right);
    attributes->getInt32("B", bottom);
    return true;
}
