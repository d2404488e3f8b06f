// FTranslatedStringTable: texts through the translator.
#include "services/ftranslatedstringtable.h"

const char* FTranslatedStringTable::stringAt(int32 index) const {
    if (!inRange(index) || !records[index].text) return nullptr;
    return TranslatedText::get(*records[index].text);
}

int32 FTranslatedStringTable::idAt(int32 index) const { return inRange(index) ? records[index].id : -1; }
