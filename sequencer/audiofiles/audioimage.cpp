// AudioImage: the peak file's header, the identity of a stream's image and
// the naming of peak files.
#include "audiofiles/audioimage.h"

#include "audiofiles/audiostream.h"
#include "files/ffiletype.h"
#include "files/fnpath.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void put16(uint8* at, uint16 value) {
    at[0] = uint8(value >> 8);
    at[1] = uint8(value);
}

void put32(uint8* at, uint32 value) {
    for (int i = 0; i < 4; ++i) at[i] = uint8(value >> (24 - 8 * i));
}

uint16 get16(const uint8* at) { return uint16(at[0] << 8 | at[1]); }

uint32 get32(const uint8* at) { return uint32(at[0]) << 24 | uint32(at[1]) << 16 | uint32(at[2]) << 8 | at[3]; }

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool equalIgnoringAsciiCase(const char* a, const char* b, size_t size) {
    for (size_t i = 0; i < size; ++i) {
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

// The text without trailing "/" (the root keeps its own).
std::string withoutTrailingSlash(std::string text) {
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : withoutTrailingSlash(path.substr(0, slash + 1));
}

std::string lastComponent(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Cuts a name to limit bytes by removing bytes from the second on, at
// character boundaries so that the name stays valid UTF-8.
std::string cutName(const std::string& name, size_t limit) {
    if (name.size() <= limit) return name;
    size_t from = name.size() - (limit - 1);
    while (from < name.size() && (uint8(name[from]) & 0xC0) == 0x80) ++from;
    size_t first = 1;
    while (first < name.size() && (uint8(name[first]) & 0xC0) == 0x80) ++first;
    return name.substr(0, first) + name.substr(from);
}

}  // namespace

// ---- header ------------------------------------------------------------------------

void PeakHeader::toBytes(uint8 (&bytes)[kSize]) const {
    std::memcpy(bytes, magic, 4);
    put16(bytes + 4, format);
    put16(bytes + 6, uint16(version));
    put32(bytes + 8, dataOffset);
    put32(bytes + 12, uint32(channels));
    put32(bytes + 16, frames);
    put32(bytes + 20, uint32(framesPerPeak));
    put32(bytes + 24, reserved);
    put32(bytes + 28, locationHash);
    std::memcpy(bytes + 32, name, kNameSize);
    bytes[kSize - 1] = 0;
}

bool PeakHeader::fromBytes(const uint8* bytes, int64 size) {
    if (!bytes || size < kSize) return false;
    std::memcpy(magic, bytes, 4);
    format = get16(bytes + 4);
    version = int16(get16(bytes + 6));
    dataOffset = get32(bytes + 8);
    channels = int32(get32(bytes + 12));
    frames = get32(bytes + 16);
    framesPerPeak = int32(get32(bytes + 20));
    reserved = get32(bytes + 24);
    locationHash = get32(bytes + 28);
    std::memcpy(name, bytes + 32, kNameSize);
    name[kNameSize - 1] = 0;
    return true;
}

bool PeakHeader::isValid() const {
    return std::memcmp(magic, "PIFF", 4) == 0 && version <= kVersion && channels >= 1 &&
           framesPerPeak == kFramesPerPeak && format == kFormat;
}

bool PeakHeader::matches(const PeakHeader& stored, const PeakHeader& expected, bool strict) {
    const bool same = std::memcmp(stored.magic, expected.magic, 4) == 0 && stored.version == expected.version &&
                      stored.channels == expected.channels && stored.frames == expected.frames;
    if (!same || !strict) return same;
    return stored.locationHash == expected.locationHash && equalIgnoringAsciiCase(stored.name, expected.name, kNameSize);
}

// ---- identity and naming --------------------------------------------------------------

FFileType& AudioImage::fileType() {
    static FFileType type("Audio Image File", "PEAK", "peak", "peak", "application/x-vnd.Orvanta-Peak", nullptr);
    static const bool registered = (FFileType::registerType(&type), true);
    (void)registered;
    return type;
}

std::string AudioImage::fullPath(const FPath& path) {
    Orvanta::String text;
    path.getFullPath(text);
    return text.text() ? std::string(text.text()) : std::string();
}

uint32 AudioImage::hashPath(const char* text) {
    uint32 sum = 0, part = 0;
    for (const char* c = text; c && *c; ++c) {
        if (*c == '/') {
            sum += part;
            part = 0;
        } else {
            part = part * 2 + uint8(lowerAscii(*c));
        }
    }
    return sum + part;
}

void AudioImage::fillHeader(PeakHeader& header, AudioStream* stream, FPath* substitute) {
    header.init();
    FPath* path = substitute ? substitute : (stream ? stream->getPath() : nullptr);
    const std::string full = path ? fullPath(*path) : std::string();
    const std::string component = lastComponent(full);
    constexpr size_t kFits = PeakHeader::kNameSize - 1;
    if (full.size() <= kFits) {
        std::memcpy(header.name, full.data(), full.size());
    } else if (component.size() <= kFits) {
        std::memcpy(header.name, component.data(), component.size());
        header.locationHash = hashPath(full.substr(0, full.size() - component.size()).c_str());
    } else {
        header.locationHash = hashPath(full.c_str());
    }
    if (stream) {
        header.channels = stream->getChannelCount();
        header.frames = uint32(stream->getFrameCount());
    }
}

bool AudioImage::isForeignLocation(FPath* imageFolder, FPath* audioPath) {
    if (!imageFolder || !audioPath) return true;
    const std::string images = withoutTrailingSlash(fullPath(*imageFolder));
    const std::string audioFolder = folderOf(fullPath(*audioPath));
    if (audioFolder == images) return false;
    return !(lastComponent(audioFolder) == "Audio" && folderOf(audioFolder) == folderOf(images));
}

FPath* AudioImage::makeImagePath(AudioStream* stream, FPath* imageFolder, FPath* substitute) {
    FPath* audio = substitute;
    if (!audio && stream && stream->getPath() && stream->getPath()->isTypeOf(FNPath::kClassName)) audio = stream->getPath();
    if (!audio || !imageFolder) return nullptr;
    Orvanta::String base;
    if (!audio->getNameWithoutExtension(base, false)) base = audio->getName().text();
    std::string name = base.text() ? base.text() : "";
    if (!(stream && stream->getFlag0()) && isForeignLocation(imageFolder, audio)) {
        char number[16];
        std::snprintf(number, sizeof number, "%02lld", std::llabs(int64(int32(hashPath(fullPath(*audio).c_str())))));
        name += number;
    }
    auto* image = new FNPath(cutName(name, 1024).c_str(), *imageFolder, FPath::kFile);
    image->setFileType(fileType());
    image->appendTypeExtension(false);
    return image;
}
