// A Sound Designer II take whose companion "._take.sd2" holds the outside
// bytes, opened, read and seeked: the decoder must refuse or finish without
// reading past any buffer, and a read must never ask the stream for more
// bytes than the frames the caller's buffer holds.
#include "fuzztarget.h"
#include "sd2companions.h"
#include "sd2decoder.h"
#include "tests/sd2testhost.h"

#include <cstdlib>
#include <fstream>

namespace {

// The 64 largest frames the format allows (64 channels of 4 bytes).
constexpr int32 kFrames = 64;
uint8_t gFrames[kFrames * 64 * 4];

const std::string& folder() {
    static const std::string made = [] {
        char pattern[] = "/tmp/sd2-fuzz-XXXXXX";
        const char* path = mkdtemp(pattern);
        if (!path) std::abort();
        std::ofstream(std::string(path) + "/take.sd2", std::ios::binary) << std::string(4099, '\x5A');
        return std::string(path);
    }();
    return made;
}

}  // namespace

LUMORA_FUZZ_SEEDS(sd2_decoder) { return fuzz::sd2Companions(); }

LUMORA_FUZZ_TARGET(sd2_decoder) {
    std::ofstream(folder() + "/._take.sd2", std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    sd2test::OpenedFile file(folder() + "/take.sd2");
    sd2test::NoHostClasses classes;
    SD2Decoder* decoder = new SD2Decoder(&classes);
    if (decoder->open(&file.stream, file.attributes) == kResultOk) {
        int64 channels = 0;
        file.attributes->getInt("AudioChannels", channels);
        if (channels < 1 || channels > 64) std::abort();
        if (decoder->read(gFrames, kFrames) < 0) std::abort();
        if (decoder->seek(1) != 1) std::abort();
        decoder->read(gFrames, kFrames);
    }
    decoder->release();
    if (file.stream.held() != 0) std::abort();
    return 0;
}
