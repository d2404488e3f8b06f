// Yes/no values.
#include "values/uyesnovalue.h"

#include "services/translatedtext.h"

namespace {

TranslatedText kYes{"Yes"};
TranslatedText kNo{"No"};

}  // namespace

void UYesNoValue::getString(Orvanta::String& out) const {
    out = TranslatedText::get(getIntValue() ? kYes : kNo);
}
