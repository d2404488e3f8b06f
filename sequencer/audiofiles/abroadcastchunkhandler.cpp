// ABroadcastChunkHandler: the fixed fields one by one, then the history.
#include "audiofiles/abroadcastchunkhandler.h"

#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audiofile.h"
#include "files/ffiletype.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Key = AudioAttributeKey;

namespace {

// Field offsets in the fixed part.
constexpr size_t kDescription = 0, kDescriptionSize = 256;
constexpr size_t kOriginator = 256, kOriginatorSize = 32;
constexpr size_t kOrigRef = 288, kOrigRefSize = 32;
constexpr size_t kDate = 320, kDateSize = 10;
constexpr size_t kTime = 330, kTimeSize = 8;
constexpr size_t kTimeReference = 338;
constexpr size_t kVersion = 346;
constexpr size_t kUMID = 348, kUMIDSize = 64;

std::string field(const uint8* bytes, size_t offset, size_t size) {
    const auto* start = reinterpret_cast<const char*>(bytes + offset);
    return std::string(start, strnlen(start, size));
}

void putField(uint8* bytes, size_t offset, size_t size, const char* text) {
    if (text) std::memcpy(bytes + offset, text, std::min(std::strlen(text), size));
}

uint32 getLE32(const uint8* p) { return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16 | uint32(p[3]) << 24; }

void putLE32(uint8* p, uint32 value) {
    for (int i = 0; i < 4; ++i) p[i] = uint8(value >> (8 * i));
}

void storeText(OvMedia::PAttributes& list, const char* key, const std::string& text) {
    if (!text.empty()) list.setString(key, text.c_str(), AudioFile::kPropertyKey);
}

// Year, month and day, then hours, minutes and seconds, each triple with any
// separator: files differ in ':', '-' and '/'.
bool readTriple(const std::string& text, int& a, int& b, int& c) {
    return std::sscanf(text.c_str(), "%d%*c%d%*c%d", &a, &b, &c) == 3;
}

}  // namespace

bool ABroadcastChunkHandler::read(FStream& stream, int64 size) {
    if (size < kFixedSize) return false;
    uint8 fixed[kFixedSize];
    if (stream.readRaw(fixed, kFixedSize) != kFixedSize) return false;
    const int64 historySize = std::min(size - kFixedSize, kMaxHistorySize);
    std::vector<char> history(size_t(historySize) + 1, '\0');
    if (historySize > 0 && stream.readRaw(history.data(), historySize) != historySize) return false;

    storeText(attributes, Key::kBWFDescription, field(fixed, kDescription, kDescriptionSize));
    storeText(attributes, Key::kAuthor, field(fixed, kOriginator, kOriginatorSize));
    storeText(attributes, Key::kBWFOrigRef, field(fixed, kOrigRef, kOrigRefSize));
    int year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
    if (readTriple(field(fixed, kDate, kDateSize), year, month, day)) {
        readTriple(field(fixed, kTime, kTimeSize), hours, minutes, seconds);
        char date[64];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hours, minutes, seconds);
        attributes.setString(Key::kRecordDate, date, AudioFile::kPropertyKey);
    }
    const int64 samples = int64(uint64(getLE32(fixed + kTimeReference)) |
                                uint64(getLE32(fixed + kTimeReference + 4)) << 32);
    double rate = 0;
    if (attributes.getFloat(Key::kSampleRate, rate) && rate > 0) {
        attributes.setFloat(Key::kOriginTime, double(samples) / rate, AudioFile::kPropertyKey);
    } else {
        attributes.setInt(Key::kOriginTimeSamples, samples, 0);
    }
    storeText(attributes, Key::kMUID, field(fixed, kUMID, kUMIDSize));
    storeText(attributes, Key::kBWFCodingHistory, std::string(history.data(), strnlen(history.data(), size_t(historySize))));
    return true;
}

int64 ABroadcastChunkHandler::getSize() {
    const char* history = attributes.getString(Key::kBWFCodingHistory);
    const int64 length = history ? int64(std::strlen(history)) : 0;
    const int64 size = kFixedSize + std::max(length, kMinHistorySize);
    return size + (size & 1);
}

bool ABroadcastChunkHandler::write(FStream& stream, int64 size) {
    if (size == kOwnSize) size = getSize();
    if (size < kFixedSize) return false;
    uint8 fixed[kFixedSize] = {};
    putField(fixed, kDescription, kDescriptionSize, attributes.getString(Key::kBWFDescription));
    putField(fixed, kOriginator, kOriginatorSize, attributes.getString(Key::kAuthor));
    putField(fixed, kOrigRef, kOrigRefSize, attributes.getString(Key::kBWFOrigRef));
    int year = 0, month = 0, day = 0, hours = 0, minutes = 0, seconds = 0;
    if (const char* date = attributes.getString(Key::kRecordDate);
        date && std::sscanf(date, "%d-%d-%d %d:%d:%d", &year, &month, &day, &hours, &minutes, &seconds) >= 3) {
        char text[32];
        std::snprintf(text, sizeof text, "%04d:%02d:%02d", year % 10000, month % 100, day % 100);
        putField(fixed, kDate, kDateSize, text);
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", hours % 100, minutes % 100, seconds % 100);
        putField(fixed, kTime, kTimeSize, text);
    }
    double origin = 0, rate = 0;
    if (!attributes.getFloat(Key::kSampleRate, rate)) rate = 44100.0;
    int64 samples = 0;
    if (attributes.getFloat(Key::kOriginTime, origin) && std::isfinite(origin * rate) && origin * rate + 0.5 >= 0 &&
        origin * rate < 9.2e18)
        samples = int64(origin * rate + 0.5);
    putLE32(fixed + kTimeReference, uint32(uint64(samples)));
    putLE32(fixed + kTimeReference + 4, uint32(uint64(samples) >> 32));
    fixed[kVersion] = 1;
    putField(fixed, kUMID, kUMIDSize, attributes.getString(Key::kMUID));
    if (stream.writeRaw(fixed, kFixedSize) != kFixedSize) return false;

    // The history, then zeros to the end of the area, written in steps.
    const char* history = attributes.getString(Key::kBWFCodingHistory);
    const int64 area = size - kFixedSize;
    const int64 text = history ? std::min<int64>(int64(std::strlen(history)), area) : 0;
    if (text > 0 && stream.writeRaw(history, text) != text) return false;
    static constexpr char zeros[4096] = {};
    for (int64 left = area - text; left > 0;) {
        const int64 step = std::min<int64>(left, sizeof zeros);
        if (stream.writeRaw(zeros, step) != step) return false;
        left -= step;
    }
    return true;
}

FFileType& broadcastWaveFileType() {
    static FFileType type("Broadcast Wave File", "WAVE", "wav", "wav", "audio/wav", "audio/x-wav");
    return type;
}
