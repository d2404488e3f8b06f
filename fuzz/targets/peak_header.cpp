// The header of a peak file from disk: any 96 bytes either fail validity or
// describe an image the program could have written, and matching them
// against a stream's own header never reads past the name field.
#include "audiofiles/audioimage.h"
#include "fuzztarget.h"

#include <cstdlib>
#include <cstring>

LUMORA_FUZZ_SEEDS(peak_header) {
    fuzz::Seeds seeds;
    PeakHeader header;
    header.channels = 2;
    header.frames = 44100;
    std::strcpy(header.name, "/projects/song/Audio/a.wav");
    uint8 bytes[PeakHeader::kSize];
    header.toBytes(bytes);
    seeds.emplace_back(reinterpret_cast<const char*>(bytes), sizeof bytes);
    header.init();
    header.channels = 1;
    header.locationHash = AudioImage::hashPath("/a/very/long/folder/");
    header.toBytes(bytes);
    seeds.emplace_back(reinterpret_cast<const char*>(bytes), sizeof bytes);
    return seeds;
}

LUMORA_FUZZ_TARGET(peak_header) {
    PeakHeader stored;
    if (!stored.fromBytes(data, int64(size))) return 0;
    if (std::memchr(stored.name, 0, PeakHeader::kNameSize) == nullptr) std::abort();
    if (stored.isValid() && (stored.channels < 1 || stored.framesPerPeak != PeakHeader::kFramesPerPeak)) std::abort();
    PeakHeader expected;
    expected.channels = stored.channels;
    expected.frames = stored.frames;
    PeakHeader::matches(stored, expected, true);
    uint8 again[PeakHeader::kSize];
    stored.toBytes(again);
    return 0;
}
