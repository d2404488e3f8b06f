// Numbers are parsed with std::from_chars over the whole text: the reading
// does not change with the process's locale, and trailing junk, signs where
// none belong, "nan" and "inf" are all refused. Notes are Mac Roman text.
#include "sd2format.h"

#include "platform/text/textcodec.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace {

// The characters of a length-prefixed text; nothing when the length byte
// claims more than the resource holds.
std::optional<std::string_view> shortText(const std::vector<uint8_t>& resource) {
    if (resource.empty() || resource[0] > resource.size() - 1) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(resource.data()) + 1, resource[0]);
}

template <class Number>
std::optional<Number> parseWhole(std::string_view text) {
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Absent: true with nothing in value. Present: true only when it parses and
// passes the check.
template <class Number, class Check>
bool readNumber(const plat::files::ResourceFork& fork, int16_t id, std::optional<Number>& value, Check valid) {
    const auto resource = fork.get(SD2Format::kStringType, id);
    if (!resource) return true;
    const auto text = shortText(*resource);
    const auto number = text ? parseWhole<Number>(*text) : std::nullopt;
    if (!number || !valid(*number)) return false;
    value = number;
    return true;
}

}  // namespace

bool SD2Format::read(const plat::files::ResourceFork& fork, bool withNotes) {
    if (!readNumber<int32_t>(fork, kSampleSizeId, sampleSize, [](int32_t v) { return v >= 1 && v <= 4; }))
        return false;
    if (!readNumber<float>(fork, kSampleRateId, sampleRate,
                           [](float v) { return std::isfinite(v) && v > 0 && v <= kMaxSampleRate; }))
        return false;
    if (!readNumber<int32_t>(fork, kChannelsId, channels, [](int32_t v) { return v >= 1 && v <= kMaxChannels; }))
        return false;
    if (withNotes) {
        if (const auto resource = fork.get(kNotesType, kNotesId)) {
            std::string_view text(reinterpret_cast<const char*>(resource->data()),
                                  std::min(resource->size(), kMaxNotes));
            text = text.substr(0, text.find('\0'));
            std::string utf8;
            if (plat::text::convert(plat::text::Charset::MacRoman, text, plat::text::Charset::Utf8, utf8))
                notes = std::move(utf8);
        }
    }
    return true;
}
