// MetadataChunks: the broadcast and iXML chunks of the header rewriters.
#include "audiofiles/metadatachunks.h"

#include "audiofiles/abroadcastchunkhandler.h"
#include "audiofiles/aixmlhandler.h"
#include "audiofiles/audioattributekeys.h"
#include "media/attributes/chunklist.h"
#include "media/attributes/pattributes.h"
#include "storage/fmemorystream.h"

#include <vector>

namespace MetadataChunks {

namespace {

bool readAt(FStream& stream, int64 position, void* bytes, int64 count) {
    return stream.seek(position, FStream::kSeekSet) == position && stream.readRaw(bytes, count) == count;
}

}  // namespace

void readIXml(FStream& stream, int64 size, OvMedia::PAttributes& attributes) {
    if (size <= 0 || size > kMaxXmlSize) return;
    std::vector<char> bytes(static_cast<size_t>(size));
    if (stream.readRaw(bytes.data(), size) != size) return;
    FMemoryStream document(bytes.data(), int32(size));
    AIXmlHandler handler(&attributes);
    handler.read(document);
}

bool rewrite(FStream& stream, ChunkList& list, OvMedia::PAttributes& attributes, const IChunkHeader& bextId,
             const IChunkHeader& ixmlId) {
    // A header whose chunks claim more than the file holds is damaged: nothing
    // is written after the claims.
    if (list.reachesBeyond(stream.seek(0, FStream::kSeekEnd))) return false;
    const int32 bext = list.find(bextId);
    if (bext >= 0 && list.at(bext).size >= ABroadcastChunkHandler::kFixedSize) {
        ABroadcastChunkHandler handler(attributes);
        const int64 at = list.payloadOffset(bext);
        if (stream.seek(at, FStream::kSeekSet) != at || !handler.write(stream, list.at(bext).size)) return false;
    }
    if (!attributes.has(AudioAttributeKey::kChunkIXML)) return true;
    AIXmlHandler xml(&attributes);
    FMemoryStream* document = nullptr;
    const int32 old = list.find(ixmlId);
    std::vector<char> oldBytes;
    if (old >= 0 && list.at(old).size > 0 && list.at(old).size <= kMaxXmlSize) {
        oldBytes.resize(size_t(list.at(old).size));
        if (readAt(stream, list.payloadOffset(old), oldBytes.data(), int64(oldBytes.size()))) {
            FMemoryStream existing(oldBytes.data(), int32(oldBytes.size()));
            document = xml.write(&existing);
        }
    }
    if (!document) document = xml.write(nullptr);
    if (!document) return false;
    const bool placed = list.blank(stream, ixmlId) && list.compact(stream) &&
                        list.place(stream, ixmlId.cloneId(), reinterpret_cast<const uint8*>(document->getData()),
                                   document->getSize());
    document->release();
    return placed;
}

}  // namespace MetadataChunks
