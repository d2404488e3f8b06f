// Identifiers from text: the 32 hexadecimal digits of a class identifier,
// printed back in every style.
#include "base/fuid.h"
#include "fuzztarget.h"

LUMORA_FUZZ_SEEDS(identifiers) {
    fuzz::Seeds seeds;
    const Orvanta::FUID id{0x8BC2E9B8, 0x99104B12, 0xAB3540EA, 0x0F9DD7E1};
    seeds.push_back(id.toString());
    seeds.push_back("00000000000000000000000000000000");
    seeds.push_back("abcdefABCDEF0123456789abcdefABCD");
    return seeds;
}

LUMORA_FUZZ_TARGET(identifiers) {
    Orvanta::FUID id;
    if (!id.fromString(fuzz::text(data, size).c_str())) return 0;
    char buffer[Orvanta::FUID::kStringSize];
    id.toString(buffer, sizeof buffer);
    for (int32 style = 0; style < 5; ++style) id.print(style);
    return 0;
}
