// Outside bytes as the resource fork of a companion file (bare fork or
// AppleDouble container), and the Sound Designer II format read from whatever
// it accepts: both must refuse or finish without reading past the bytes, and
// every value they answer must lie in its stated range.
#include "fuzztarget.h"
#include "platform/files/resourcefork.h"
#include "sd2companions.h"
#include "sd2format.h"

#include <cstdlib>

LUMORA_FUZZ_SEEDS(resource_fork) { return fuzz::sd2Companions(); }

LUMORA_FUZZ_TARGET(resource_fork) {
    const auto fork = plat::files::ResourceFork::fromCompanion(std::span(data, size));
    if (!fork) return 0;
    if (fork->count() > size / 12) std::abort();
    for (const int16_t id : {SD2Format::kSampleSizeId, SD2Format::kSampleRateId, SD2Format::kChannelsId}) {
        const auto resource = fork->get(SD2Format::kStringType, id);
        if (resource && resource->size() > size) std::abort();
    }
    SD2Format format;
    if (!format.read(*fork, true)) return 0;
    if (format.sampleSize && (*format.sampleSize < 1 || *format.sampleSize > 4)) std::abort();
    if (format.channels && (*format.channels < 1 || *format.channels > SD2Format::kMaxChannels)) std::abort();
    if (format.sampleRate && !(*format.sampleRate > 0 && *format.sampleRate <= SD2Format::kMaxSampleRate)) std::abort();
    if (format.notes && format.notes->size() > 3 * SD2Format::kMaxNotes) std::abort();
    return 0;
}
