#include "services/translatedtext.h"

#include "services/utranslator.h"

const char* TranslatedText::get(TranslatedText& record) {
    if (!record.text || !*record.text) return "";
    if (!record.translated) {
        record.text = UTranslator::instance().translate(record.text);
        record.translated = 1;
    }
    return record.text;
}
