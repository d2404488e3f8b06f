// The process-wide text layout cache: one layout for every distinct size,
// style and name of the fonts that measure or draw text (the colour is given
// when text is drawn). Entries are never evicted; the cache lives until the
// program exits. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "drawing/ufont.h"

// One entry: a copy of the font and the layout made for it.
class UTextLayout : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UTextLayout, CmObject)

public:
    explicit UTextLayout(const UFont& font);

    const UFont& getFont() const { return font; }
    plat::fonts::TextLayout* getLayout() const { return layout.get(); }
    // Whether a layout for the other font would look the same.
    bool matches(const UFont& other) const;

private:
    UFont font;
    std::unique_ptr<plat::fonts::TextLayout> layout;
};

class UTextLayoutCache {
public:
    static UTextLayoutCache& instance();
    ~UTextLayoutCache();

    // [main-thread] The first matching entry's layout, else a new entry's;
    // when the platform cannot make one, the first entry's layout or null.
    plat::fonts::TextLayout* layoutFor(const UFont& font);
    int32 count() const { return int32(entries.size()); }

private:
    UTextLayoutCache() = default;
    std::vector<UTextLayout*> entries;
};
