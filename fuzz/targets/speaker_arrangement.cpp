// The binary form of a speaker arrangement, in both byte orders: the read
// must refuse or finish without a long loop and with a list of at most two
// speakers (the restore rule).
#include "audiofiles/aspeakerarrangement.h"
#include "fuzztarget.h"
#include "streamrecord.h"

#include <cstdlib>

LUMORA_FUZZ_SEEDS(speaker_arrangement) {
    fuzz::Seeds seeds;
    for (int32 type = ASpeakerArrangement::kMono; type <= ASpeakerArrangement::k102; ++type)
        fuzz::addStreamRecordSeeds(seeds, ASpeakerArrangement(type));
    return seeds;
}

LUMORA_FUZZ_TARGET(speaker_arrangement) {
    fuzz::readStreamRecord(data, size, [](FArchive& archive) {
        ASpeakerArrangement arrangement(15);
        if (arrangement.read(&archive) && arrangement.count() > 2) std::abort();
        arrangement.getType();
        arrangement.getChannelMask();
        arrangement.makeUnique();
    });
    return 0;
}
