// Base64 text conversion in place (the alphabet and "=" padding of RFC 4648,
// section 4), as the HTTP client's Basic authorisation lines need it. Only
// 7-bit text is taken on either side; a decoded text ends at its first zero
// byte, since a string holds no zero bytes.
#pragma once

#include "base/orvantastring.h"

// Replaces the text by its Base64 form; false, text unchanged, when it is
// empty or holds a byte of 128 or above.
bool encodeBase64(Orvanta::String& text);
// Replaces Base64 text by the bytes it stands for. False, text unchanged, for
// an empty text, a length that is not a multiple of four, more than two "=",
// an "=" followed by anything else, a character outside the alphabet, or a
// decoded byte of 128 or above.
bool decodeBase64(Orvanta::String& text);
