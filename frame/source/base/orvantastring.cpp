// Orvanta::String. Every change goes through splice/spliceFill, which size the
// block before moving bytes so that a failed allocation leaves the text as it
// was. Sources that lie inside the string's own text are copied first, since
// growing the block may move it.
#include "base/orvantastring.h"

#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <strings.h>
#include <utility>

namespace Orvanta {

namespace {

// Mode 0 follows this; a thread that changes it for a while cannot disturb
// comparisons running on other threads.
thread_local bool caseSensitive = true;

// The number of bytes of text to take: count bytes (negative: all), never past its zero.
int32 available(const char* text, int32 count) {
    if (!text)
        return 0;
    size_t limit = count < 0 ? size_t(INT32_MAX) : size_t(count);
    return int32(strnlen(text, limit));
}

int32 compareTexts(const char* a, const char* b, bool ignoreCase) {
    if (a && b)
        return ignoreCase ? strcasecmp(a, b) : strcmp(a, b);
    if (!b)
        return (!a || !a[0]) ? 0 : -1;
    return b[0] ? 1 : 0;
}

int32 compareBytes(const char* a, const char* b, int32 n, bool ignoreCase) {
    return ignoreCase ? strncasecmp(a, b, size_t(n)) : strncmp(a, b, size_t(n));
}

// The first n bytes compared; when they match, the shorter text is the smaller.
int32 compareBounded(const char* a, int32 lengthA, const char* b, int32 lengthB, int32 n,
                     bool ignoreCase) {
    if (n < 0)
        n = lengthB;
    int32 m = std::min({lengthA, lengthB, n});
    if (int32 result = compareBytes(a ? a : "", b ? b : "", m, ignoreCase))
        return result;
    if (m < n && lengthA != lengthB)
        return lengthA < lengthB ? -1 : 1;
    return 0;
}

// Common form of every edit: index must lie in the text, count is cut to the end.
bool clampEdit(int32 textLength, int32 index, int32& count) {
    if (index < 0 || index > textLength)
        return false;
    if (count < 0 || count > textLength - index)
        count = textLength - index;
    return true;
}

unsigned char foldCase(unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }

// The first place in the n bytes at text where the m bytes at needle stand,
// ASCII letters compared without case: Horspool's shifts on the folded bytes.
const char* findIgnoringCase(const char* text, int32 n, const char* needle, int32 m) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    const auto* pattern = reinterpret_cast<const unsigned char*>(needle);
    auto matchesAt = [&](int32 p, int32 count) {
        int32 i = 0;
        while (i < count && foldCase(bytes[p + i]) == foldCase(pattern[i]))
            ++i;
        return i == count;
    };
    // Short texts are not worth a table.
    if (n < 64) {
        for (int32 p = 0; p <= n - m; ++p) {
            if (matchesAt(p, m))
                return text + p;
        }
        return nullptr;
    }
    int32 shift[256];
    std::fill(std::begin(shift), std::end(shift), m);
    for (int32 i = 0; i < m - 1; ++i)
        shift[foldCase(pattern[i])] = m - 1 - i;
    const unsigned char last = foldCase(pattern[m - 1]);
    for (int32 p = 0; p <= n - m;) {
        const unsigned char c = foldCase(bytes[p + m - 1]);
        if (c == last && matchesAt(p, m - 1))
            return text + p;
        p += shift[c];
    }
    return nullptr;
}

bool sameChar(char a, char b, bool ignoreCase) {
    if (ignoreCase)
        return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
    return a == b;
}

}  // namespace

// ---- construction and assignment ---------------------------------------------

String::String(const char* text, int32 count) { assign(text, count); }

String::String(const String& other, int32 count) { assign(other.buffer, count); }

String::String(int32 count, char c) { assignChars(c, count); }

String::String(const StringSpan& span) { assign(span.start, span.count); }

String::String(String&& other) noexcept
    : buffer(std::exchange(other.buffer, nullptr)),
      byteCount(std::exchange(other.byteCount, 0)),
      capacity(std::exchange(other.capacity, 0)) {}

String::~String() { std::free(buffer); }

String& String::assign(const char* text, int32 count) {
    if (text && text == buffer)
        return *this;
    int32 n = available(text, count);
    if (n == 0)
        resize(0);
    else
        splice(0, length(), text, n);
    return *this;
}

String& String::assign(const String& other, int32 count) {
    return &other == this ? *this : assign(other.buffer, count);
}

String& String::assignChars(char c, int32 count) {
    if (count <= 0)
        resize(0);
    else
        spliceFill(0, length(), c, count);
    return *this;
}

String& String::adopt(char* block) {
    if (block != buffer) {
        std::free(buffer);
        buffer = block;
        byteCount = available(block, -1);
        capacity = block ? byteCount + 1 : 0;
    }
    return *this;
}

String& String::take(String& other) {
    if (&other != this) {
        std::free(buffer);
        buffer = std::exchange(other.buffer, nullptr);
        byteCount = std::exchange(other.byteCount, 0);
        capacity = std::exchange(other.capacity, 0);
    }
    return *this;
}

char* String::detach() {
    byteCount = capacity = 0;
    return std::exchange(buffer, nullptr);
}

bool String::resize(int32 newLength) {
    if (newLength < 0)
        return false;
    if (newLength == 0) {
        std::free(buffer);
        buffer = nullptr;
        byteCount = capacity = 0;
        return true;
    }
    auto* block = static_cast<char*>(std::realloc(buffer, size_t(newLength) + 1));
    if (!block)
        return false;
    if (!buffer)
        block[0] = 0;
    if (byteCount > newLength) {
        block[newLength] = 0;
        byteCount = newLength;
    }
    buffer = block;
    capacity = newLength + 1;
    return true;
}

bool String::reserve(int32 newLength) {
    if (buffer && newLength < capacity)
        return true;
    const int64 grown = std::max<int64>(int64(newLength) + 1, int64(capacity) + capacity / 2);
    const int32 size = int32(std::min<int64>(grown, INT32_MAX));
    auto* block = static_cast<char*>(std::realloc(buffer, size_t(size)));
    if (!block)
        return false;
    if (!buffer)
        block[0] = 0;
    buffer = block;
    capacity = size;
    return true;
}

// ---- editing -------------------------------------------------------------------

bool String::contains(const char* p) const {
    std::less_equal<const char*> lessEqual;
    return buffer && lessEqual(buffer, p) && lessEqual(p, buffer + capacity);
}

// Replaces count bytes at index by n bytes whose content the caller then fills.
bool String::makeRoom(int32 index, int32 count, int32 n) {
    int32 oldLength = length();
    int64 newLength = int64(oldLength) - count + n;
    if (newLength >= INT32_MAX)
        return false;
    if (n > count && !reserve(int32(newLength)))
        return false;
    if (buffer) {
        std::memmove(buffer + index + n, buffer + index + count, size_t(oldLength - index - count) + 1);
        byteCount = int32(newLength);
    }
    if (newLength < oldLength)
        resize(int32(newLength));  // a failed shrink leaves a larger block, which is fine
    return true;
}

bool String::splice(int32 index, int32 count, const char* bytes, int32 n) {
    if (!clampEdit(length(), index, count))
        return false;
    if (n <= 0 || !bytes)
        n = 0;
    if (count == 0 && n == 0)
        return true;
    if (n > 0 && contains(bytes)) {
        String copy(bytes, n);
        return copy.buffer && splice(index, count, copy.buffer, n);
    }
    if (!makeRoom(index, count, n))
        return false;
    if (n > 0)
        std::memcpy(buffer + index, bytes, size_t(n));
    return true;
}

bool String::spliceFill(int32 index, int32 count, char c, int32 n) {
    if (!clampEdit(length(), index, count))
        return false;
    if (n < 0)
        n = 0;
    if (count == 0 && n == 0)
        return true;
    if (!makeRoom(index, count, n))
        return false;
    if (n > 0)
        std::memset(buffer + index, c, size_t(n));
    if (n > 0 && c == 0)
        byteCount = index;  // the text now ends at the first zero written
    return true;
}

String& String::append(const char* text, int32 count) {
    if (!text || text == buffer)
        return *this;
    const int32 n = available(text, count);
    // Appending within the block needs no room made and nothing moved.
    if (n > 0 && buffer && int64(byteCount) + n < capacity && !contains(text)) {
        std::memcpy(buffer + byteCount, text, size_t(n));
        byteCount += n;
        buffer[byteCount] = 0;
        return *this;
    }
    splice(byteCount, 0, text, n);
    return *this;
}

String& String::append(const String& other, int32 count) {
    return &other == this ? *this : append(other.buffer, count);
}

String& String::appendChars(char c, int32 count) {
    spliceFill(length(), 0, c, count);
    return *this;
}

String& String::insert(int32 index, const char* text, int32 count) {
    splice(index, 0, text, available(text, count));
    return *this;
}

String& String::insert(int32 index, const String& other, int32 count) {
    return insert(index, other.buffer, count);
}

String& String::insertChars(int32 index, char c, int32 count) {
    spliceFill(index, 0, c, count);
    return *this;
}

String& String::replace(int32 index, int32 count, const char* text, int32 n) {
    splice(index, count, text, available(text, n));
    return *this;
}

String& String::replace(int32 index, int32 count, const String& other, int32 n) {
    return replace(index, count, other.buffer, n);
}

String& String::replace(int32 index, int32 count, char c, int32 n) {
    spliceFill(index, count, c, n);
    return *this;
}

int32 String::replaceText(const char* what, const char* with, bool all) {
    if (!what || !with)
        return 0;
    int32 whatLength = available(what, -1);
    int32 withLength = available(with, -1);
    int32 replaced = 0;
    for (int32 pos = findFrom(0, what, whatLength, 0); pos >= 0;
         pos = findFrom(pos + withLength, what, whatLength, 0)) {
        if (!splice(pos, whatLength, with, withLength))
            break;
        ++replaced;
        if (!all)
            break;
    }
    return replaced > 1 ? 2 : replaced;
}

String& String::replaceChar(char from, char to) {
    if (from == to || !buffer)
        return *this;
    for (char* p = buffer; *p; ++p) {
        if (*p == from)
            *p = to;
    }
    if (to == 0)
        byteCount = available(buffer, byteCount);
    return *this;
}

String& String::remove(int32 index, int32 count) {
    int32 textLength = length();
    if (count < 0)
        count = textLength - index;
    if (index < 0 || count <= 0 || int64(index) + count > textLength)
        return *this;
    splice(index, count, nullptr, 0);
    return *this;
}

String& String::removeChar(char c) {
    if (c == 0 || !buffer)
        return *this;
    char* out = buffer;
    for (const char* in = buffer; *in; ++in) {
        if (*in != c)
            *out++ = *in;
    }
    *out = 0;
    byteCount = int32(out - buffer);
    return *this;
}

// Keeps the bytes [first, end) and shrinks the block to them.
String& String::keepRange(int32 first, int32 end) {
    if (!buffer)
        return *this;
    int32 kept = end - first;
    std::memmove(buffer, buffer + first, size_t(kept));
    buffer[kept] = 0;
    resize(kept);
    return *this;
}

String& String::trim() {
    int32 end = length();
    int32 first = 0;
    auto space = [this](int32 i) { return std::isspace(static_cast<unsigned char>(buffer[i])) != 0; };
    while (first < end && space(first))
        ++first;
    while (end > first && space(end - 1))
        --end;
    return keepRange(first, end);
}

String& String::trimNonAlpha(bool lettersOnly) {
    int32 end = length();
    int32 first = 0;
    auto keep = [this, lettersOnly](int32 i) {
        auto c = static_cast<unsigned char>(buffer[i]);
        return (lettersOnly ? std::isalpha(c) : std::isalnum(c)) != 0;
    };
    while (first < end && !keep(first))
        ++first;
    while (end > first && !keep(end - 1))
        --end;
    return keepRange(first, end);
}

String& String::toLower() {
    for (char* p = buffer; p && *p; ++p) {
        if (*p >= 'A' && *p <= 'Z')
            *p = char(*p - 'A' + 'a');
    }
    return *this;
}

String& String::toUpper() {
    for (char* p = buffer; p && *p; ++p) {
        if (*p >= 'a' && *p <= 'z')
            *p = char(*p - 'a' + 'A');
    }
    return *this;
}

// ---- searching and comparing -----------------------------------------------------

bool String::isCaseSensitive() { return caseSensitive; }

void String::setCaseSensitive(bool state) { caseSensitive = state; }

bool String::ignoresCase(int32 mode) { return mode == 2 || (mode == 0 && !caseSensitive); }

int32 String::indexOf(char c, int32 mode) const {
    bool ignoreCase = ignoresCase(mode);
    for (int32 i = 0; buffer && buffer[i]; ++i) {
        if (sameChar(buffer[i], c, ignoreCase))
            return i;
    }
    return -1;
}

int32 String::lastIndexOf(char c, int32 mode) const {
    int32 textLength = length();
    if (c == 0)
        return textLength;
    bool ignoreCase = ignoresCase(mode);
    for (int32 i = textLength - 1; i >= 0; --i) {
        if (sameChar(buffer[i], c, ignoreCase))
            return i;
    }
    return -1;
}

int32 String::findFrom(int32 from, const char* text, int32 n, int32 mode) const {
    if (!text)
        return -1;
    if (n < 0)
        n = available(text, -1);
    int32 textLength = length();
    if (n == 0 || n > textLength || from < 0 || from > textLength - n)
        return -1;
    // A zero inside the first n bytes of text can never match a byte of this text.
    if (available(text, n) < n)
        return -1;
    const char* found = ignoresCase(mode) ? findIgnoringCase(buffer + from, textLength - from, text, n)
                                          : static_cast<const char*>(memmem(buffer + from, size_t(textLength - from),
                                                                            text, size_t(n)));
    return found ? int32(found - buffer) : -1;
}

int32 String::indexOf(const char* text, int32 n, int32 mode) const { return findFrom(0, text, n, mode); }

int32 String::indexOf(const String& other, int32 n, int32 mode) const {
    return findFrom(0, other.buffer, n, mode);
}

int32 String::lastIndexOf(const char* text, int32 n, int32 mode) const {
    if (!text)
        return -1;
    if (n < 0)
        n = available(text, -1);
    int32 textLength = length();
    if (n == 0 || n > textLength)
        return -1;
    bool ignoreCase = ignoresCase(mode);
    for (int32 p = textLength - n; p >= 0; --p) {
        if (compareBytes(buffer + p, text, n, ignoreCase) == 0)
            return p;
    }
    return -1;
}

int32 String::lastIndexOf(const String& other, int32 n, int32 mode) const {
    return lastIndexOf(other.buffer, n, mode);
}

int32 String::compare(const String& other, int32 mode) const {
    return compareTexts(buffer, other.buffer, ignoresCase(mode));
}

int32 String::compare(const char* text, int32 mode) const {
    return compareTexts(buffer, text, ignoresCase(mode));
}

int32 String::compareN(const String& other, int32 n, int32 mode) const {
    return compareBounded(buffer, length(), other.buffer, other.length(), n, ignoresCase(mode));
}

int32 String::compareN(const char* text, int32 n, int32 mode) const {
    if (!buffer)
        return n == 0 ? 0 : 1;
    return compareBounded(buffer, length(), text, available(text, -1), n, ignoresCase(mode));
}

// ---- pieces and numbers -------------------------------------------------------------

String String::subString(int32 index, int32 count) const {
    int32 textLength = length();
    if (index < 0 || index >= textLength)
        return String();
    if (count < 0 || count > textLength - index)
        count = textLength - index;
    return String(buffer + index, count);
}

StringSpan String::span(int32 index, int32 count) const {
    int32 textLength = length();
    if (textLength == 0 || count < 0)
        return {buffer, 0, this};
    int32 start = std::clamp(index, 0, textLength - 1);
    return {buffer + start, std::min(count, textLength - start), this};
}

StringSpan String::spanAt(int32 index, int32 count) const {
    return {buffer ? buffer + index : nullptr, count, this};
}

int32 String::copyTo(char* dest, int32 destSize, int32 index, int32 count) const {
    int32 textLength = length();
    if (count < 0)
        count = textLength;
    if (!dest || index < 0 || int64(index) + count > textLength || int64(count) + 1 > destSize)
        return 0;
    if (count > 0)
        std::memcpy(dest, buffer + index, size_t(count));
    dest[count] = 0;
    return count;
}

String String::concat(const char* text) const {
    String result(*this);
    result.append(text);
    return result;
}

String String::concat(const String& other) const { return concat(other.buffer); }

bool String::scanNumber(int32& out) const {
    out = 0;
    const char* p = buffer;
    while (p && *p && !std::isdigit(static_cast<unsigned char>(*p)))
        ++p;
    if (!p || !*p)
        return false;
    out = int32(uint32(uint64(std::strtoll(p, nullptr, 10))));
    return true;
}

int64 String::toInt64() const { return std::strtoll(text(), nullptr, 10); }

String& String::printf(const char* format, ...) {
    if (!format)
        return *this;
    char local[kPrintfBufferSize];
    va_list arguments;
    va_start(arguments, format);
    int written = std::vsnprintf(local, sizeof local, format, arguments);
    va_end(arguments);
    if (written >= 0)
        assign(local);
    return *this;
}

// ---- binary form ----------------------------------------------------------------------

bool String::writeToStream(FStream& stream) const { return stream.writeCString(buffer); }

bool String::readFromStream(FStream& stream) {
    int32 count = 0;
    bool countRead = stream.readInt32(count);
    if (!countRead || count > kMaxStoredSize) {
        stream.seek(count, FStream::kSeekCurrent);  // count is 0 after a failed read
        return false;
    }
    if (count <= 0) {
        resize(0);
        return count == 0;
    }
    // Zeroed, so that a short read leaves no unread bytes in the text.
    auto* block = static_cast<char*>(std::calloc(size_t(count), 1));
    if (!block)
        return false;
    int64 got = stream.readRaw(block, count);
    block[count - 1] = 0;
    adopt(block);
    return got == count;
}

bool String::write(FArchive& archive) const {
    FStream* stream = archive.getStream();
    return stream && writeToStream(*stream);
}

bool String::read(FArchive& archive) {
    FStream* stream = archive.getStream();
    return stream && readFromStream(*stream);
}

// ---- free functions -------------------------------------------------------------------

String concatStrings(const char* text, const String& string) {
    String result(text);
    result.append(string);
    return result;
}

String concatStrings(char c, const String& string) {
    String result(1, c);
    result.append(string);
    return result;
}

String concatStrings(const String& string, char c) {
    String result(string);
    result.appendChars(c, 1);
    return result;
}

}  // namespace Orvanta

char toLowerChar(char c) { return char(std::tolower(static_cast<unsigned char>(c))); }

char toUpperChar(char c) { return char(std::toupper(static_cast<unsigned char>(c))); }
