// The format of a Sound Designer II file, as its resource fork states it:
// three short texts (sample size in bytes, sample rate, channel count) and an
// optional notes text. Every value comes from the file and is range-checked
// here, so that the decoder never divides by zero or sizes a read from junk.
#pragma once

#include "platform/files/resourcefork.h"

#include <cstdint>
#include <optional>
#include <string>

struct SD2Format {
    static constexpr uint32_t kStringType = 0x53545220;  // 'STR '
    static constexpr uint32_t kNotesType = 0x6D544473;   // 'mTDs'
    static constexpr int16_t kSampleSizeId = 1000;
    static constexpr int16_t kSampleRateId = 1001;
    static constexpr int16_t kChannelsId = 1002;
    static constexpr int16_t kNotesId = 999;

    static constexpr int32_t kDefaultSampleSize = 2;
    static constexpr int32_t kMaxChannels = 64;
    static constexpr double kMaxSampleRate = 1e7;
    // Longer notes are cut; they are only shown to the user.
    static constexpr size_t kMaxNotes = size_t(64) << 10;

    // Reads what the fork holds; false when a resource is present but its
    // value is malformed or out of range (the file is then refused).
    bool read(const plat::files::ResourceFork& fork, bool withNotes);

    std::optional<int32_t> sampleSize;  // bytes: 1 to 4
    std::optional<float> sampleRate;    // finite, in (0, kMaxSampleRate]
    std::optional<int32_t> channels;    // 1 to kMaxChannels
    std::optional<std::string> notes;  // UTF-8, cut at the first zero byte
};
