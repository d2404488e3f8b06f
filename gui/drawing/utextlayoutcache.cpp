// The text layout cache and its entries.
#include "drawing/utextlayoutcache.h"

namespace {

plat::fonts::FontSpec specOf(const UFont& font) {
    plat::fonts::FontSpec spec;
    spec.family = plat::fonts::familyOf(font.getFontID());
    if (spec.family.empty()) spec.family = font.getName();
    spec.size = font.getSize();
    int16 style = font.getStyle();
    spec.bold = style & UFont::kBold;
    spec.italic = style & UFont::kItalic;
    spec.underline = style & UFont::kUnderline;
    spec.condensed = style & UFont::kCondensed;
    spec.extended = style & UFont::kExtended;
    return spec;
}

plat::fonts::Rgb rgbOf(const UColor& color) {
    uint32 rgb = color.getRGB();
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0};
}

}  // namespace

UTextLayout::UTextLayout(const UFont& font)
    : font(font), layout(std::make_unique<plat::fonts::TextLayout>(specOf(font), rgbOf(font.getColor()))) {}

bool UTextLayout::matches(const UFont& other) const {
    // The identifier, text mode, scale and flags do not change the layout;
    // nor does the colour, which the devices give each time they draw, so
    // that the cache does not grow with every colour text is drawn in.
    return font.getSize() == other.getSize() && font.getStyle() == other.getStyle() &&
           FString(font.getName()).compare(other.getName()) == 0;
}

UTextLayoutCache& UTextLayoutCache::instance() {
    static UTextLayoutCache cache;
    return cache;
}

UTextLayoutCache::~UTextLayoutCache() {
    for (UTextLayout* entry : entries) entry->decRef();
}

plat::fonts::TextLayout* UTextLayoutCache::layoutFor(const UFont& font) {
    for (UTextLayout* entry : entries)
        if (entry->matches(font)) return entry->getLayout();
    auto* entry = new UTextLayout(font);
    if (entry->getLayout()->valid()) {
        entries.push_back(entry);
        return entry->getLayout();
    }
    entry->decRef();
    return entries.empty() ? nullptr : entries.front()->getLayout();
}
