// The binary attribute archive, with objects of the compact object archive
// inside: an options byte (byte order), then the block. What is read is
// written back.
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fbinarchive.h"
#include "storage/fsimplearchive.h"

LUMORA_FUZZ_SEEDS(bin_archive) {
    fuzz::Seeds seeds;
    CmOwned<FAttributes> list(fuzz::sampleAttributes());
    for (const uint8_t options : {uint8_t(0), fuzz::kBigEndianOption}) {
        FMemoryStream stream;
        stream.byteOrder = options ? Orvanta::FStreamer::kBigEndian : Orvanta::FStreamer::kLittleEndian;
        FSimpleArchive objects(&stream, true);
        FBinArchive(&stream, true, &objects).write(list.get());
        seeds.push_back(std::string(1, char(options)) + fuzz::bytesOf(stream));
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(bin_archive) {
    if (size == 0) return 0;
    fuzz::InputStream input(data + 1, size - 1, data[0]);
    FSimpleArchive objects(&input.get(), false);
    CmOwned<FAttributes> list(new FAttributes);
    if (!FBinArchive(&input.get(), false, &objects).read(list.get())) return 0;
    FMemoryStream output;
    FBinArchive(&output, true).write(list.get());
    return 0;
}
