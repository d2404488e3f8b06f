// Translation texts (the program's, skins' and plug-ins'), read into a
// translator of their own: an options byte (bit 0: the language table too),
// then the text. A failed parse is described as the error report shows it.
#include "base/obuffer.h"
#include "fuzztarget.h"
#include "services/dictionnaryparser.h"
#include "services/utranslator.h"

#include <string>

LUMORA_FUZZ_SEEDS(translation_dictionary) {
    const std::string table = "<?xml version=\"1.0\"?>\n"
                              "<LanguageTable> <language key=\"de\">Deutsch</language> "
                              "<language key=\"jp\">Japanese</language> </LanguageTable>\n"
                              "<StringTable>\n"
                              "   <String Key=\"Cancel\"> <de>Abbrechen</de> <us>Cancel</us> </String>\n"
                              "   <String Key=\"Quote\"> <de>\\\"x\\\" \\< \\\\ \\n \\t</de> </String>\n"
                              "   <!-- a comment --> <? an instruction ?>\n"
                              "   <String Key=\"Caf\xE9\"> <de>Caf\xE9</de> <jp>\x82\xA0</jp> </String>\n"
                              "</StringTable>\n";
    return {std::string(1, '\1') + table, std::string(1, '\0') + table};
}

LUMORA_FUZZ_TARGET(translation_dictionary) {
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    UTranslator translator;
    DictionnaryParser parser(&translator, text.c_str(), int32(text.size()), data[0] & 1);
    if (parser.parse()) return 0;
    Orvanta::Buffer report;
    parser.describeError(report);
    return 0;
}
