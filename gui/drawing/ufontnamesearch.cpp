// The font-name preference: matching parts first, then the Macintosh and
// Unicode platforms, then the system's script and language order.
#include "drawing/ufontnamesearch.h"

#include "platform/text/textcodec.h"

namespace {

constexpr int32 kUnicode = 0;
constexpr int32 kMacintosh = 1;
constexpr int32 kWindows = 3;

using plat::fonts::FontName;

bool agrees(int32 wanted, int32 actual) { return wanted == UFontNameQuery::kAny || wanted == actual; }

bool matches(const UFontNameQuery& q, const FontName& name) {
    return agrees(q.platform, name.platform) && agrees(q.script, name.script) && agrees(q.language, name.language);
}

// The system's orders: Roman script and English first, then by number.
bool scriptBefore(int32 a, int32 b) { return a < b; }
bool languageBefore(int32 a, int32 b) { return a < b; }

bool tieBreakPrefersCandidate(const UFontNameQuery& q, const FontName& best, const FontName& candidate,
                              bool bothMatch) {
    if (best.platform == kMacintosh && candidate.platform == kMacintosh && best.script != candidate.script &&
        (q.script == UFontNameQuery::kAny || !bothMatch))
        return scriptBefore(candidate.script, best.script);
    if (best.language != candidate.language && (q.language == UFontNameQuery::kAny || !bothMatch))
        return languageBefore(candidate.language, best.language);
    return false;
}

bool candidateWins(const UFontNameQuery& q, const FontName& best, const FontName& candidate) {
    bool bestMatches = matches(q, best);
    bool candidateMatches = matches(q, candidate);
    if (candidateMatches != bestMatches) return candidateMatches;
    bool bothMatch = bestMatches;
    if (bothMatch && q.platform != UFontNameQuery::kAny) return tieBreakPrefersCandidate(q, best, candidate, true);
    if (best.platform == candidate.platform) return tieBreakPrefersCandidate(q, best, candidate, bothMatch);
    for (int32 platform : {kMacintosh, kUnicode}) {
        if (best.platform == platform) return false;
        if (candidate.platform == platform) return true;
    }
    return tieBreakPrefersCandidate(q, best, candidate, bothMatch);
}

std::string toUtf8(const FontName& name) {
    std::string out;
    if (name.platform == kUnicode || name.platform == kWindows) {
        std::u16string wide;
        for (size_t i = 0; i + 1 < name.text.size(); i += 2)
            wide.push_back(char16_t((uint8(name.text[i]) << 8) | uint8(name.text[i + 1])));
        if (!plat::text::encode(plat::text::Charset::Utf8, wide, out)) out.clear();
    } else if (!plat::text::convert(plat::text::Charset::MacRoman, name.text, plat::text::Charset::Utf8, out)) {
        out.clear();
    }
    return out;
}

// Cuts to at most count bytes without leaving half a character.
void cutUtf8(std::string& text, size_t count) {
    text.resize(count);
    size_t lead = text.size();
    while (lead > 0 && (uint8(text[lead - 1]) & 0xC0) == 0x80) --lead;
    if (lead == 0) return;
    uint8 first = uint8(text[lead - 1]);
    size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (lead - 1 + length > text.size()) text.resize(lead - 1);
}

}  // namespace

int32 findFontName(const std::vector<FontName>& names, UFontNameQuery& query, std::string& text,
                   int32 bufferSize, int32* index) {
    if (query.script != UFontNameQuery::kAny && query.platform == UFontNameQuery::kAny)
        return UFontNameQuery::kParameterError;
    int32 chosen = -1;
    bool allGiven = query.platform != UFontNameQuery::kAny && query.language != UFontNameQuery::kAny;
    for (size_t i = 0; allGiven && i < names.size(); ++i)
        if (names[i].nameCode == query.nameCode && matches(query, names[i])) {
            chosen = int32(i);
            break;
        }
    bool exact = chosen >= 0;
    for (size_t i = 0; !exact && i < names.size(); ++i) {
        if (names[i].nameCode != query.nameCode) continue;
        if (chosen < 0 || candidateWins(query, names[size_t(chosen)], names[i])) chosen = int32(i);
    }
    if (chosen < 0) return UFontNameQuery::kNotFound;
    const FontName& name = names[size_t(chosen)];
    text = toUtf8(name);
    if (bufferSize > 0 && text.size() >= size_t(bufferSize)) cutUtf8(text, size_t(bufferSize - 1));
    query.platform = name.platform;
    query.script = name.script;
    query.language = name.language;
    if (index) *index = chosen;
    return 0;
}
