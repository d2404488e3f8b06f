#include "commands/gurlcollection.h"

#include "storage/fxmlsettingsfiles.h"

CM_DEFINE_CLASS(GUrlCollection)

GUrlCollection::GUrlCollection() : entries(0, kGrowDelta) { entries.setOwnership(CmContainer::kOwned); }

GUrlEntry* GUrlCollection::entryAt(int32 index) const { return static_cast<GUrlEntry*>(entries.at(index)); }

void GUrlCollection::addEntry(GUrlEntry* entry) {
    if (!entry) return;
    entry->setFlags(entry->getFlags() | GUrlEntry::kAddedEntry);
    entries.add(entry);
}

bool GUrlCollection::loadXml(FStream* stream, const char* rootName) {
    return loadObjectFromXmlStream(stream, rootName, this);
}
