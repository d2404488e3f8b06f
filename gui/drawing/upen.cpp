// UPen: the stored form.
#include "drawing/upen.h"

#include "storage/farchive.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS(UPen)

bool UPen::read(FArchive* archive) {
    Orvanta::FStreamer* stream = archive->getStream();
    UPen stored;
    if (!stored.color.read(archive) || !stream->readInt16(stored.style) || !stream->readInt16(stored.dash) ||
        !stream->readInt32(stored.width) || !stream->readFloat(stored.alpha) || !stream->readBool(stored.antialias))
        return false;
    *this = stored;
    return archive->getResult() == FArchive::kResultGood;
}

bool UPen::write(FArchive* archive) const {
    Orvanta::FStreamer* stream = archive->getStream();
    return color.write(archive) && stream->writeInt16(style) && stream->writeInt16(dash) &&
           stream->writeInt32(width) && stream->writeFloat(alpha) && stream->writeBool(antialias) &&
           archive->getResult() == FArchive::kResultGood;
}
