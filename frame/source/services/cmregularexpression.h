// CmRegularExpression, the base library's text pattern: a wildcard pattern
// matched against a whole text, with a switch for letter case. Despite its
// name it knows only these rules:
//
//   ?     one character or none
//   *     any run of characters; a '*' before the end of the pattern needs at
//         least one character left in the text where it starts
//   \c    the character c itself ('*', '?' and '\' included); a '\' that ends
//         the pattern matches only the end of the text
//
// A pattern holding "**" (not after a backslash) is no wildcard at all: it
// matches only the identical text.
//
// Matching walks the pattern as a set of states, one step per character of
// the text: time grows with the product of the two lengths, never
// exponentially, and the expression is not changed, so several threads may
// match one expression at once.
#pragma once

#include "base/cmobject.h"
#include "base/orvantastring.h"

class CmRegularExpression : public CmObject {
    CM_DECLARE_CLASS(CmRegularExpression, CmObject)

public:
    // Null gives the empty pattern, which matches only the empty text.
    explicit CmRegularExpression(const char* pattern = nullptr, bool caseSensitive = true)
        : pattern(pattern), caseSensitive(caseSensitive) {}

    // True when the whole text matches; text must not be null.
    bool matches(const char* text) const;

    // The pattern as a counted string, then the flag as a 16-bit boolean.
    bool write(FArchive* archive) const override;
    // False when the pattern or the flag cannot be read; a stored pattern of
    // more than 50000 bytes is refused.
    bool read(FArchive* archive) override;

    // Set directly by their users (file filters set them from search fields).
    Orvanta::String pattern;
    bool caseSensitive;

private:
    bool isLiteral() const;
    bool matchesLiterally(const char* text) const;
    bool matchesWildcards(const char* text) const;
};
