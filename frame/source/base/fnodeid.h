// FNodeID, a stored node path as documents keep it (attribute "plugNodeID"):
// a memory stream holding, from its start, pairs of the marker "CONT" (an
// int32) and one node id (an int32 count including the zero, then the
// bytes), the first id being the root's. Paths are written most significant
// byte first; paths written the other way round are recognised by their
// first marker and read as well.
#pragma once

#include "storage/fmemorystream.h"

class FNodeID : public FMemoryStream {
    CM_DECLARE_CLASS(FNodeID, FMemoryStream)

public:
    // "CONT" read as a big-endian integer.
    static constexpr int32 kContinueMarker = 0x434F4E54;

    FNodeID();
    FNodeID(const FNodeID& other) = default;
    FNodeID& operator=(const FNodeID&) = delete;

    // The ids joined by backslashes, the root's only with includeFirst (so
    // that, without it, the result is a path for FNode::findChildByPath from
    // the root). A path cut short counts as complete; false only when the
    // first marker is wrong in both byte orders. The stream's byte order is
    // the same afterwards.
    bool getPath(Orvanta::String& out, bool includeFirst);

    // Another node path with the same bytes.
    bool isEqual(const CmObject* other) const override;
};
