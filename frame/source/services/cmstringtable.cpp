// CmStringTable: entries held as owned CmStringWithId objects.
#include "services/cmstringtable.h"

#include "base/cmstring.h"

CmStringTable::CmStringTable() : entries(0, 10) { entries.setOwnership(CmContainer::kOwned); }

void CmStringTable::add(int32 id, const char* text) {
    auto* entry = new CmStringWithId(text, id);
    if (!entries.add(entry)) entry->release();
}

const char* CmStringTable::stringAt(int32 index) const {
    const auto* entry = static_cast<const CmStringWithId*>(entries.at(index));
    return entry ? entry->text() : nullptr;
}

int32 CmStringTable::idAt(int32 index) const {
    const auto* entry = static_cast<const CmStringWithId*>(entries.at(index));
    return entry ? entry->id : -1;
}
