// UFontTable: building from the platform, look-ups and the used fonts.
#include "drawing/ufonttable.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "drawing/ufontnamesearch.h"
#include "services/fterminator.h"
#include "services/iapplicationservices.h"
#include "services/uvalue.h"
#include "values/ustringlistvalue.h"

namespace {

constexpr int32 kNameBufferSize = 1024;
constexpr const char* kSeparator = "~-~";
constexpr const char* kFontCategory = "Text Font";

UFontTable* theTable = nullptr;
FTerminator shutDown(&UFontTable::destroyInstance, "");

bool containsNoCase(const char* text, const char* part) {
    size_t length = std::strlen(part);
    for (const char* at = text; *at; ++at)
        if (strncasecmp(at, part, length) == 0) return true;
    return length == 0;
}

// The full name the Roman Macintosh names would give, else the best other.
std::string fullNameOf(plat::fonts::FontId id, UFontNameQuery& query) {
    std::string text;
    if (findFontName(plat::fonts::names(id), query, text, kNameBufferSize) != 0) return {};
    return text;
}

}  // namespace

UFontTable* UFontTable::instance() {
    if (!theTable) theTable = new UFontTable;
    return theTable;
}

bool UFontTable::destroyInstance() {
    if (theTable) theTable->decRef();
    theTable = nullptr;
    return true;
}

UFontTable::UFontTable() {
    // A missing folder is no error: there is nothing to activate.
    const std::string programFolder = IApplicationServices::get().applicationFolder();
    if (!programFolder.empty()) plat::fonts::activateFolder(programFolder + "/fonts");
    // The preferred default is never installed here; its stand-in is.
    const std::string preferred = plat::fonts::aliasFor("Lucida Grande");
    UFontNameQuery query;
    query.platform = 1;
    query.script = 0;
    for (const plat::fonts::FontInfo& face : plat::fonts::all()) {
        std::string name = fullNameOf(face.id, query);
        add(face.id, name.c_str(), preferred.c_str());
    }
    sortByName();
}

UFontTable::UFontTable(const std::vector<Listed>& listed, const char* preferredDefault) {
    for (const Listed& entry : listed) add(entry.fontID, entry.name.c_str(), preferredDefault);
    sortByName();
}

UFontTable::~UFontTable() {
    clearUsedFonts();
    for (UFontDesc* font : fonts) font->decRef();
}

void UFontTable::add(int32 fontID, const char* name, const char* preferredDefault) {
    // Hidden faces start with a dot.
    if (!name || !*name || name[0] == '.') return;
    auto* font = new UFontDesc(fontID, name);
    font->getMetrics();
    fonts.push_back(font);
    if (!defaultFont || (preferredDefault && std::strcmp(defaultFont->getName(), preferredDefault) != 0 &&
                         std::strcmp(name, preferredDefault) == 0))
        defaultFont = font;
}

void UFontTable::sortByName() {
    std::stable_sort(fonts.begin(), fonts.end(),
                     [](const UFontDesc* a, const UFontDesc* b) { return a->compare(b) < 0; });
}

UFontDesc* UFontTable::fontAt(int32 index) const {
    return index < 0 || index >= countFonts() ? nullptr : fonts[size_t(index)];
}

int32 UFontTable::indexOfName(const char* name) const {
    if (!name || !*name) return -1;
    for (size_t i = 0; i < fonts.size(); ++i)
        if (std::strcmp(fonts[i]->getName(), name) == 0) return int32(i);
    return -1;
}

UFontDesc* UFontTable::findByName(const char* name) const {
    if (!name) return nullptr;
    for (UFontDesc* font : fonts)
        if (strcasecmp(font->getName(), name) == 0) return font;
    for (UFontDesc* font : fonts)
        if (containsNoCase(font->getName(), name)) return font;
    return nullptr;
}

UFontDesc* UFontTable::fontForAction(const char* category, const char* actionName) const {
    if (!category || std::strcmp(category, kFontCategory) != 0) return nullptr;
    return fontAt(indexOfName(actionName));
}

UFontDesc* UFontTable::getUsedFont(int16 index) const {
    return index < 0 || size_t(index) >= usedFonts.size() ? nullptr : usedFonts[size_t(index)];
}

bool UFontTable::isUsedFontNamed(int16 index, const char* name) const {
    UFontDesc* font = getUsedFont(index);
    return font && name && std::strcmp(font->getName(), name) == 0;
}

int16 UFontTable::useFont(const UFont& font) { return useFontNamed(font.getName()); }

int16 UFontTable::useFontNamed(const char* name) {
    if (!name || !*name) return 0;
    if (UFontDesc* listed = fontAt(indexOfName(name))) return indexOfUsed(listed);
    // An uninstalled font keeps its place through a placeholder.
    UFontDesc placeholder(0, name);
    return indexOfUsed(&placeholder);
}

int16 UFontTable::indexOfUsed(const UFontDesc* font) {
    UFontDesc fallback;
    if (!font) {
        if (defaultFont) fallback = *defaultFont;
        font = &fallback;
    }
    for (size_t i = 0; i < usedFonts.size(); ++i)
        if (usedFonts[i]->isEqual(font)) return int16(i);
    // Listed fonts are shared; placeholders and the default's stand-in are copied.
    bool listed = std::find(fonts.begin(), fonts.end(), font) != fonts.end();
    UFontDesc* entry = listed ? const_cast<UFontDesc*>(font) : new UFontDesc(*font);
    if (listed) entry->incRef();
    usedFonts.push_back(entry);
    changed(kUsedFontsChanged);
    return int16(usedFonts.size() - 1);
}

void UFontTable::clearUsedFonts() {
    for (UFontDesc* font : usedFonts) font->decRef();
    usedFonts.clear();
}

void UFontTable::buildMenu(UStringListValue* list, UFontTableFilter* filter) const {
    if (!list) return;
    for (UFontDesc* font : usedFonts)
        if (indexOfName(font->getName()) >= 0 && (!filter || filter->accept(font))) list->appendString(font->getName());
    if (list->getMax() != 0) list->appendString(kSeparator);
    for (UFontDesc* font : fonts)
        if (!filter || filter->accept(font)) list->appendString(font->getName());
}
