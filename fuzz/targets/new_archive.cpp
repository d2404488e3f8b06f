// The binary object archive with sized records: an options byte (byte
// order), then objects.
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fnewarchive.h"

LUMORA_FUZZ_SEEDS(new_archive) { return fuzz::objectArchiveSeeds<FNewArchive>(); }

LUMORA_FUZZ_TARGET(new_archive) {
    fuzz::readObjectArchive<FNewArchive>(data, size);
    return 0;
}
