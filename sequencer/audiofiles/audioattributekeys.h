// The keys under which an audio file keeps its format and metadata in its
// attribute list, shared by the file handlers and every reader of that list,
// with the values a file starts from before a handler has parsed anything.
// Spellings are stored data: "ChunkBroadast" is kept as files carry it.
#pragma once

#include "base/ftypes.h"

namespace AudioAttributeKey {

// The format.
constexpr const char* kMediaType = "MediaType";              // text
constexpr const char* kFilePath = "FilePath";                // object: the path
constexpr const char* kSampleRate = "AudioSampleRate";       // float, Hz
constexpr const char* kFrameFormat = "AudioFrameFormat";     // integer
constexpr const char* kSampleFormat = "AudioSampleFormat";   // integer
constexpr const char* kSampleSize = "AudioSampleSize";       // integer, bits
constexpr const char* kFrameSize = "AudioFrameSize";         // integer, bytes
constexpr const char* kByteOrder = "AudioByteOrder";         // integer
constexpr const char* kChannels = "AudioChannels";           // integer
constexpr const char* kFrameCount = "MediaFrameCount";       // integer
constexpr const char* kChannelList = "AudioChannelList";     // list of lists with "ChannelType"
constexpr const char* kChannelType = "ChannelType";          // integer, a speaker type
constexpr const char* kBitRate = "AudioBitRate";             // float, bits per second

// Metadata.
constexpr const char* kOriginTime = "AudioOriginTime";                        // float, seconds
constexpr const char* kOriginTimeSamples = "TempAttrOriginTimeSamples";       // integer, temporary
constexpr const char* kDuration = "MediaDuration";                            // float, seconds
constexpr const char* kMUID = "AudioMUID";                                    // text
constexpr const char* kAuthor = "MediaAuthor";
constexpr const char* kRecordDate = "AudioRecordDate";
constexpr const char* kNotes = "AudioNotes";
constexpr const char* kProjectName = "MediaProjectName";
constexpr const char* kBWFDescription = "AudioBWFDescription";                // text
constexpr const char* kBWFOrigRef = "AudioBWFOrigRef";                        // text
constexpr const char* kBWFCodingHistory = "AudioBWFCodingHistory";            // text
constexpr const char* kChunkBroadcast = "ChunkBroadast";                      // integer 1
constexpr const char* kChunkIXML = "ChunkIXML";                               // marker
constexpr const char* kChunkREX = "ChunkREX";                                 // integer 1
constexpr const char* kREXSliceList = "AudioREXSliceList";                    // list of lists
constexpr const char* kMarkerStart = "AudioMarkerStart";                      // float, frames
constexpr const char* kMarkerEnd = "AudioMarkerEnd";                          // float
constexpr const char* kMarkerRefTime = "AudioMarkerRefTime";                  // float, ticks

// The musical attributes of a loop.
constexpr const char* kMusicalTempo = "MusicalTempo";          // float, beats per minute
constexpr const char* kMusicalPPQBase = "MusicalPPQBase";      // integer
constexpr const char* kMusicalSignature = "MusicalSignature";
constexpr const char* kMusicalBeats = "MusicalBeats";
constexpr const char* kMusicalRootKey = "MusicalRootKey";
constexpr const char* kTempoSync = "TempoSync";
constexpr const char* kHitpointList = "AudioHitpointList";

// The musical attributes an AIFF handler copies between two lists.
constexpr const char* kMusicalKeys[] = {kMusicalSignature, kMusicalBeats, kMusicalTempo,
                                        kMusicalRootKey,   kTempoSync,    kHitpointList};

}  // namespace AudioAttributeKey

// The values an audio file starts from.
namespace AudioAttributeInitial {
constexpr const char* kMediaType = "Audio";
constexpr double kSampleRate = 44100.0;
constexpr int64 kFrameFormat = 0;
constexpr int64 kSampleFormat = 1;
constexpr int64 kSampleSize = 16;
constexpr int64 kFrameSize = 2;
constexpr int64 kByteOrder = 0;
constexpr int64 kChannels = 1;
constexpr int64 kFrameCount = 0;
}  // namespace AudioAttributeInitial
