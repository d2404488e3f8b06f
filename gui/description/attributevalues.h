// The XML attribute lists of description elements and the text forms of
// their typed values: integers, hexadecimal numbers, points, rectangles,
// colours, word lists and the binary form of a whole list. Keys compare in
// the process-wide case mode; the first attribute of a key counts.
#pragma once

#include "base/fstring.h"
#include "base/ftypes.h"
#include "description/ftagnode.h"

#include <span>

class FStream;
class UColor;
class UPoint;
class URect;

// ---- lists ----------------------------------------------------------------------------

// A new empty list that owns its attributes.
FXmlAttributeList* initAttributeList();
void freeAttributeList(FXmlAttributeList* list);
// A list holding the same attributes as source without owning them.
FXmlAttributeList* copyAttributeList(const FXmlAttributeList& source);
// A new owning list of clones of source's attributes, in order.
FXmlAttributeList* cloneList(const FXmlAttributeList& source);
int32 attributeCount(const FXmlAttributeList& list);
// The value of the key ("" when empty); null when absent.
const char* findAttribute(const FXmlAttributeList& list, const char* key);
// The key at index; null out of range.
const char* attributeNameAt(const FXmlAttributeList& list, int32 index);
// The value of the key into out; an absent key empties out. True when present.
bool readTextAttribute(const FXmlAttributeList& list, const char* key, Orvanta::String& out);

// A title: the value of the key ("" when absent), translated while the
// description reader translates texts.
void readTitleAttribute(const FXmlAttributeList& list, const char* key, Orvanta::String& out);

// ---- writers (each answers true) ------------------------------------------------------

// Replaces the value of the key in place, else appends; null value is "".
bool setAttribute(FXmlAttributeList& list, const char* key, const char* value);
bool setIntAttribute(FXmlAttributeList& list, const char* key, int32 value);
// "#%X" when hex, else "%d".
bool setHexOrIntAttribute(FXmlAttributeList& list, const char* key, uint32 value, bool hex);
bool setPointAttribute(FXmlAttributeList& list, const char* key, const UPoint& point);
bool setRectAttribute(FXmlAttributeList& list, const char* key, const URect& rect);
bool setPositionSizeAttribute(FXmlAttributeList& list, const char* key, const UPoint& position, int32 width,
                              int32 height);
bool setColorAttribute(FXmlAttributeList& list, const char* key, const UColor& color);
// The old value, the separator (when both sides are non-empty and it is not 0), then text.
bool appendAttribute(FXmlAttributeList& list, const char* key, const char* text, char separator);
bool copyAttributes(FXmlAttributeList& list, const FXmlAttributeList& source);

// ---- readers --------------------------------------------------------------------------

// "#" then hexadecimal, else decimal; the default when absent or not a number.
int32 getIntAttribute(const FXmlAttributeList& list, const char* key, int32 defaultValue);
// Decimal; false when absent. A value that does not start with a number leaves out alone.
bool readIntAttribute(const FXmlAttributeList& list, const char* key, int32& out);
// "x,y"; only when both numbers read is out set.
bool readPointAttribute(const FXmlAttributeList& list, const char* key, UPoint& out);
// Four numbers, "*" standing for 2147483647; all or nothing.
bool readRectAttribute(const FXmlAttributeList& list, const char* key, URect& out);
bool readPositionSizeAttribute(const FXmlAttributeList& list, const char* key, UPoint& position, int32& width,
                               int32& height);
// "#RRGGBB" or a standard name, a scheme colour name, else the current scheme's named colours.
bool readColorAttribute(const FXmlAttributeList& list, const char* key, UColor& out);
// Binary form: int32 count, then key and value strings; a failed string stops
// with false, keeping the pairs read.
bool readAttributeList(FXmlAttributeList& list, FStream& stream);
// int32 count, then key and value strings; false at the first failed write.
bool writeAttributeList(const FXmlAttributeList& list, FStream& stream);

// Decimal numbers as the description's texts give them: leading blanks and a
// sign, digits up to the first other character, out-of-range values clamped.
// False when no digit follows.
bool scanDecimal(const char*& text, int32& out);

// ---- word lists -----------------------------------------------------------------------

struct StyleWord {
    const char* word;
    uint32 mask;
};
using StyleWords = std::span<const StyleWord>;

// The OR of the masks of the words that occur in text as words (the first
// occurrence of each, not inside a longer word).
uint32 parseStyleWords(const char* text, StyleWords table);
// The first word of the table, in table order, that occurs; null when none.
const StyleWord* firstStyleWord(const char* text, StyleWords table);
// The words whose mask shares a bit with flags, in table order, joined by "|".
void formatStyleWords(uint32 flags, StyleWords table, Orvanta::String& out);
bool setStyleAttribute(FXmlAttributeList& list, const char* key, uint32 flags, StyleWords table);

// Attach edges of groups, areas and frames; "all" stands for all four.
constexpr uint32 kAttachAll = 0xF00;
// Absent leaves field alone; "all" exactly gives kAttachAll, else the edge words.
void readAttachAttribute(const FXmlAttributeList& list, const char* key, int32& field);
// "all" for kAttachAll, else the edge words.
bool setAttachAttribute(FXmlAttributeList& list, const char* key, int32 field);

// The colour record of description nodes: uint16 red, green, blue.
bool readColorRecord(FStream& stream, UColor& color);
bool writeColorRecord(FStream& stream, const UColor& color);

// The animation words of an animation element; 0 for null.
int16 parseAnimationFlags(const char* text);

// "<element key="value" .../>" of the node's non-empty attributes.
void formatElementText(const FTagNode& node, Orvanta::String& out);
