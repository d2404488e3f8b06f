// CmStringTable, a string table that keeps its own copies of the texts, in
// the order they were added.
#pragma once

#include "base/cmarray.h"
#include "services/fstringtable.h"

class CmStringTable : public FStringTable {
public:
    CmStringTable();

    // Appends an entry with a copy of text (null: no text, shown as empty).
    void add(int32 id, const char* text);

    int32 count() const override { return entries.size(); }
    // The entry's text; the empty text when it has none.
    const char* stringAt(int32 index) const override;
    int32 idAt(int32 index) const override;

private:
    CmArray entries;
};
