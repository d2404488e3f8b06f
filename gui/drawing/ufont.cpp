// UFont: construction, the standard fonts and the cached metrics.
#include "drawing/ufont.h"

#include <strings.h>

#include "drawing/ufonttable.h"
#include "drawing/utextlayoutcache.h"

CM_DEFINE_CLASS(UFont)

namespace {

struct StandardEntry {
    int32 fontID;
    const char* name;
};

const char* const kStandardNames[UFont::kStandardFontCount] = {"System", "Geneva", "Helvetica",
                                                               "Courier", "Times", "Symbol"};

StandardEntry romanTable[UFont::kStandardFontCount] = {
    {0, "Chicago"}, {3, "Geneva"}, {21, "Helvetica"}, {22, "Courier"}, {20, "Times Roman"}, {23, "Symbol"}};
StandardEntry japaneseTable[UFont::kStandardFontCount] = {
    {0, "Osaka"}, {0, "Osaka"}, {0, "Osaka"}, {0, "Osaka"}, {0, "Osaka"}, {23, "Symbol"}};
bool japaneseInterface = false;

StandardEntry* currentTable() { return japaneseInterface ? japaneseTable : romanTable; }

int32 clampStandardIndex(int32 index) { return index < 0 || index >= UFont::kStandardFontCount ? 0 : index; }

// Mac family names are looked up as they are, then through the alias table:
// the numbers they start with mean nothing to our font list.
void resolve(StandardEntry& entry, const char* name) {
    UFontTable* table = UFontTable::instance();
    UFontDesc* found = table->findByName(name);
    if (!found) found = table->findByName(plat::fonts::aliasFor(name).c_str());
    if (found) entry.fontID = found->getFontID();
}

}  // namespace

UFont::UFont(int32 standardIndex, int32 size, int16 style, int16 textMode, float scale)
    : size(size), style(style), textMode(textMode), scale(scale) {
    setStandardFont(standardIndex);
}

UFont::UFont(int32 fontID, const char* name, int32 size, int16 style, int16 textMode, float scale)
    : size(size), style(style), textMode(textMode), scale(scale), fontID(fontID), name(name) {}

UFont::UFont(const UFont& other) : CmObject(other) { *this = other; }

UFont::UFont(const UFont& other, int32 newSize) : UFont(other) { size = newSize; }

UFont& UFont::operator=(const UFont& other) {
    if (this == &other) return *this;
    color = other.color;
    fontID = other.fontID;
    name = other.name;
    textMode = other.textMode;
    size = other.size;
    style = other.style;
    scale = other.scale;
    flags = other.flags;
    if (other.metrics) other.metrics->incRef();
    dropMetrics();
    metrics = other.metrics;
    return *this;
}

UFont::~UFont() { dropMetrics(); }

void UFont::dropMetrics() {
    if (metrics) metrics->decRef();
    metrics = nullptr;
}

void UFont::setFont(int32 newFontID, const char* newName) {
    fontID = newFontID;
    name = newName;
    dropMetrics();
}

void UFont::setStandardFont(int32 index) {
    dropMetrics();
    const StandardEntry& entry = currentTable()[clampStandardIndex(index)];
    fontID = entry.fontID;
    name = entry.name;
    getMetrics();
}

UFontMetrics* UFont::getMetrics() {
    if (!metrics) metrics = new UFontMetrics(plat::fonts::metrics(fontID));
    return metrics;
}

plat::fonts::TextLayout* UFont::getTextLayout() {
    if (fontID == 0) {
        if (UFontDesc* fallback = UFontTable::instance()->getDefaultFont()) setFont(fallback->getFontID(), fallback->getName());
    }
    return UTextLayoutCache::instance().layoutFor(*this);
}

bool UFont::read(FArchive*) { return true; }

bool UFont::write(FArchive*) const { return true; }

int32 UFont::standardFontIndex(const char* text) {
    if (!text) return -1;
    for (int32 i = 0; i < kStandardFontCount; ++i)
        if (strcasecmp(text, kStandardNames[i]) == 0) return i;
    return -1;
}

const char* UFont::standardFontName(int32 index) { return kStandardNames[clampStandardIndex(index)]; }

int32 UFont::standardFontID(int32 index) { return currentTable()[clampStandardIndex(index)].fontID; }

const char* UFont::standardFontTableName(int32 index) { return currentTable()[clampStandardIndex(index)].name; }

void UFont::setJapaneseInterface(bool japanese) { japaneseInterface = japanese; }

void UFont::initStandardFonts() {
    std::string systemName = plat::fonts::uiFontName();
    resolve(romanTable[0], systemName.c_str());
    for (int32 i = 1; i < kStandardFontCount; ++i) resolve(romanTable[i], romanTable[i].name);
    for (StandardEntry& entry : japaneseTable) resolve(entry, entry.name);
}
