// Wildcard patterns: the first line is the pattern, the rest the text it is
// matched against, with and without case.
#include "fuzztarget.h"
#include "services/cmregularexpression.h"

LUMORA_FUZZ_SEEDS(wildcard) {
    return {"*.wav\nDrums.wav", "a?c*\\*d\nabcx*d", "**literal\n**literal", "[ab]*\nab", "*a*b*c*\naXbYc"};
}

LUMORA_FUZZ_TARGET(wildcard) {
    const std::string input = fuzz::text(data, size);
    const size_t split = input.find('\n');
    const std::string pattern = input.substr(0, split);
    const std::string text = split == std::string::npos ? std::string() : input.substr(split + 1);
    for (const bool caseSensitive : {true, false}) {
        CmRegularExpression expression(pattern.c_str(), caseSensitive);
        expression.matches(text.c_str());
    }
    return 0;
}
