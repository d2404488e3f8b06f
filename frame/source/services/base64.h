// Base64 text conversion in place (the alphabet and "=" padding of RFC 4648,
// section 4), as the HTTP client's Basic authorisation lines need it. Any
// byte is encoded as it is, so user names and passwords in UTF-8 travel
// unchanged; a decoded text ends at its first zero byte, since a string holds
// no zero bytes.
#pragma once

#include "base/orvantastring.h"

// Replaces the text by its Base64 form; false, text unchanged, when it is empty.
bool encodeBase64(Orvanta::String& text);
// Replaces Base64 text by the bytes it stands for. False, text unchanged, for
// an empty text, a length that is not a multiple of four, more than two "=",
// an "=" followed by anything else, or a character outside the alphabet.
bool decodeBase64(Orvanta::String& text);
