// WaveFileHandler: walking, parsing, writing and rewriting WAVE headers.
#include "audiofiles/wavefilehandler.h"

#include "audiofiles/abroadcastchunkhandler.h"
#include "audiofiles/aspeakerarrangement.h"
#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/metadatachunks.h"
#include "base/cmrational.h"
#include "files/ffilesystem.h"
#include "files/ffiletype.h"
#include "files/fpath.h"
#include "media/attributes/pattributeslist.h"
#include "services/finitializer.h"
#include "storage/fstream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace Key = AudioAttributeKey;

namespace {

constexpr const char* kCodecKey = "Codec Attributes";
constexpr const char* kNoExtensibleKey = "NoWaveExtensibleFormat";
constexpr const char* kFileTypeKey = "FileType";
constexpr uint16 kTagPcm = 1;
constexpr uint16 kTagFloat = 3;
constexpr uint16 kTagExtensible = 0xFFFE;
constexpr int32 kMaxPlainExtension = 64;
constexpr int32 kFixedFormatSize = 16;
constexpr uint32 kFrameCountLimit = 0xFFFFFFFF;

constexpr uint32 fourCC(const char* text) {
    return uint32(uint8(text[0])) | uint32(uint8(text[1])) << 8 | uint32(uint8(text[2])) << 16 |
           uint32(uint8(text[3])) << 24;
}

constexpr uint32 kRIFF = fourCC("RIFF"), kWAVE = fourCC("WAVE"), kFmt = fourCC("fmt "), kData = fourCC("data"),
                 kBext = fourCC("bext"), kIXML = fourCC("iXML"), kAcid = fourCC("acid"), kStrc = fourCC("strc"),
                 kFake = fourCC("Fake");

// The subformat identifiers of the extensible form, as they lie in the file.
constexpr uint8 kSubformatTail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                      0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};

uint16 le16(const uint8* p) { return uint16(p[0] | p[1] << 8); }
uint32 le32(const uint8* p) { return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16 | uint32(p[3]) << 24; }

void put16(std::vector<uint8>& out, uint32 value) {
    out.push_back(uint8(value));
    out.push_back(uint8(value >> 8));
}

void put32(std::vector<uint8>& out, uint32 value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

bool writeAt(FStream& stream, int64 position, const void* bytes, int64 count) {
    return stream.seek(position, FStream::kSeekSet) == position && stream.writeRaw(bytes, count) == count;
}

bool write32At(FStream& stream, int64 position, uint32 value) {
    const uint8 bytes[4] = {uint8(value), uint8(value >> 8), uint8(value >> 16), uint8(value >> 24)};
    return writeAt(stream, position, bytes, 4);
}

bool readAt(FStream& stream, int64 position, void* bytes, int64 count) {
    return stream.seek(position, FStream::kSeekSet) == position && stream.readRaw(bytes, count) == count;
}

bool isPlausibleId(const uint8* id) {
    return std::all_of(id, id + 4, [](uint8 c) { return c >= 0x20 && c <= 0x7E; });
}

bool isKnownChunk(uint32 id) {
    return id == kFmt || id == kData || id == kBext || id == kIXML || id == kAcid || id == kStrc || id == kFake;
}

// A rate or byte rate as the header's uint32: 0 when it does not fit.
uint32 headerUInt32(double value) { return std::isfinite(value) && value > 0 && value < 4294967296.0 ? uint32(value) : 0; }

int64 streamLength(FStream& stream) {
    const int64 back = stream.tell();
    const int64 length = stream.seek(0, FStream::kSeekEnd);
    stream.seek(back, FStream::kSeekSet);
    return length;
}

}  // namespace

// ---- the chunk walk ----

// Visits the chunks one by one. Known chunks of odd size are followed
// directly when a chunk identifier starts there, else after the pad byte that
// RIFF asks for, so files of both kinds of writer are read.
struct WaveFileHandler::Walk {
    explicit Walk(FStream& stream) : stream(stream) {}

    // Reads the next header; false at the end of the file (endedNormally)
    // or on a failed seek or size read.
    bool next() {
        if (started) advance();
        started = true;
        uint8 header[8];
        if (stream.seek(position, FStream::kSeekSet) != position) return false;
        const int64 got = stream.readRaw(header, 8);
        if (got < 4) {
            endedNormally = true;
            return false;
        }
        if (got < 8) return false;
        id = le32(header);
        size = le32(header + 4);
        return true;
    }
    int64 payload() const { return position + 8; }

    FStream& stream;
    int64 position = 0;
    uint32 id = 0;
    uint32 size = 0;
    bool endedNormally = false;

private:
    void advance() {
        if (id == kRIFF && position == 0) {
            position = 12;
            return;
        }
        const int64 end = payload() + size;
        if (!(size & 1)) {
            position = end;
            return;
        }
        uint8 candidate[4];
        const bool direct = isKnownChunk(id) && readAt(stream, end, candidate, 4) && isPlausibleId(candidate);
        position = direct ? end : end + 1;
    }
    bool started = false;
};

// ---- the chunk identifier ----

WaveChunkID::WaveChunkID(const char* text) : id(fourCC(text)) {}

bool WaveChunkID::isSameId(const IChunkHeader& other) const {
    const auto* wave = dynamic_cast<const WaveChunkID*>(&other);
    return wave && wave->id == id;
}

bool WaveChunkID::writeId(FStream& stream) const {
    const uint8 bytes[4] = {uint8(id), uint8(id >> 8), uint8(id >> 16), uint8(id >> 24)};
    return stream.writeRaw(bytes, 4) == 4;
}

bool WaveChunkID::writeSize(FStream& stream, int64 size) const {
    const auto value = uint32(size);
    const uint8 bytes[4] = {uint8(value), uint8(value >> 8), uint8(value >> 16), uint8(value >> 24)};
    return stream.writeRaw(bytes, 4) == 4;
}

// ---- parsing ----

struct WaveFileHandler::Format {
    uint16 tag = 0;
    int32 channels = 0;
    uint32 rate = 0;
    uint32 byteRate = 0;
    int32 blockAlign = 1;
    int32 bits = 8;
    int32 cbSize = 0;
    std::vector<uint8> extension;  // as much of it as the chunk holds
};

bool WaveFileHandler::readFormat(FStream& stream, int64 position, uint32 size, Format& format) {
    if (size < 14) return false;
    const int64 wanted = std::min<int64>(size, 18 + 0xFFFF);
    std::vector<uint8> bytes(size_t(wanted), 0);
    if (!readAt(stream, position, bytes.data(), wanted)) return false;
    const uint8* p = bytes.data();
    format.tag = le16(p);
    format.channels = int16(le16(p + 2));
    format.rate = le32(p + 4);
    format.byteRate = le32(p + 8);
    format.blockAlign = int16(le16(p + 12));
    format.bits = format.tag == 0 ? 8 : size >= 16 ? int16(le16(p + 14)) : 0;
    if (format.tag > kTagPcm && size >= 18) {
        format.cbSize = int16(le16(p + 16));
        const int64 held = std::clamp<int64>(format.cbSize, 0, wanted - 18);
        format.extension.assign(p + 18, p + 18 + held);
    }
    return true;
}

bool WaveFileHandler::applyFormat(FStream&, const Format& format) {
    auto& list = owner->getAttributesAsParsed();
    const bool plain = format.tag == 0 || format.tag == kTagPcm || format.tag == kTagFloat || format.tag == kTagExtensible;
    if (format.channels < 1 || format.channels > kMaxChannels || format.rate == 0) return false;
    bool floatData = format.tag == kTagFloat && format.bits == 32;
    if (format.tag == kTagExtensible && format.cbSize >= 1 && format.cbSize <= kMaxPlainExtension &&
        format.extension.size() >= 6) {
        ASpeakerArrangement arrangement;
        arrangement.setFromChannelMask(le32(format.extension.data() + 2));
        if (arrangement.count() == format.channels) {
            if (const char* name = arrangement.getName())
                list.setString("AudioInfo", (std::string("Configuration: ") + name).c_str(), AudioFile::kFormatKey);
        } else {
            while (arrangement.count() > format.channels) arrangement.removeSpeakerAt(arrangement.count() - 1);
            if (arrangement.count() < format.channels) arrangement.setGenericChannels(format.channels);
        }
        owner->setChannelListIfChanged(arrangement);
        // The subformat, not the tag, tells float from integer.
        floatData = format.bits == 32 && format.extension.size() >= 22 && format.extension[6] == kTagFloat &&
                    std::memcmp(format.extension.data() + 8, kSubformatTail, sizeof kSubformatTail) == 0;
    }
    if (!plain) {
        owner->setFileFlags(AudioFile::kEncoded, true);
        auto* codec = new CodecAttributes;
        codec->formatTag = format.tag;
        codec->byteRate = int32(format.byteRate);
        codec->blockAlign = format.blockAlign;
        codec->extra = format.extension;
        FVariantValue value;
        value.setObject(codec, true);
        list.set(kCodecKey, value, 0);
    }
    list.setFloat(Key::kSampleRate, double(format.rate), AudioFile::kPropertyKey);
    owner->setChannelCount(format.channels);
    list.setInt(Key::kSampleFormat, format.bits <= 8 ? 0 : floatData ? 2 : 1, AudioFile::kFormatKey);
    const int32 frameSize = (std::max(format.bits, 0) + 7) / 8 * format.channels;
    list.setInt(Key::kFrameSize, frameSize, AudioFile::kFormatKey);
    list.setInt(Key::kSampleSize, (std::max(format.bits, 0) + 7) / 8 * 8, AudioFile::kPropertyKey);
    if (!plain) return false;
    // Frames are stepped by the computed size: a file whose block size
    // differs, or whose samples are wider than 32 bits, cannot be read.
    return format.bits >= 1 && format.bits <= kMaxSampleBits && format.blockAlign == frameSize &&
           (format.tag != kTagFloat || format.bits == 32);
}

void WaveFileHandler::readBroadcast(FStream& stream, uint32 size) {
    auto& list = owner->getAttributesAsParsed();
    ABroadcastChunkHandler broadcast(list);
    if (!broadcast.read(stream, size)) return;
    list.setInt(Key::kChunkBroadcast, 1, AudioFile::kFormatKey);
    if (FPath* path = owner->getPath()) {
        path->setFileType(broadcastWaveFileType());
        list.setString(kFileTypeKey, path->getFileType().getName().text(), AudioFile::kBoundKey);
    }
}

void WaveFileHandler::readAcid(FStream& stream, uint32 size) {
    auto& list = owner->getAttributesAsParsed();
    list.setInt(Key::kTempoSync, 1, 0);
    uint8 p[24];
    if (size < sizeof p || stream.readRaw(p, sizeof p) != int64(sizeof p)) return;
    const uint32 typeFlags = le32(p);
    const int32 note = p[4];
    float tempo = 0;
    std::memcpy(&tempo, p + 20, 4);  // little-endian IEEE on every host we build for
    double beats = le32(p + 12);
    const int32 denominator = le16(p + 16);
    const int32 numerator = le16(p + 18);
    if (typeFlags & 2) list.setInt(Key::kMusicalRootKey, note > 59 ? note - 60 : note - 48, 0);
    const bool metered = numerator != 0 && denominator != 0;
    if (metered || numerator == 0) {
        FVariantValue signature;
        signature.setObject(metered ? new CmRational(numerator, denominator) : new CmRational(4, 4), true);
        list.set(Key::kMusicalSignature, signature, 0);
    }
    if (metered) beats = std::trunc(beats * denominator * 0.25);
    if (beats > 0) list.setInt(Key::kMusicalBeats, int64(beats), 0);
    list.setFloat(Key::kMusicalTempo, tempo, 0);
    char info[160];
    int length = std::snprintf(info, sizeof info, "ACID: %d/%d - %g bpm", numerator, denominator, double(tempo));
    if (metered) {
        const int64 bars = int64(beats) / numerator, rest = int64(beats) % numerator;
        if (bars == 1) length += std::snprintf(info + length, sizeof info - size_t(length), "- 1 bar");
        if (bars > 1)
            length += std::snprintf(info + length, sizeof info - size_t(length), "- %lld bars", (long long)bars);
        if (rest > 0) std::snprintf(info + length, sizeof info - size_t(length), "+ %lld beats", (long long)rest);
    }
    list.setString("AudioInfo", info, AudioFile::kFormatKey);
}

void WaveFileHandler::readHitpoints(FStream& stream, uint32 size) {
    constexpr uint32 kHeader = 28, kEntry = 32;
    uint8 header[kHeader];
    if (size < kHeader || stream.readRaw(header, kHeader) != kHeader) return;
    // Never more entries than the chunk holds, whatever the count says.
    const uint32 entries = std::min(le32(header + 4), (size - kHeader) / kEntry);
    auto* hitpoints = new OvMedia::PAttributesList;
    for (uint32 i = 0; i < entries; ++i) {
        uint8 entry[kEntry];
        if (stream.readRaw(entry, kEntry) != kEntry) break;
        if (le32(entry) == 1 || le32(entry + 16) == 0) continue;
        auto* marker = new OvMedia::PAttributes;
        marker->setFloat(Key::kMarkerStart, double(float(int32(le32(entry + 8)))), 0);
        marker->setFloat(Key::kMarkerEnd, -1.0, 0);
        marker->setFloat("AudioMarkerWeight", 0.5, 0);
        hitpoints->add(static_cast<OvMedia::IAttributes*>(marker));
        marker->release();
    }
    if (hitpoints->count() == 0) {
        hitpoints->release();
        return;
    }
    FVariantValue value;
    value.setObject(static_cast<Orvanta::IList*>(hitpoints), true);
    owner->getAttributesAsParsed().set(Key::kHitpointList, value, AudioFile::kPropertyKey);
}

bool WaveFileHandler::parseHeader(FStream& stream) {
    owner->setMaxLoopCount(0);
    owner->reset();
    auto& list = owner->getAttributesAsParsed();
    // The rate comes from "fmt "; a broadcast chunk before it must not see the default.
    list.remove(Key::kSampleRate);
    list.setInt(Key::kByteOrder, 0, AudioFile::kFormatKey);
    list.setInt(Key::kFrameFormat, 0, AudioFile::kFormatKey);
    owner->setFileFlags(AudioFile::kEncoded, false);
    dataOffset = 0;

    Walk walk(stream);
    bool riff = false, fmt = false, data = false, formatUsable = false, acid = false, recovery = false, toEnd = false;
    int32 others = 0, blockAlign = 1;
    uint32 dataSize = 0;
    while (walk.next()) {
        const uint32 id = walk.id;
        if (id == kRIFF && !riff) {
            uint8 form[4];
            if (!readAt(stream, walk.payload(), form, 4) || le32(form) != kWAVE) return false;
            riff = true;
        } else if (id == kFmt && !fmt) {
            Format format;
            fmt = true;
            formatUsable = readFormat(stream, walk.payload(), walk.size, format) && applyFormat(stream, format);
            blockAlign = format.blockAlign;
        } else if (id == kData && !data) {
            data = true;
            dataSize = walk.size;
            dataOffset = walk.payload();
            uint8 next[8];
            // A size of 0 or all ones as the last chunk: a recording that was never closed.
            toEnd = dataSize == 0xFFFFFFFF ||
                    (dataSize == 0 && !(readAt(stream, dataOffset, next, 8) && isPlausibleId(next)));
            if (toEnd) break;
        } else if (id == kBext) {
            if (stream.seek(walk.payload(), FStream::kSeekSet) == walk.payload()) readBroadcast(stream, walk.size);
        } else if (id == kIXML) {
            if (stream.seek(walk.payload(), FStream::kSeekSet) == walk.payload()) MetadataChunks::readIXml(stream, walk.size, owner->getAttributesAsParsed());
        } else if (id == kAcid) {
            acid = true;
            if (stream.seek(walk.payload(), FStream::kSeekSet) == walk.payload()) readAcid(stream, walk.size);
        } else if (id == kStrc) {
            if (acid && stream.seek(walk.payload(), FStream::kSeekSet) == walk.payload()) readHitpoints(stream, walk.size);
        } else if (id != kRIFF && id != kFmt && id != kData && riff && fmt && data && ++others > 19) {
            recovery = true;
            break;
        }
    }
    if (!riff || !fmt || !data || !formatUsable || blockAlign <= 0) return false;

    const int64 length = streamLength(stream);
    if (length < dataOffset) return false;
    const int64 available = (length - dataOffset) / blockAlign;
    const int64 claimed = dataSize / uint32(blockAlign);
    const bool corrected = toEnd || available < claimed || (recovery && claimed == 0 && available > 0);
    // Kept in memory only: opening a file never writes to it.
    list.setInt(Key::kFrameCount, corrected ? available : claimed, AudioFile::kPropertyKey);
    AudioFile::finishOriginTime(list);
    return true;
}

bool WaveFileHandler::locateData() {
    FStream* stream = openExisting(AudioOpenMode::kParse);
    if (!stream) return false;
    Walk walk(*stream);
    while (walk.next()) {
        if (walk.id == kData) {
            dataOffset = walk.payload();
            break;
        }
    }
    owner->getFileSystem()->closeStream(stream);
    return dataOffset > 0;
}

AudioAccessStream* WaveFileHandler::openAccessStream(int32 mode) {
    if (dataOffset == 0 && !locateData()) return nullptr;
    return AudioFileHandler::openAccessStream(mode);
}

// ---- writing ----

namespace {

// What "fmt " says about a file's attributes.
struct FormatFields {
    uint16 tag = kTagPcm;
    int32 channels = 0;
    double rate = 0;
    int32 bits = 0;
    int32 blockAlign = 0;
    uint32 byteRate = 0;
    std::vector<uint8> extension;
};

std::vector<uint8> extensibleExtension(AudioFile& file, int32 bits) {
    std::vector<uint8> out;
    put16(out, uint32(bits));
    ASpeakerArrangement arrangement;
    file.getChannelList(arrangement);
    put32(out, arrangement.getChannelMask());
    put16(out, bits == 32 ? kTagFloat : kTagPcm);
    out.insert(out.end(), kSubformatTail, kSubformatTail + sizeof kSubformatTail);
    return out;
}

CodecAttributes* codecOf(OvMedia::PAttributes& list) {
    FVariantValue value;
    if (list.get(kCodecKey, value) != kResultOk || value.kind() != FVariantValue::kObject) return nullptr;
    return static_cast<CodecAttributes*>(cmObjectCast(value.object, "CodecAttributes"));
}

}  // namespace

static FormatFields formatFieldsOf(AudioFile& file, bool forNewFile) {
    auto& list = file.getAttributesAsParsed();
    FormatFields f;
    f.channels = file.getChannelCount();
    list.getFloat(Key::kSampleRate, f.rate);
    int64 bits = 0;
    list.getInt(Key::kSampleSize, bits);
    f.bits = int32(bits);
    f.blockAlign = int16((f.bits + 7) / 8 * f.channels);
    f.byteRate = headerUInt32(f.rate * f.blockAlign);
    if (CodecAttributes* codec = codecOf(list)) {
        f.tag = uint16(codec->formatTag);
        f.byteRate = uint32(codec->byteRate);
        f.blockAlign = codec->blockAlign;
        f.extension = codec->extra;
        return f;
    }
    if (!forNewFile) return f;
    if (f.bits == 32) {
        f.tag = kTagFloat;
        int64 format = 0;
        if (!list.getInt(Key::kSampleFormat, format) || format != 2) list.setInt(Key::kSampleFormat, 2, AudioFile::kFormatKey);
    }
    int64 noExtensible = 0;
    if (f.channels > 2 && !(list.getInt(kNoExtensibleKey, noExtensible) && noExtensible != 0)) {
        f.tag = kTagExtensible;
        f.extension = extensibleExtension(file, f.bits);
    }
    return f;
}

bool WaveFileHandler::writeHeader(FStream& stream) {
    stream.rewind();
    auto& list = owner->getAttributesAsParsed();
    list.setInt(Key::kByteOrder, 0, AudioFile::kFormatKey);
    list.setInt(Key::kFrameFormat, 0, AudioFile::kFormatKey);
    const FormatFields f = formatFieldsOf(*owner, true);
    const uint32 cbSize = uint32(f.extension.size());
    const bool broadcast = list.has(Key::kChunkBroadcast);
    ABroadcastChunkHandler bext(list);
    const int64 bextSize = broadcast ? bext.getSize() : 0;
    int64 riffSize = f.tag == kTagPcm ? 36 : 38 + cbSize;
    if (broadcast) riffSize += 8 + bextSize;
    const int64 pad = riffSize % 4 ? 4 - riffSize % 4 : 0;
    if (pad) riffSize += 8 + pad;

    std::vector<uint8> out;
    const auto putId = [&](uint32 id) { put32(out, id); };
    putId(kRIFF);
    put32(out, uint32(riffSize));
    putId(kWAVE);
    if (stream.writeRaw(out.data(), int64(out.size())) != int64(out.size())) return false;
    out.clear();
    if (broadcast) {
        putId(kBext);
        put32(out, uint32(bextSize));
        if (stream.writeRaw(out.data(), 8) != 8 || !bext.write(stream, bextSize)) return false;
        out.clear();
    }
    if (pad) {
        putId(kFake);
        put32(out, uint32(pad));
        out.insert(out.end(), size_t(pad), 0);
    }
    putId(kFmt);
    put32(out, f.tag == kTagPcm ? kFixedFormatSize : 18 + cbSize);
    put16(out, f.tag);
    put16(out, uint32(f.channels));
    put32(out, headerUInt32(f.rate));
    put32(out, f.byteRate);
    put16(out, uint32(f.blockAlign));
    put16(out, uint32(f.bits));
    if (f.tag != kTagPcm) {
        put16(out, cbSize);
        out.insert(out.end(), f.extension.begin(), f.extension.end());
    }
    putId(kData);
    put32(out, 0);
    if (stream.writeRaw(out.data(), int64(out.size())) != int64(out.size())) return false;
    dataOffset = uint32(stream.tell());
    return true;
}

// ---- rewriting ----

bool WaveFileHandler::rewriteFormat(FStream& stream, int64 position, uint32 size) {
    // Nothing is read or written beyond the stored chunk.
    uint8 stored[2];
    if (size < 2 || !readAt(stream, position, stored, 2)) return false;
    const uint16 tag = le16(stored);
    FormatFields f = formatFieldsOf(*owner, false);
    if (tag != kTagPcm && !codecOf(owner->getAttributesAsParsed()))
        f.extension = tag == kTagExtensible ? extensibleExtension(*owner, f.bits) : std::vector<uint8>{};
    std::vector<uint8> fields;
    put16(fields, tag);
    put16(fields, uint32(f.channels));
    put32(fields, headerUInt32(f.rate));
    put32(fields, f.byteRate);
    put16(fields, uint32(f.blockAlign));
    put16(fields, uint32(f.bits));
    const int64 fixed = std::min<int64>(size, kFixedFormatSize);
    if (!writeAt(stream, position + 2, fields.data() + 2, fixed - 2)) return false;
    if (tag == kTagPcm || size < 18 || f.extension.empty()) return true;
    uint8 storedCb[2];
    if (!readAt(stream, position + 16, storedCb, 2)) return false;
    const uint32 cbSize = le16(storedCb);
    if (cbSize != f.extension.size() || 18 + int64(cbSize) > size) return true;
    return writeAt(stream, position + 18, f.extension.data(), cbSize);
}

bool WaveFileHandler::rewriteHeader(FStream& stream) {
    stream.rewind();
    ChunkList list(std::make_unique<WaveChunkID>(kFake), 1);
    const FormatFields f = formatFieldsOf(*owner, false);
    Walk walk(stream);
    bool riff = false, fmt = false, data = false, failed = false;
    while (!failed && walk.next()) {
        const uint32 id = walk.id;
        bool fixed = false;
        if ((id == kRIFF && riff) || (id == kFmt && fmt) || (id == kData && data)) {
            failed = true;
            break;
        }
        if (id == kRIFF) {
            uint8 form[4];
            if (!readAt(stream, walk.payload(), form, 4) || le32(form) != kWAVE) {
                failed = true;
                break;
            }
            riff = fixed = true;
            walk.size = 4;
        } else if (id == kFmt) {
            fmt = true;
            failed = !rewriteFormat(stream, walk.payload(), walk.size);
        } else if (id == kData) {
            data = fixed = true;
            const int64 size = owner->getFrameCount() * std::max(f.blockAlign, 0);
            const bool fits = size >= 0 && size <= int64(kFrameCountLimit);
            failed = !write32At(stream, walk.position + 4, fits ? uint32(size) : 0) || !fits;
            walk.size = uint32(fits ? size : 0);
        }
        list.add(std::make_unique<WaveChunkID>(id), walk.position, walk.size, fixed);
    }
    if (failed || !walk.endedNormally) return false;
    if (!MetadataChunks::rewrite(stream, list, owner->getAttributesAsParsed(), WaveChunkID(kBext), WaveChunkID(kIXML)))
        return false;
    const int64 riffSize = std::min<int64>(list.end() - 8, kFrameCountLimit);
    return write32At(stream, 4, uint32(riffSize));
}

// ---- metadata ----

void WaveFileHandler::copyMetaData(OvMedia::PAttributes& source) {
    AudioFileHandler::copyMetaData(source);
    auto& target = owner->getAttributesAsParsed();
    for (const char* key : {Key::kMusicalSignature, Key::kMusicalBeats, Key::kMusicalTempo, Key::kMusicalRootKey,
                            Key::kTempoSync, kCodecKey})
        target.copyFrom(key, &source);
}

static bool isBroadcastPath(FPath* path) {
    return path && path->getFileType().getName() == broadcastWaveFileType().getName();
}

void WaveFileHandler::adjustMetaData() {
    auto& list = owner->getAttributesAsParsed();
    if (owner->getChannelCount() <= 2) list.remove(kCodecKey);
    FPath* path = owner->getPath();
    if (path && !isBroadcastPath(path)) {
        for (const char* key : {Key::kChunkBroadcast, Key::kBWFDescription, Key::kBWFOrigRef, Key::kBWFCodingHistory})
            list.remove(key);
    }
}

AudioAccessStream* WaveFileHandler::createAccessStream(int32 mode) {
    auto& list = owner->getAttributesAsParsed();
    if (FPath* path = owner->getPath()) {
        if (!isBroadcastPath(path) && list.has(Key::kChunkBroadcast)) {
            path->setFileType(broadcastWaveFileType());
        } else if (isBroadcastPath(path) && !list.has(Key::kChunkBroadcast)) {
            list.setInt(Key::kChunkBroadcast, 1, AudioFile::kFormatKey);
        }
    }
    return AudioFileHandler::createAccessStream(mode);
}

void WaveFileHandler::onSampleRateChanged(float oldRate, float newRate) {
    FVariantValue value;
    auto& list = owner->getAttributesAsParsed();
    if (list.get(Key::kHitpointList, value) != kResultOk || value.kind() != FVariantValue::kObject || oldRate == 0) return;
    Orvanta::IList* hitpoints = nullptr;
    if (value.object->queryInterface(Orvanta::IList::iid.toTUID(), reinterpret_cast<void**>(&hitpoints)) != kResultOk)
        return;
    const float factor = newRate / oldRate;
    for (int32 i = 0; i < hitpoints->count(); ++i) {
        auto* marker = dynamic_cast<OvMedia::PAttributes*>(hitpoints->at(i));
        if (!marker) continue;
        double start = 0, end = 0;
        marker->setFloat(Key::kMarkerStart, marker->getFloat(Key::kMarkerStart, start) ? float(start) * factor : 0.0f, 0);
        const bool hasEnd = marker->getFloat(Key::kMarkerEnd, end);
        if (!hasEnd || end > -1.0) marker->setFloat(Key::kMarkerEnd, hasEnd ? float(end) * factor : 0.0f, 0);
    }
    hitpoints->release();
}

// ---- registration ----

namespace {

AudioFileHandler* createWaveHandler(AudioFile* file) { return new WaveFileHandler(file); }

FInitializer initializer(
    []() {
        WaveFileHandler::registerOnce();
        return true;
    },
    "WaveFileHandler", nullptr);

}  // namespace

FFileType& WaveFileHandler::waveFileType() {
    static FFileType type("Wave File", "WAVE", "wav", "wav", "audio/wav", "audio/x-wav");
    return type;
}

void WaveFileHandler::registerOnce() {
    static const bool registered = [] {
        FFileType::registerType(&waveFileType());
        FFileType::registerSniffer(&detect);
        return registerHandler(&waveFileType(), &createWaveHandler, nullptr,
                               AMetaHandler::kTriedEarly | AMetaHandler::kReadable | AMetaHandler::kWritable);
    }();
    (void)registered;
}

FFileType* WaveFileHandler::detect(const uint8* data, int64 length) {
    if (!data || length < 15 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return nullptr;
    if (std::memcmp(data + 12, "fmt", 3) == 0) return &waveFileType();
    if (length >= 16 && std::memcmp(data + 12, "bext", 4) == 0) return &broadcastWaveFileType();
    return nullptr;
}

bool WaveFileHandler::isWaveType(AudioStream* stream) {
    FPath* path = stream ? stream->getPath() : nullptr;
    if (!path) return false;
    const FFileType& type = path->getFileType();
    return waveFileType().matches(type) || broadcastWaveFileType().matches(type);
}

FFileType* WaveFileHandler::getWaveType(int32 index) {
    return index == 0 ? &waveFileType() : index == 1 ? &broadcastWaveFileType() : nullptr;
}
