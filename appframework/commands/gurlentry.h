// GUrlEntry, one named link of a URL collection. Only what the collection's
// list needs is here: the entry's flags.
#pragma once

#include "base/cmobject.h"

class GUrlEntry : public CmObject {
    CM_DECLARE_CLASS(GUrlEntry, CmObject)

public:
    // Bits of the flags: the entry came in through GUrlCollection::addEntry.
    static constexpr uint32 kAddedEntry = 1;

    uint32 getFlags() const { return flags; }
    void setFlags(uint32 newFlags) { flags = newFlags; }

private:
    uint32 flags = 0;
};
