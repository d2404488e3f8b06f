// The stored form of an audio format, in both byte orders: the read must
// refuse or finish, and a refused read leaves the record as it was.
#include "audiofiles/audioformat.h"
#include "fuzztarget.h"
#include "streamrecord.h"

#include <cstdlib>

LUMORA_FUZZ_SEEDS(audio_format) {
    fuzz::Seeds seeds;
    for (const AudioFormat& format : {AudioFormat(44100.0f, 24, 2), AudioFormat(8000.0f, 8, 1),
                                      AudioFormat(192000.0f, 32, 8), AudioFormat(0.0f, 0, 0)})
        fuzz::addStreamRecordSeeds(seeds, format);
    return seeds;
}

LUMORA_FUZZ_TARGET(audio_format) {
    fuzz::readStreamRecord(data, size, [](FArchive& archive) {
        AudioFormat format(44100.0f, 16, 2);
        if (!format.read(&archive) && (format.rate != 44100.0f || format.sampleSize != 16 || format.channels != 2))
            std::abort();
        format.getSampleFormat();
    });
    return 0;
}
