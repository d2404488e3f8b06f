// AClusterSegment: the geometry the cluster's edits use, and persistence.
#include "audiofiles/aclustersegment.h"

#include "audiofiles/audiostream.h"
#include "base/fattributes.h"
#include "storage/farchive.h"
#include "storage/fstream.h"

CM_DEFINE_CLASS(AClusterSegment)

namespace {

constexpr const char* kStreamKey = "Stream";
constexpr const char* kOffsetKey = "Offset";
constexpr const char* kLengthKey = "Length";
constexpr const char* kStartKey = "Start";

}  // namespace

bool AClusterSegment::covers(const AClusterSegment& s) const {
    return start <= s.start && getLastFrame() >= s.getLastFrame();
}

bool AClusterSegment::liesInside(const AClusterSegment& s) const {
    return start > s.start && getLastFrame() < s.getLastFrame();
}

AClusterSegment* AClusterSegment::headOf(const AClusterSegment& s) const {
    return new AClusterSegment(s.stream, s.offset, s.start, start - s.start);
}

AClusterSegment* AClusterSegment::tailOf(const AClusterSegment& s) const {
    const int64 end = getEnd();
    return new AClusterSegment(s.stream, s.offset + (end - s.start), end, s.start + s.length - end);
}

void AClusterSegment::clipBefore(AClusterSegment& s) const { s.length = start - s.start; }

bool AClusterSegment::storeAttributes(FAttributes* attributes) const {
    if (!attributes) return false;
    if (stream) attributes->setObject(kStreamKey, stream, false);
    attributes->setInt(kOffsetKey, offset);
    attributes->setInt(kLengthKey, length);
    attributes->setInt(kStartKey, start);
    return true;
}

bool AClusterSegment::restoreAttributes(FAttributes* attributes) {
    if (!attributes) return false;
    CmObject* object = attributes->getObject(kStreamKey, AudioStream::kClassName);
    stream = static_cast<AudioStream*>(object);
    if (object) object->release();
    return attributes->getInt(kOffsetKey, offset) && attributes->getInt(kLengthKey, length) &&
           attributes->getInt(kStartKey, start);
}

bool AClusterSegment::write(FArchive* archive) const {
    FStream* out = archive->getStream();
    return archive->writeObject(stream) && out->writeInt64(offset) && out->writeInt64(length) &&
           out->writeInt64(start);
}

bool AClusterSegment::read(FArchive* archive) {
    CmObject* object = archive->readObject(AudioStream::kClassName);
    stream = static_cast<AudioStream*>(object);
    // The archive takes over the reference and gives it back when it ends.
    if (object && !archive->keepObject(object)) object->release();
    FStream* in = archive->getStream();
    return in->readInt64(offset) && in->readInt64(length) && in->readInt64(start);
}
