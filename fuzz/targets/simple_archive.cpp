// The compact object archive: an options byte (byte order), then objects.
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fsimplearchive.h"

LUMORA_FUZZ_SEEDS(simple_archive) { return fuzz::objectArchiveSeeds<FSimpleArchive>(); }

LUMORA_FUZZ_TARGET(simple_archive) {
    fuzz::readObjectArchive<FSimpleArchive>(data, size);
    return 0;
}
