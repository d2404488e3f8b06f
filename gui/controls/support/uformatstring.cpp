// Text layout: line breaking, drawing the lines, and shortening with "...".
#include "controls/support/uformatstring.h"

#include "drawing/udrawdevice.h"
#include "drawing/upoint.h"
#include "drawing/uphysicaldrawdevice.h"
#include "services/languagesettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace {

constexpr int32 kTabSpaces = 5;
constexpr int32 kShortestShortened = 8;
const char* const kEllipsis = "...";

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

// The start of the character after the one at p (UTF-8; a stray byte is a
// character of its own).
const char* nextChar(const char* p) {
    if (!*p) return p;
    ++p;
    while ((static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;
    return p;
}

// Byte offsets of every character start, and the end.
std::vector<size_t> characterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (const char* p = text.c_str(); *p; p = nextChar(p)) starts.push_back(size_t(p - text.c_str()));
    starts.push_back(text.size());
    return starts;
}

}  // namespace

UFormatString::UFormatString(const char* text, const URect& bounds, const UFont& font)
    : font(font), bounds(bounds) {
    setText(text);
}

// ---- measuring and drawing one line ------------------------------------------------------

int32 UFormatString::getTextWidth(const char* text) { return UPhysicalDrawDevice::measureStringWidth(font, text); }

void UFormatString::getTextRect(const char* text, URect& out) {
    UPhysicalDrawDevice::measureStringRect(font, text ? text : "", out);
}

void UFormatString::drawLine(UDrawDevice* port, const char* text, URect* rect, int32 align, int32 margin) {
    port->drawStringInRect(text, *rect, align, margin);
}

// ---- laying out ---------------------------------------------------------------------------

void UFormatString::setText(const char* text) {
    lines.clear();
    lineHeight = 0;
    if (!text) return;
    const int32 language = LanguageSettings::instance().language();
    doubleByte = LanguageSettings::isDoubleByte(language);
    if (doubleByte)
        layOutDoubleByte(text);
    else
        layOutSingleByte(text);
}

bool UFormatString::fits(const std::string& buffer) { return getTextWidth(buffer.c_str()) <= bounds.getWidth(); }

void UFormatString::makeLine(const char* start, const char* end, bool forced) {
    if (start >= end && !forced) return;
    std::string line;
    const char* p = start;
    for (; p < end && *p == '\t'; ++p) line.append(kTabSpaces, ' ');
    line.append(p, size_t(end - p));
    if (lines.empty() && lineHeight == 0) {
        URect extent;
        getTextRect(line.c_str(), extent);
        lineHeight = extent.getHeight() + (doubleByte ? 2 : 1);
    }
    lines.emplace_back(line.c_str());
}

const char* UFormatString::readBreaks(const char* p) {
    // p is at the hard break.
    auto skipPair = [](const char* q) {
        const char first = *q++;
        if (isLineBreak(*q) && *q != first) ++q;
        return q;
    };
    p = skipPair(p);
    while (isLineBreak(*p)) {
        makeLine(p, p, true);
        p = skipPair(p);
    }
    return p;
}

void UFormatString::layOutSingleByte(const char* text) {
    const char* lineStart = text;
    while (*lineStart) {
        std::string buffer;
        const char* lastBreak = nullptr;
        const char* p = lineStart;
        const char* next = nullptr;
        for (;;) {
            const char c = *p;
            const bool separator = c == '\0' || c == ' ' || c == '\t' || isLineBreak(c);
            if (!separator) {
                buffer += c;
                ++p;
                continue;
            }
            if (fits(buffer)) {
                if (isLineBreak(c)) {
                    makeLine(lineStart, p, false);
                    next = readBreaks(p);
                    break;
                }
                if (c == '\0') {
                    makeLine(lineStart, p, false);
                    next = p;
                    break;
                }
                buffer.append(c == '\t' ? std::string(kTabSpaces, ' ') : std::string(1, ' '));
                lastBreak = p++;
                continue;
            }
            // Too wide: end at the last break, or after a word wider than the line.
            const char* end = lastBreak && lastBreak > lineStart ? lastBreak : p;
            makeLine(lineStart, end, false);
            next = end;
            while (*next == ' ' || isLineBreak(*next)) ++next;
            break;
        }
        // Every pass moves on, whatever the width.
        lineStart = next > lineStart ? next : nextChar(lineStart);
    }
}

void UFormatString::layOutDoubleByte(const char* text) {
    const char* lineStart = text;
    const char* p = text;
    std::string buffer;
    while (*p) {
        const bool escapedBreak = p[0] == '\\' && (p[1] == 'n' || p[1] == 'r');
        if (isLineBreak(*p) || escapedBreak) {
            makeLine(lineStart, p, false);
            p = escapedBreak ? p + 2 : readBreaks(p);
            lineStart = p;
            buffer.clear();
            continue;
        }
        const char* after = nextChar(p);
        buffer.append(p, size_t(after - p));
        if (!fits(buffer) && p > lineStart) {
            // The character that overflows begins the next line.
            makeLine(lineStart, p, false);
            lineStart = p;
            buffer.assign(p, size_t(after - p));
        }
        p = after;
    }
    makeLine(lineStart, p, false);
}

void UFormatString::truncateLines(int32 count) {
    if (count >= 0 && count < getLineCount()) lines.resize(size_t(count));
}

int32 UFormatString::removeLeadingLines(int32 count) {
    size_t removed = size_t(std::clamp(count, 0, getLineCount()));
    while (removed < lines.size() && lines[removed].isEmpty()) ++removed;
    lines.erase(lines.begin(), lines.begin() + ptrdiff_t(removed));
    return int32(removed);
}

int32 UFormatString::getMaxLineWidth() {
    int32 widest = 0;
    for (const FString& line : lines)
        if (!line.isEmpty()) widest = std::max(widest, getTextWidth(line.text()));
    return widest;
}

const char* UFormatString::getLine(int32 index) const {
    return index >= 0 && index < getLineCount() ? lines[size_t(index)].text() : nullptr;
}

// ---- drawing ------------------------------------------------------------------------------

void UFormatString::draw(UDrawDevice* port, int16 flags) {
    if (lines.empty()) return;
    const bool fromBottom = (flags & kFromBottom) != 0;
    URect line(bounds.left, bounds.top, bounds.right, bounds.top + lineHeight);
    if (fromBottom) {
        line = URect(bounds.left, bounds.bottom - lineHeight, bounds.right, bounds.bottom);
    } else if ((flags & ~kAlignMask) == 0) {
        const int32 total = lineHeight * getLineCount();
        if (total < bounds.getHeight()) line.offset(0, (bounds.getHeight() - total) / 2);
    }
    const int32 step = fromBottom ? -lineHeight : lineHeight;
    for (int32 i = 0; i < getLineCount(); ++i) {
        const FString& text = lines[size_t(fromBottom ? getLineCount() - 1 - i : i)];
        if (!text.isEmpty()) drawLine(port, text.text(), &line, flags & kAlignMask, 1);
        line.offset(0, step);
    }
}

// ---- helpers ------------------------------------------------------------------------------

bool UFormatString::measureText(const char* text, const UFont& font, UPoint& size) {
    UFormatString layout(text, URect(0, 0, 100000, 10), font);
    size = UPoint(layout.getMaxLineWidth(), layout.lineHeight * layout.getLineCount());
    return size.x != 0 && size.y != 0;
}

int32 UFormatString::measureTextHeight(const char* text, int32 width, const UFont& font) {
    UFormatString layout(text, URect(0, 0, width, 10), font);
    return layout.lineHeight * layout.getLineCount();
}

int32 UFormatString::drawText(UDrawDevice* port, const char* text, const URect& rect, const UFont& font, int16 flags) {
    UFormatString layout(text, rect, font);
    layout.draw(port, flags);
    return layout.lineHeight * layout.getLineCount();
}

bool UFormatString::fitStringToWidth(UDrawDevice* port, Orvanta::String& text, const URect& rect, int32 mode) {
    const std::string original = text.text();
    const std::vector<size_t> starts = characterStarts(original);
    const int32 n = int32(starts.size()) - 1;
    if (n < kShortestShortened) return false;
    const int32 width = rect.getWidth();
    if (port->getStringWidth(original.c_str()) <= width) return true;
    auto head = [&](int32 k) { return original.substr(0, starts[size_t(std::clamp(k, 0, n))]); };
    auto tail = [&](int32 from) { return original.substr(starts[size_t(std::clamp(from, 0, n))]); };
    auto tryCandidate = [&](const std::string& candidate) {
        if (port->getStringWidth(candidate.c_str()) >= width) return false;
        text.assign(candidate.c_str());
        return true;
    };
    if (mode == 0) {
        for (int32 k = n - 5; k >= 3; --k)
            if (tryCandidate(head(k) + kEllipsis + tail(n - 2))) break;
    } else if (mode == 1) {
        const int32 h = n / 2;
        for (int32 d = 2; d < n; ++d)
            if (tryCandidate(head(h - d) + kEllipsis + tail(h + d))) break;
    }
    return true;
}
