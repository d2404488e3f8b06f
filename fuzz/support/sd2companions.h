// Companion files of Sound Designer II takes, as the test kit's fork writer
// makes them: format texts (and notes) in a bare resource fork and in an
// AppleDouble container.
#pragma once

#include "platform/testkit/resourceforkwriter.h"
#include "sd2format.h"

#include <string>
#include <vector>

namespace fuzz {

inline std::vector<std::string> sd2Companions() {
    struct Texts {
        const char *size, *rate, *channels, *notes;
    };
    static const Texts cases[] = {
        {"2", "44100.000", "2", nullptr},
        {"3", "48000", "1", "Take one, room mics"},
        {"4", "96000.5", "64", nullptr},
        {"1", nullptr, "8", ""},
    };
    std::vector<std::string> companions;
    for (const Texts& texts : cases) {
        ResourceForkWriter writer;
        const auto add = [&](uint32_t type, int16_t id, const char* text) {
            if (text) writer.add(type, id, ResourceForkWriter::pascal(text));
        };
        add(SD2Format::kStringType, SD2Format::kSampleSizeId, texts.size);
        add(SD2Format::kStringType, SD2Format::kSampleRateId, texts.rate);
        add(SD2Format::kStringType, SD2Format::kChannelsId, texts.channels);
        if (texts.notes) writer.add(SD2Format::kNotesType, SD2Format::kNotesId, texts.notes);
        const std::vector<uint8_t> fork = writer.fork();
        const std::vector<uint8_t> wrapped = ResourceForkWriter::appleDouble(fork);
        companions.emplace_back(fork.begin(), fork.end());
        companions.emplace_back(wrapped.begin(), wrapped.end());
    }
    return companions;
}

}  // namespace fuzz
