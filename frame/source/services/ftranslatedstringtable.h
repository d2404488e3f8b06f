// FTranslatedStringTable, a string table over a static list of identifiers
// and translatable texts: the texts it shows follow the user's language. The
// table neither copies nor frees the list, which must outlive it.
#pragma once

#include "services/fstringtable.h"
#include "services/translatedtext.h"

struct FTranslatedString {
    int32 id;
    TranslatedText* text;
};

class FTranslatedStringTable : public FStringTable {
public:
    explicit FTranslatedStringTable(std::span<const FTranslatedString> records) : records(records) {}

    int32 count() const override { return int32(records.size()); }
    // [main-thread] The translated text, looked up on first use.
    const char* stringAt(int32 index) const override;
    int32 idAt(int32 index) const override;

private:
    bool inRange(int32 index) const { return index >= 0 && size_t(index) < records.size(); }

    std::span<const FTranslatedString> records;
};
