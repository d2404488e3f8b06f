// TranslatedText, a user-visible literal of the program: written in American
// English in the source and translated by the translator at its first use,
// which the record then keeps for the rest of the run. Units define one per
// literal as static data:
//
//     static TranslatedText kCancel{"Cancel"};
//     button.setTitle(TranslatedText::get(kCancel));
#pragma once

#include "base/ftypes.h"

struct TranslatedText {
    // The source text, replaced by its translation at the first use.
    const char* text;
    uint8 translated = 0;

    // [main-thread] The translation; the empty text for a null or empty one.
    // A text used before the translation is loaded keeps its source text.
    static const char* get(TranslatedText& record);
};
