// UFontTable, the process-wide list of the fonts that can be chosen: built
// once from the platform's faces (after activating the program's own
// "fonts" folder), sorted by name, with a default font, the list of fonts in
// use and look-ups by name. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "drawing/ufontdesc.h"

class UStringListValue;

// Restricts font lists.
class UFontTableFilter {
public:
    virtual ~UFontTableFilter() = default;
    virtual bool accept(const UFontDesc* font) = 0;
};

class UFontTable : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UFontTable, CmObject)

public:
    struct Listed {
        int32 fontID;
        std::string name;
    };
    // The changed() code when a font joins the used fonts.
    static constexpr int32 kUsedFontsChanged = 1;

    // [main-thread] The table, built from the platform on first use after
    // activating the fonts of the "fonts" folder in the program's folder.
    static UFontTable* instance();
    // [main-thread] Run at shut-down; answers true.
    static bool destroyInstance();

    // A table of the given fonts, in that order before sorting; the one
    // named preferredDefault becomes the default, else the first.
    UFontTable(const std::vector<Listed>& fonts, const char* preferredDefault);
    ~UFontTable() override;

    int32 countFonts() const { return int32(fonts.size()); }
    UFontDesc* fontAt(int32 index) const;
    UFontDesc* getDefaultFont() const { return defaultFont; }
    // Exact, case-sensitive; −1 for a null or empty text or no match.
    int32 indexOfName(const char* name) const;
    // Equal ignoring case, else the first name containing the text ignoring case.
    UFontDesc* findByName(const char* name) const;
    // The font a font-menu action stands for: the exact name of an action
    // of the "Text Font" category; null for other categories.
    UFontDesc* fontForAction(const char* category, const char* actionName) const;

    UFontDesc* getUsedFont(int16 index) const;
    bool isUsedFontNamed(int16 index, const char* name) const;
    // Positions in the used fonts, adding the font when needed; a font
    // without a name gives 0.
    int16 useFont(const UFont& font);
    int16 useFontNamed(const char* name);
    // The position of the first used font equal to font (null: the default
    // font), appending it and announcing the change when there is none.
    int16 indexOfUsed(const UFontDesc* font);
    void clearUsedFonts();
    const std::vector<UFontDesc*>& getUsedFonts() const { return usedFonts; }

    // The used fonts that are listed and accepted, then when the list has a
    // maximum the separator "~-~", then every accepted font.
    void buildMenu(UStringListValue* list, UFontTableFilter* filter) const;

private:
    UFontTable();
    void add(int32 fontID, const char* name, const char* preferredDefault);
    void sortByName();

    std::vector<UFontDesc*> fonts;
    std::vector<UFontDesc*> usedFonts;
    UFontDesc* defaultFont = nullptr;
};
