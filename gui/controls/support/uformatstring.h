// UFormatString lays a text out in a rectangle: it breaks the text into lines
// that fit the rectangle's width (at spaces, or between any two characters
// when the interface language writes double-byte text), keeps the lines and
// draws them with a font and an alignment. Bitmap fonts derive from it and
// replace the measuring and the drawing of one line. The module's helpers
// measure a text, draw one in a rectangle and shorten a one-line text with
// "..." so that it fits a width. Text is UTF-8 and is never cut inside a
// character. Main thread only.
#pragma once

#include "base/fstring.h"
#include "drawing/ufont.h"
#include "values/urect.h"

#include <vector>

class UDrawDevice;
class UPoint;

class UFormatString {
public:
    // Drawing flags (the device's drawStringInRect bits): 0-1 the alignment of
    // each line (1 left, 2 right, 0 centred); with no bit above bit 1 the
    // block is centred vertically; kFromBottom stacks it from the bottom
    // edge; any other bit from the top.
    static constexpr int16 kAlignMask = 0x3;
    static constexpr int16 kFromBottom = 0x20;

    UFormatString(const char* text, const URect& bounds, const UFont& font);
    UFormatString(const UFormatString&) = delete;
    UFormatString& operator=(const UFormatString&) = delete;
    virtual ~UFormatString() = default;

    virtual void draw(UDrawDevice* port, int16 flags);
    // Width of text in the font; 0 for null.
    virtual int32 getTextWidth(const char* text);
    // (0, 0, width, height of the font).
    virtual void getTextRect(const char* text, URect& out);
    virtual void drawLine(UDrawDevice* port, const char* text, URect* rect, int32 align, int32 margin);

    // Lays text out anew; null leaves no lines. Call again after a subclass
    // is constructed, since the measuring is virtual.
    void setText(const char* text);
    void truncateLines(int32 count);
    // The first count lines and the empty lines after them; answers how many went.
    int32 removeLeadingLines(int32 count);
    int32 getMaxLineWidth();
    int32 getLineCount() const { return int32(lines.size()); }
    const char* getLine(int32 index) const;
    int32 getLineHeight() const { return lineHeight; }

    // size = (widest line, height of all lines) with only explicit breaks;
    // true when both are non-zero.
    static bool measureText(const char* text, const UFont& font, UPoint& size);
    static int32 measureTextHeight(const char* text, int32 width, const UFont& font);
    // Lays out and draws; answers the height of the lines.
    static int32 drawText(UDrawDevice* port, const char* text, const URect& rect, const UFont& font, int16 flags);
    // Shortens a text of 8 characters or more that is wider than rect in the
    // port's font: mode 0 keeps the end ("Long te...xt"), mode 1 the middle
    // out ("Lon...ext"). False only for a text too short to shorten.
    static bool fitStringToWidth(UDrawDevice* port, Orvanta::String& text, const URect& rect, int32 mode);

protected:
    UFont font;
    URect bounds;

private:
    void layOutSingleByte(const char* text);
    void layOutDoubleByte(const char* text);
    // Adds text[start, end) as a line (tabs at its start as five spaces);
    // an empty line is added only when forced.
    void makeLine(const char* start, const char* end, bool forced);
    // After a hard break at p: pairs of CR/LF count once, further breaks add
    // empty lines. Answers where the next line starts.
    const char* readBreaks(const char* p);
    bool fits(const std::string& buffer);

    std::vector<FString> lines;
    int32 lineHeight = 0;
    bool doubleByte = false;
};
