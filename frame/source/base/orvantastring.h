// The byte string of the whole system: names, keys, paths, message identifiers
// and every text that objects store. A string owns one malloc'd block holding
// the text and its terminating zero, or no block at all. The length is the
// count of bytes before the first zero; the string keeps it, and the block's
// size, beside the block so that appending does not count the text again and
// grows the block by half its size rather than to the exact length. Every
// write to the block goes through the string. Operations work on bytes (case
// changes touch only ASCII letters), tolerate a string without a block, and
// leave the string unchanged when an index is out of range or memory runs out.
//
// Counts are int32; a negative count means "up to the end" or "the whole text".
// Comparing and searching take a mode: 0 follows the case flag of the calling
// thread (initially case-sensitive), 2 ignores case, any other value is exact.
#pragma once

#include "base/ftypes.h"

class FStream;
class FArchive;

namespace Orvanta {

class String;

// Names a piece of a string; valid while its owner is unchanged.
struct StringSpan {
    const char* start = nullptr;
    int32 count = 0;
    const String* owner = nullptr;
};

class String {
public:
    static constexpr int32 kPrintfBufferSize = 4096;
    // Stored strings with a byte count above this are skipped on reading.
    static constexpr int32 kMaxStoredSize = 50000;

    String() = default;
    String(const char* text, int32 count = -1);
    String(const String& other, int32 count = -1);
    String(int32 count, char c);
    explicit String(const StringSpan& span);
    String(String&& other) noexcept;
    ~String();

    String& operator=(const String& other) { return assign(other); }
    String& operator=(const char* text) { return assign(text); }
    String& operator=(String&& other) noexcept { return take(other); }

    // The text; the empty text when there is no block.
    const char* text() const { return buffer ? buffer : ""; }
    bool hasBuffer() const { return buffer != nullptr; }
    int32 length() const { return byteCount; }
    bool isEmpty() const { return !buffer || buffer[0] == 0; }

    // Construction and assignment
    String& assign(const char* text, int32 count = -1);
    String& assign(const String& other, int32 count = -1);
    String& assignChars(char c, int32 count);
    // Takes over a malloc'd block without copying; detach hands it back.
    String& adopt(char* block);
    String& take(String& other);
    char* detach();
    // Reallocates the block to length + 1 bytes (frees it for 0); false when memory runs out.
    bool resize(int32 length);

    // Editing
    String& append(const char* text, int32 count = -1);
    String& append(const String& other, int32 count = -1);
    String& appendChars(char c, int32 count);
    String& insert(int32 index, const char* text, int32 count = -1);
    String& insert(int32 index, const String& other, int32 count = -1);
    String& insertChars(int32 index, char c, int32 count);
    String& replace(int32 index, int32 count, const char* text, int32 n = -1);
    String& replace(int32 index, int32 count, const String& other, int32 n = -1);
    String& replace(int32 index, int32 count, char c, int32 n);
    // 0 nothing replaced, 1 one occurrence, 2 several (only with all set).
    int32 replaceText(const char* what, const char* with, bool all);
    String& replaceChar(char from, char to);
    String& remove(int32 index, int32 count = -1);
    String& removeChar(char c);
    String& trim();
    String& trimNonAlpha(bool lettersOnly);
    String& toLower();
    String& toUpper();

    // Searching and comparing
    int32 indexOf(char c, int32 mode = 0) const;
    int32 lastIndexOf(char c, int32 mode = 0) const;
    int32 indexOf(const char* text, int32 n = -1, int32 mode = 0) const;
    int32 indexOf(const String& other, int32 n = -1, int32 mode = 0) const;
    int32 lastIndexOf(const char* text, int32 n = -1, int32 mode = 0) const;
    int32 lastIndexOf(const String& other, int32 n = -1, int32 mode = 0) const;
    // A string without block sorts after every non-empty text, an empty block before.
    int32 compare(const String& other, int32 mode = 0) const;
    int32 compare(const char* text, int32 mode = 0) const;
    int32 compareN(const String& other, int32 n, int32 mode = 0) const;
    int32 compareN(const char* text, int32 n, int32 mode = 0) const;

    // Pieces and numbers
    String subString(int32 index, int32 count = -1) const;
    StringSpan span(int32 index, int32 count) const;
    StringSpan spanAt(int32 index, int32 count) const;
    // Copies count bytes at index and a zero into dest, which holds destSize
    // bytes; answers the number copied, 0 with nothing written when the piece
    // or its zero do not fit.
    int32 copyTo(char* dest, int32 destSize, int32 index, int32 count) const;
    String concat(const char* text) const;
    String concat(const String& other) const;
    bool scanNumber(int32& out) const;
    int64 toInt64() const;
    String& printf(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Binary form: an int32 byte count including the zero (0 without block), then the bytes.
    bool writeToStream(FStream& stream) const;
    bool readFromStream(FStream& stream);
    bool write(FArchive& archive) const;
    bool read(FArchive& archive);

    // The case flag that mode 0 follows; each thread has its own, initially set.
    // [any-thread]
    static bool isCaseSensitive();
    // [any-thread] Changes the calling thread's flag only.
    static void setCaseSensitive(bool state);

private:
    static bool ignoresCase(int32 mode);
    bool contains(const char* p) const;
    int32 findFrom(int32 from, const char* text, int32 n, int32 mode) const;
    bool splice(int32 index, int32 count, const char* bytes, int32 n);
    bool spliceFill(int32 index, int32 count, char c, int32 n);
    bool makeRoom(int32 index, int32 count, int32 n);
    // Room for a text of length bytes, growing the block by at least half.
    bool reserve(int32 length);
    String& keepRange(int32 first, int32 end);

    char* buffer = nullptr;
    // The bytes before the first zero, and the block's size (0 without block).
    int32 byteCount = 0;
    int32 capacity = 0;
};

String concatStrings(const char* text, const String& string);
String concatStrings(char c, const String& string);
String concatStrings(const String& string, char c);

}  // namespace Orvanta

char toLowerChar(char c);
char toUpperChar(char c);
