// UGrayScheme: standard colours with the highlight for the selection.
#include "drawing/ugrayscheme.h"

#include "platform/draw/theme.h"

bool UGrayScheme::initColors() {
    setStandardColors();
    if (auto highlight = plat::draw::Theme::current().highlight())
        setSlotColor(kSelect, UColor(highlight->red, highlight->green, highlight->blue));
    return true;
}
