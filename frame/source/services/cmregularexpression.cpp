// CmRegularExpression: literal mode, and the wildcard matcher as a walk over
// sets of pattern states.
//
// A state is a pattern position p (0..L, L meaning "pattern used up"), or
// "inside the '*' at p" once that star has taken at least one character.
// From a set of states, the epsilon moves are:
//   '?' at p            -> p + 1 (the empty choice)
//   '\' ending the pattern, or a final '*' -> L
//   other '*' at p      -> p + 1, but only while text is left
//   inside the '*' at p -> p + 1
// and a character c moves:
//   '?' at p                      -> p + 1
//   '\' at p, c == pattern[p + 1] -> p + 2
//   final '*' at p                -> p (it takes the rest)
//   other '*' at p                -> inside the '*' at p
//   inside the '*' at p           -> itself
//   a plain character equal to c  -> p + 1
// The text matches when state L is in the set after its last character.
#include "services/cmregularexpression.h"

#include "storage/farchive.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cstring>
#include <strings.h>
#include <vector>

CM_DEFINE_CLASS(CmRegularExpression)

namespace {

class WildcardWalk {
public:
    WildcardWalk(const char* pattern, int32 length, bool caseSensitive)
        : pattern(pattern),
          length(length),
          caseSensitive(caseSensitive),
          at(size_t(length) + 1),
          inside(size_t(length)),
          nextAt(at.size()),
          nextInside(inside.size()) {}

    bool matches(const char* text) {
        const auto textLength = int32(std::strlen(text));
        at[0] = 1;
        close(textLength > 0);
        for (int32 t = 0; t < textLength; ++t) {
            if (!step(text[t])) return false;
            close(t + 1 < textLength);
        }
        return at[size_t(length)] != 0;
    }

private:
    bool isFinalStar(int32 p) const { return pattern[p] == '*' && p == length - 1; }

    bool equal(char a, char b) const { return caseSensitive ? a == b : toLowerChar(a) == toLowerChar(b); }

    // Adds the epsilon moves; positions only grow, so one forward sweep suffices.
    void close(bool textLeft) {
        for (int32 p = 0; p < length; ++p) {
            if (inside[size_t(p)]) at[size_t(p) + 1] = 1;
            if (!at[size_t(p)]) continue;
            const char c = pattern[p];
            if (c == '?') at[size_t(p) + 1] = 1;
            if ((c == '\\' && p == length - 1) || isFinalStar(p)) at[size_t(length)] = 1;
            if (c == '*' && !isFinalStar(p) && textLeft) at[size_t(p) + 1] = 1;
        }
    }

    // Moves every state over one character; false when none survives.
    bool step(char c) {
        std::fill(nextAt.begin(), nextAt.end(), 0);
        std::fill(nextInside.begin(), nextInside.end(), 0);
        bool alive = false;
        const auto reach = [&](std::vector<char>& set, int32 p) { set[size_t(p)] = alive = true; };
        for (int32 p = 0; p < length; ++p) {
            if (inside[size_t(p)]) reach(nextInside, p);
            if (!at[size_t(p)]) continue;
            const char s = pattern[p];
            if (s == '?') {
                reach(nextAt, p + 1);
            } else if (s == '\\') {
                if (p + 1 < length && equal(c, pattern[p + 1])) reach(nextAt, p + 2);
            } else if (s == '*') {
                reach(isFinalStar(p) ? nextAt : nextInside, p);
            } else if (equal(c, s)) {
                reach(nextAt, p + 1);
            }
        }
        at.swap(nextAt);
        inside.swap(nextInside);
        return alive;
    }

    const char* pattern;
    const int32 length;
    const bool caseSensitive;
    // The current sets and the ones the next character leads to.
    std::vector<char> at;
    std::vector<char> inside;
    std::vector<char> nextAt;
    std::vector<char> nextInside;
};

}  // namespace

bool CmRegularExpression::matches(const char* text) const {
    if (!text) text = "";
    return isLiteral() ? matchesLiterally(text) : matchesWildcards(text);
}

bool CmRegularExpression::isLiteral() const {
    const char* p = pattern.text();
    const auto length = int32(std::strlen(p));
    for (int32 i = 1; i < length; ++i) {
        if (p[i] == '*' && p[i - 1] == '*' && (i == 1 || p[i - 2] != '\\')) return true;
    }
    return false;
}

bool CmRegularExpression::matchesLiterally(const char* text) const {
    if (!caseSensitive) return strcasecmp(pattern.text(), text) == 0;
    return pattern.compare(text, 0) == 0;
}

bool CmRegularExpression::matchesWildcards(const char* text) const {
    return WildcardWalk(pattern.text(), pattern.length(), caseSensitive).matches(text);
}

bool CmRegularExpression::write(FArchive* archive) const {
    FStream* stream = archive ? archive->getStream() : nullptr;
    return stream && pattern.write(*archive) && stream->writeBool(caseSensitive);
}

bool CmRegularExpression::read(FArchive* archive) {
    FStream* stream = archive ? archive->getStream() : nullptr;
    if (!stream || !pattern.read(*archive)) return false;
    bool flag = true;
    if (!stream->readBool(flag)) return false;
    caseSensitive = flag;
    return true;
}
