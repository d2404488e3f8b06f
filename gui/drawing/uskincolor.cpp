// USkinColor: resolving the name against the current scheme.
#include "drawing/uskincolor.h"

#include "drawing/uscheme.h"

USkinColor::USkinColor(const char* name, const UColor& defaultColor)
    : UColor(int32(0)), name(name ? name : ""), defaultRGB(defaultColor.getRGB()) {
    resolve();
}

USkinColor::USkinColor(const char* name, int32 standardIndex) : USkinColor(name, UColor(standardIndex)) {}

void USkinColor::resolve() {
    UScheme* scheme = UScheme::getCurrent();
    if (!scheme || !scheme->getColorByName(name.text(), *this)) setRGB(defaultRGB);
}
