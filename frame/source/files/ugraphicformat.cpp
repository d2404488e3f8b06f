#include "files/ugraphicformat.h"

#include "services/translatedtext.h"

namespace {

// In the order of the colour model codes; the last one also stands for codes
// outside the list.
TranslatedText colourModelNames[] = {
    {"Monochrome"}, {"Palette"}, {"R G B"}, {"Grayscale"}, {"C M Y K"}, {"Y Cb Cr"}, {"Y C C K"}, {"(Unknown)"},
};

}  // namespace

const char* UGraphicFormat::colourModelName(int32 colourModel) {
    const bool known = colourModel >= kMonochrome && colourModel < kUnknownModel;
    return TranslatedText::get(colourModelNames[known ? colourModel : kUnknownModel]);
}
