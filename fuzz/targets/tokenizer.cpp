// The tokenizer: the first line of the input gives the delimiters, the rest
// is split by them.
#include "fuzztarget.h"
#include "services/cmtokens.h"

LUMORA_FUZZ_SEEDS(tokenizer) { return {"/\n/a//b/c/", ",;\nx,y;;z", " \t\none two\tthree"}; }

LUMORA_FUZZ_TARGET(tokenizer) {
    const std::string input = fuzz::text(data, size);
    const size_t split = input.find('\n');
    const std::string delimiters = split == std::string::npos ? "/" : input.substr(0, split);
    CmTokens tokens(split == std::string::npos ? input.c_str() : input.c_str() + split + 1);
    // Every call consumes at least one character, or ends the text.
    for (size_t i = 0; i <= input.size() && tokens.getLastDelimiter() != 0; ++i) tokens.nextToken(delimiters.c_str());
    CmTokens copy(tokens);
    copy.nextToken(nullptr);
    return 0;
}
