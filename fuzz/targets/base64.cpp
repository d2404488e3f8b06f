// Base64 text, decoded; what decodes is encoded again.
#include "fuzztarget.h"
#include "services/base64.h"

LUMORA_FUZZ_SEEDS(base64) {
    fuzz::Seeds seeds;
    for (const char* plain : {"user:password", "a", "ab", "abc", "\xC3\xA9t\xC3\xA9"}) {
        Orvanta::String text(plain);
        encodeBase64(text);
        seeds.emplace_back(text.text());
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(base64) {
    Orvanta::String text(fuzz::text(data, size).c_str());
    if (decodeBase64(text)) encodeBase64(text);
    return 0;
}
