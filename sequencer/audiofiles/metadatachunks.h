// The metadata chunks that WAVE and AIFF files share: the broadcast
// extension and the iXML document. Both header rewriters update them the
// same way through their chunk list: the broadcast chunk in place, the iXML
// document blanked, the list compacted and a new document placed.
#pragma once

#include "base/ftypes.h"

class ChunkList;
class FStream;
class IChunkHeader;
namespace OvMedia {
class PAttributes;
}

namespace MetadataChunks {

// Documents beyond this are skipped on reading.
constexpr int64 kMaxXmlSize = 16 * 1024 * 1024;

// Reads an iXML payload of size bytes from the stream's position.
void readIXml(FStream& stream, int64 size, OvMedia::PAttributes& attributes);

// Rewrites the broadcast chunk found in the list in place and, when the
// attributes ask for iXML ("ChunkIXML"), replaces the old document by a new
// one; without it an old document is left alone. False, nothing written,
// when a chunk claims to reach beyond the file; false when the stream fails
// or the new document cannot be placed.
bool rewrite(FStream& stream, ChunkList& list, OvMedia::PAttributes& attributes, const IChunkHeader& bextId,
             const IChunkHeader& ixmlId);

}  // namespace MetadataChunks
