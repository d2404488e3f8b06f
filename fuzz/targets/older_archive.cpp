// The older object archive: an options byte (byte order), then archives of
// one object each (header and record), or with bit 0 of the options the
// string form.
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/flumoraarchive.h"

namespace {

constexpr uint8_t kStringOption = 0x01;

}  // namespace

LUMORA_FUZZ_SEEDS(older_archive) {
    fuzz::Seeds seeds = fuzz::objectArchiveSeeds<FLumoraArchive>();
    FMemoryStream stream;
    FLumoraArchive archive(&stream, true);
    archive.writeStringArchive(Orvanta::String("a text"));
    seeds.push_back(std::string(1, char(kStringOption)) + fuzz::bytesOf(stream));
    return seeds;
}

LUMORA_FUZZ_TARGET(older_archive) {
    if (size == 0) return 0;
    if (!(data[0] & kStringOption)) {
        fuzz::readObjectArchive<FLumoraArchive>(data, size);
        return 0;
    }
    fuzz::InputStream input(data + 1, size - 1, data[0]);
    FLumoraArchive archive(&input.get(), false);
    Orvanta::String text;
    archive.readStringArchive(text);
    return 0;
}
