// GUrlCollection, an ordered list of links (GUrlEntry), read from an XML
// attribute archive. The collection owns its entries.
#pragma once

#include "base/cmarray.h"
#include "commands/gurlentry.h"

class FStream;

class GUrlCollection : public CmObject {
    CM_DECLARE_CLASS(GUrlCollection, CmObject)

public:
    GUrlCollection();
    // Copies of the entries.
    GUrlCollection(const GUrlCollection& other) = default;

    int32 count() const { return entries.size(); }
    // Null outside 0 to count - 1.
    GUrlEntry* entryAt(int32 index) const;
    // Marks the entry as added and appends it; the collection takes over the
    // caller's reference.
    void addEntry(GUrlEntry* entry);
    // Reads the XML attribute archive whose document element is rootName
    // from the stream (left open) and restores the collection from it; false
    // when the stream holds no such document or the restore fails.
    bool loadXml(FStream* stream, const char* rootName);

private:
    static constexpr int32 kGrowDelta = 10;

    CmArray entries;
};
