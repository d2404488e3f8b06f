// FStringTable: the lookups over count, stringAt and idAt.
#include "services/fstringtable.h"

#include "services/istringlist.h"

#include <cstring>

int32 FStringTable::indexOfId(int32 id) const {
    const int32 n = count();
    for (int32 i = 0; i < n; ++i)
        if (idAt(i) == id) return i;
    return -1;
}

const char* FStringTable::getString(int32 id) const {
    const int32 index = indexOfId(id);
    return index >= 0 ? stringAt(index) : nullptr;
}

bool FStringTable::getString(int32 id, Orvanta::String& out) const {
    const int32 index = indexOfId(id);
    if (index < 0) return false;
    out.assign(stringAt(index));
    return true;
}

bool FStringTable::findId(const char* text, int32& id) const {
    if (!text) return false;
    const int32 n = count();
    for (int32 i = 0; i < n; ++i) {
        const char* entry = stringAt(i);
        if (entry && std::strcmp(entry, text) == 0) {
            id = idAt(i);
            return true;
        }
    }
    return false;
}

int32 FStringTable::getId(const char* text) const {
    int32 id = -1;
    return findId(text, id) ? id : -1;
}

void FStringTable::fillList(Orvanta::IStringList& list) const {
    list.clearList();
    const int32 n = count();
    for (int32 i = 0; i < n; ++i) list.appendString(stringAt(i));
}

void FStringTable::fillListWithIds(Orvanta::IStringList& list, std::span<const int32> ids) const {
    list.clearList();
    for (const int32 id : ids)
        if (const int32 index = indexOfId(id); index >= 0) list.appendString(stringAt(index));
}
