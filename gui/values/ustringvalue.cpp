// Text values.
#include "values/ustringvalue.h"

#include <cstring>

void UStringValue::setString(const char* newText) {
    if (!newText) newText = "";
    if (std::strcmp(text.text(), newText) == 0) return;
    text.assign(newText);
    changed(kChanged);
}

void UStringValue::applyString(const char* newText) {
    setString(newText);
    notifyTarget();
}
