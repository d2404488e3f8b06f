// Conversions between the byte encodings the program meets and UTF-16, the
// form the platform string holds. Every conversion is lossless or fails: a
// byte sequence that is not valid in its encoding, or a character the target
// encoding has no code for, makes the call answer false.
//
// Mac Roman is our own table: 0xDB is the currency sign, as in the files the
// program has always written, where the C library's table has the euro sign.
// Shift-JIS (JIS X 0213) goes through iconv.
#pragma once

#include <string>
#include <string_view>

namespace plat::text {

enum class Charset { Ascii, MacRoman, ShiftJisX0213, Utf8 };

// [any-thread] Replaces out by the UTF-16 form of the bytes; out is left as it
// was on failure.
bool decode(Charset from, std::string_view in, std::u16string& out);

// [any-thread] Replaces out by the bytes of the UTF-16 text (unpaired
// surrogates fail); out is left as it was on failure.
bool encode(Charset to, std::u16string_view in, std::string& out);

// [any-thread] True when the bytes are well-formed UTF-8 (plain ASCII is).
bool isUtf8(std::string_view bytes);

// [any-thread] Re-encodes bytes from one encoding into another.
bool convert(Charset from, std::string_view in, Charset to, std::string& out);

}  // namespace plat::text
