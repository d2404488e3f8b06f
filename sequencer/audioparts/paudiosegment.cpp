// PAudioSegment: its class record, and the maker audio clusters use.
#include "audioparts/paudiosegment.h"

#include "audiofiles/audiocluster.h"

CM_DEFINE_CLASS(PAudioSegment)

namespace {

const bool makerRegistered = (AudioCluster::setPlaybackSegmentMaker(&PAudioSegment::make), true);

}  // namespace

CmObject* PAudioSegment::make(AudioStream* stream, double start, double offset, double end) {
    auto* segment = new PAudioSegment;
    segment->bind(stream);
    segment->setStart(start);
    segment->setOffset(offset);
    segment->setEnd(end);
    return segment;
}
