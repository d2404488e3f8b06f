// PAudioSegment, the playback event of a stretch of audio: its bound object
// is the audio stream it plays, its offset the source position. Audio
// clusters make theirs through the maker this class registers at start-up.
#pragma once

#include "devices/pevent.h"

class AudioStream;

class PAudioSegment : public PEvent {
    CM_DECLARE_CLASS(PAudioSegment, PEvent)

public:
    PAudioSegment() = default;

    // A segment bound to stream over start..end (seconds), from offset.
    static CmObject* make(AudioStream* stream, double start, double offset, double end);
};
