// UFont, the font description views, schemes and draw devices pass around:
// a platform font identifier with its name, a size, style bits, a colour and
// drawing flags. It caches the face's em metrics (shared by its copies) and
// finds its text layout in the process-wide layout cache.
#pragma once

#include "base/cmobject.h"
#include "base/fstring.h"
#include "drawing/ucolor.h"
#include "platform/fonts/fonts.h"

// The fourteen horizontal metrics of a face in fractions of the em; they do
// not depend on the size.
class UFontMetrics : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(UFontMetrics, CmObject)

public:
    UFontMetrics() = default;
    explicit UFontMetrics(const plat::fonts::EmMetrics& values) : values(values) {}
    UFontMetrics(const UFontMetrics& other) = default;

    plat::fonts::EmMetrics values;
};

class UFont : public CmObject {
    CM_DECLARE_CLASS(UFont, CmObject)

public:
    enum StyleBits : int16 { kBold = 1, kItalic = 2, kUnderline = 4, kCondensed = 16, kExtended = 32 };
    // Drawn through the symbol mapping (byte b becomes U+F000 + b).
    static constexpr int32 kSymbolMapping = 2;
    static constexpr int32 kStandardFontCount = 6;

    UFont() = default;
    UFont(int32 standardIndex, int32 size, int16 style, int16 textMode, float scale);
    UFont(int32 fontID, const char* name, int32 size, int16 style, int16 textMode, float scale);
    UFont(const UFont& other);
    UFont(const UFont& other, int32 size);
    UFont& operator=(const UFont& other);
    ~UFont() override;

    void setSize(int32 newSize) { size = newSize; }
    int32 getSize() const { return size; }
    void setStyle(int16 bits) { style = bits; }
    void addStyle(int16 bits) { style = int16(style | bits); }
    void removeStyle(int16 bits) { style = int16(style & ~bits); }
    int16 getStyle() const { return style; }
    void setTextMode(int16 mode) { textMode = mode; }
    int16 getTextMode() const { return textMode; }
    void setScale(float value) { scale = value; }
    float getScale() const { return scale; }
    void setFlags(int32 value) { flags = value; }
    int32 getFlags() const { return flags; }
    void setColor(const UColor& value) { color = value; }
    const UColor& getColor() const { return color; }
    int32 getFontID() const { return fontID; }
    // The empty text when the font has no name.
    const char* getName() const { return name.text(); }
    bool hasSameFontID(const UFont& other) const { return fontID == other.fontID; }

    // Stores both and drops the cached metrics.
    void setFont(int32 newFontID, const char* newName);
    // An index outside 0..5 counts as 0; takes the entry of the current
    // standard table and computes the metrics at once.
    void setStandardFont(int32 index);

    // [main-thread] The cached metrics, made on first use.
    UFontMetrics* getMetrics();
    // [main-thread] The cached layout of this font's size, style, name and
    // colour; null when none could be made and the cache is empty.
    plat::fonts::TextLayout* getTextLayout();

    // Fonts take no part in binary archives: success, nothing transferred.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;

    // "System", "Geneva", "Helvetica", "Courier", "Times", "Symbol" → 0..5,
    // case ignored; −1 otherwise.
    static int32 standardFontIndex(const char* name);
    static const char* standardFontName(int32 index);
    // [main-thread] Resolves the standard tables against the font table.
    static void initStandardFonts();
    // [main-thread] Chooses the Japanese standard table (user-interface
    // language Japanese) or the Roman one.
    static void setJapaneseInterface(bool japanese);
    // The identifier and name of a standard entry in the current table.
    static int32 standardFontID(int32 index);
    static const char* standardFontTableName(int32 index);

private:
    void dropMetrics();

    int32 size = 12;
    int16 style = 0;
    int16 textMode = 0;
    float scale = 1.0f;
    int32 flags = 0;
    UColor color;
    UFontMetrics* metrics = nullptr;
    int32 fontID = 0;
    FString name;
};
