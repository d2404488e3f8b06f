// AIFFFileHandler: walking, parsing, writing and rewriting AIFF headers.
#include "audiofiles/aifffilehandler.h"

#include "audiofiles/abroadcastchunkhandler.h"
#include "audiofiles/aifffiletypes.h"
#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/metadatachunks.h"
#include "audiofiles/rex2filehandler.h"
#include "files/ffilesystem.h"
#include "files/ffiletype.h"
#include "media/attributes/pattributeslist.h"
#include "services/finitializer.h"
#include "storage/fmemorystream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Key = AudioAttributeKey;

namespace {

constexpr uint32 fourCC(const char* text) {
    return uint32(uint8(text[0])) << 24 | uint32(uint8(text[1])) << 16 | uint32(uint8(text[2])) << 8 |
           uint32(uint8(text[3]));
}

constexpr uint32 kFORM = fourCC("FORM"), kAIFF = fourCC("AIFF"), kAIFC = fourCC("AIFC"), kCOMM = fourCC("COMM"),
                 kSSND = fourCC("SSND"), kMARK = fourCC("MARK"), kINST = fourCC("INST"), kAPPL = fourCC("APPL"),
                 kIXML = fourCC("iXML"), kBext = fourCC("bext"), kRex = fourCC("REX "),
                 kLQuz = fourCC("LQuz"), kLquz = fourCC("Lquz"), kNONE = fourCC("NONE"), kSowt = fourCC("sowt"),
                 kFl32 = fourCC("fl32"), kFL32 = fourCC("FL32"), kFake = fourCC("Fake");

constexpr const char* kFloatName = "32-bit Floating Point";
constexpr const char* kPlainName = "not compressed";
constexpr int64 kRexHeader = 1016;  // after the signature, before the slices
constexpr int64 kRexEntry = 12;
constexpr uint32 kSizeLimit = 0xFFFFFFFF;

uint16 be16(const uint8* p) { return uint16(p[0] << 8 | p[1]); }
uint32 be32(const uint8* p) { return uint32(p[0]) << 24 | uint32(p[1]) << 16 | uint32(p[2]) << 8 | uint32(p[3]); }

void put16(std::string& out, uint32 value) {
    out.push_back(char(value >> 8));
    out.push_back(char(value));
}

void put32(std::string& out, uint32 value) {
    put16(out, value >> 16);
    put16(out, value & 0xFFFF);
}

// A counted string padded to an even length.
std::string pstring(const char* text) {
    std::string out(1, char(std::strlen(text)));
    out += text;
    if (out.size() & 1) out.push_back('\0');
    return out;
}

bool readAt(FStream& stream, int64 position, void* bytes, int64 count) {
    return stream.seek(position, FStream::kSeekSet) == position && stream.readRaw(bytes, count) == count;
}

bool writeAt(FStream& stream, int64 position, const std::string& bytes) {
    return stream.seek(position, FStream::kSeekSet) == position &&
           stream.writeRaw(bytes.data(), int64(bytes.size())) == int64(bytes.size());
}

int64 streamLength(FStream& stream) {
    const int64 back = stream.tell();
    const int64 length = stream.seek(0, FStream::kSeekEnd);
    stream.seek(back, FStream::kSeekSet);
    return length;
}

// Visits the chunks; after an odd chunk a zero byte is a pad byte, any other
// byte the start of the next chunk.
struct Walk {
    explicit Walk(FStream& stream) : stream(stream) {}

    bool next() {
        if (started) position = id == kFORM && position == 0 ? 12 : position + 8 + size;
        started = true;
        if (stream.seek(position, FStream::kSeekSet) != position) return false;
        if ((size & 1) && position != 12 && !noPadding) {
            uint8 pad = 0;
            if (stream.readRaw(&pad, 1) == 1 && pad == 0) {
                position += 1;
            } else {
                stream.seek(position, FStream::kSeekSet);
            }
        }
        uint8 header[8];
        if (stream.readRaw(header, 8) != 8) {
            endedNormally = true;
            return false;
        }
        id = be32(header);
        size = be32(header + 4);
        return true;
    }
    int64 payload() const { return position + 8; }

    FStream& stream;
    int64 position = 0;
    uint32 id = 0;
    uint32 size = 0;
    bool noPadding = false;  // set by an "LQuz" chunk: its writer left out pad bytes
    bool endedNormally = false;
    bool started = false;
};

OvMedia::PAttributesList* sliceListOf(OvMedia::PAttributes& list) {
    FVariantValue value;
    if (list.get(Key::kREXSliceList, value) != kResultOk || value.kind() != FVariantValue::kObject) return nullptr;
    return dynamic_cast<OvMedia::PAttributesList*>(static_cast<Orvanta::IList*>(value.object));
}

OvMedia::PAttributes* sliceAt(OvMedia::PAttributesList& slices, int32 index) {
    return dynamic_cast<OvMedia::PAttributes*>(static_cast<OvMedia::IAttributes*>(slices.at(index)));
}

}  // namespace

// ---- the chunk identifier ----

AiffChunkID::AiffChunkID(const char* text) : id(fourCC(text)) {}

bool AiffChunkID::isSameId(const IChunkHeader& other) const {
    const auto* aiff = dynamic_cast<const AiffChunkID*>(&other);
    return aiff && aiff->id == id;
}

bool AiffChunkID::writeId(FStream& stream) const {
    std::string bytes;
    put32(bytes, id);
    return stream.writeRaw(bytes.data(), 4) == 4;
}

bool AiffChunkID::writeSize(FStream& stream, int64 size) const {
    std::string bytes;
    put32(bytes, uint32(size));
    return stream.writeRaw(bytes.data(), 4) == 4;
}

// ---- extended numbers ----

double AIFFFileHandler::fromExtended(const uint8* bytes) {
    const int32 exponent = (bytes[0] & 0x7F) << 8 | bytes[1];
    const uint32 high = be32(bytes + 2), low = be32(bytes + 6);
    if (exponent == 0 && high == 0 && low == 0) return 0.0;
    double value = exponent == 0x7FFF ? HUGE_VAL
                                      : std::ldexp(double(high), exponent - 16383 - 31) +
                                            std::ldexp(double(low), exponent - 16383 - 63);
    return (bytes[0] & 0x80) ? -value : value;
}

void AIFFFileHandler::toExtended(double value, uint8* bytes) {
    std::memset(bytes, 0, 10);
    if (value == 0.0) return;
    const bool negative = std::signbit(value);
    value = std::fabs(value);
    int32 exponent = 0x7FFF;
    uint64 mantissa = 0;
    if (std::isfinite(value)) {
        int binary = 0;
        const double fraction = std::frexp(value, &binary);  // value = fraction x 2^binary, fraction in [0.5, 1)
        exponent = binary - 1 + 16383;
        mantissa = uint64(std::ldexp(fraction, 64));
        if (exponent >= 0x7FFF) {
            exponent = 0x7FFF;
            mantissa = 0;
        } else if (exponent <= 0) {
            mantissa = 1 - exponent >= 64 ? 0 : mantissa >> (1 - exponent);
            exponent = 0;
        }
    }
    bytes[0] = uint8((negative ? 0x80 : 0) | exponent >> 8);
    bytes[1] = uint8(exponent);
    for (int i = 0; i < 8; ++i) bytes[2 + i] = uint8(mantissa >> (56 - 8 * i));
}

// ---- parsing ----

struct AIFFFileHandler::Header {
    bool aifc = false;
    bool comm = false;
    bool floatMark = false;  // an "LQuz" chunk before COMM said 32-bit samples are float
    bool unpadded = false;   // an "LQuz" chunk was met: its writer left out pad bytes
    uint32 frames = 0;
};

bool AIFFFileHandler::readComm(FStream& stream, int64 payload, uint32 size, Header& header) {
    uint8 p[22];
    const int64 wanted = header.aifc ? 22 : 18;
    if (size < wanted || !readAt(stream, payload, p, wanted)) return false;
    auto& list = owner->getAttributesAsParsed();
    const int32 channels = int16(be16(p));
    int32 bits = int16(be16(p + 6));
    const double rate = fromExtended(p + 8);
    header.frames = be32(p + 2);
    header.comm = true;
    int32 format = 1;
    if (header.aifc) {
        const uint32 compression = be32(p + 18);
        if (compression == kFl32 || compression == kFL32) {
            bits = 32;
            format = 2;
        } else if (compression == kSowt) {
            list.setInt(Key::kByteOrder, 0, AudioFile::kFormatKey);
        } else if (compression != kNONE) {
            return false;
        }
    }
    // Nothing can be read from frames of no size, and nothing timed at no rate.
    if (channels < 1 || channels > kMaxChannels || bits < 1 || bits > kMaxSampleBits || !std::isfinite(rate) ||
        rate <= 0)
        return false;
    owner->setChannelCount(channels);
    list.setInt(Key::kFrameCount, header.frames, AudioFile::kPropertyKey);
    list.setFloat(Key::kSampleRate, rate, AudioFile::kPropertyKey);
    if (header.floatMark && bits == 32) format = 2;
    list.setInt(Key::kSampleFormat, format, AudioFile::kFormatKey);
    list.setInt(Key::kFrameSize, (bits + 7) / 8 * channels, AudioFile::kFormatKey);
    list.setInt(Key::kSampleSize, (bits + 7) / 8 * 8, AudioFile::kPropertyKey);
    return true;
}

void AIFFFileHandler::readMarkers(FStream& stream, int64 payload, uint32 size, std::vector<Marker>& markers) {
    std::vector<uint8> bytes(std::min<uint32>(size, 2 + 65535u * 262));
    if (bytes.size() < 2 || !readAt(stream, payload, bytes.data(), int64(bytes.size()))) return;
    const uint32 count = be16(bytes.data());
    size_t at = 2;
    for (uint32 i = 0; i < count && at + 7 <= bytes.size(); ++i) {
        const int16 id = int16(be16(&bytes[at]));
        const uint32 position = be32(&bytes[at + 2]);
        const size_t name = 1 + size_t(bytes[at + 6]);
        at += 6 + name + (name & 1);
        if (id > 0) markers.push_back({id, position});
    }
}

void AIFFFileHandler::readRexChunk(FStream& stream, uint32 size) {
    owner->setFlags(AudioStream::kReadOnly, true);
    uint8 p[20];
    if (size < 4 + kRexHeader || stream.readRaw(p, 20) != 20 || be32(p) != kRexMagic) return;
    const uint16 version = be16(p + 4);
    const uint32 count = be16(p + 10);
    const int32 tempo = int32(be32(p + 12));
    const int64 ppq = version == kRexVersion ? int32(be32(p + 16)) : 960;
    // Never more slices than the chunk holds, whatever the count says.
    const int64 slices = std::min<int64>(count, (int64(size) - 4 - kRexHeader) / kRexEntry);
    if (slices <= 0 || stream.seek(kRexHeader - 20, FStream::kSeekCurrent) < 0) return;
    auto& list = owner->getAttributesAsParsed();
    auto* sliceList = new OvMedia::PAttributesList;
    for (int64 i = 0; i < slices; ++i) {
        uint8 entry[kRexEntry];
        if (stream.readRaw(entry, kRexEntry) != kRexEntry) break;
        auto* slice = new OvMedia::PAttributes;
        slice->setFloat(Key::kMarkerStart, int32(be32(entry)), 0);
        slice->setFloat(Key::kMarkerEnd, int32(be32(entry + 4)), 0);
        slice->setFloat(Key::kMarkerRefTime, int32(be32(entry + 8)), 0);
        sliceList->add(static_cast<OvMedia::IAttributes*>(slice));
        slice->release();
    }
    list.setInt(Key::kChunkREX, 1, AudioFile::kFormatKey);
    FVariantValue value;
    value.setObject(static_cast<Orvanta::IList*>(sliceList), true);
    list.set(Key::kREXSliceList, value, 0);
    list.setFloat(Key::kMusicalTempo, tempo / 1000.0, 0);
    list.setInt(Key::kMusicalPPQBase, ppq, 0);
}

void AIFFFileHandler::readApplication(FStream& stream, int64 payload, uint32 size, Header& header) {
    uint8 signature[4];
    if (size < 4 || !readAt(stream, payload, signature, 4)) return;
    auto& list = owner->getAttributesAsParsed();
    const uint32 kind = be32(signature);
    if (kind == kRex) {
        readRexChunk(stream, size);
    } else if (kind == kLQuz || kind == kLquz) {
        header.unpadded = true;
        int64 bits = 0;
        if (header.comm && list.getInt(Key::kSampleSize, bits) && bits == 32) {
            list.setInt(Key::kSampleFormat, 2, AudioFile::kFormatKey);
        } else {
            header.floatMark = true;
        }
    } else if (kind == kBext) {
        ABroadcastChunkHandler broadcast(list);
        if (broadcast.read(stream, int64(size) - 4)) list.setInt(Key::kChunkBroadcast, 1, AudioFile::kFormatKey);
    }
}

void AIFFFileHandler::setLoops(const std::vector<Marker>& markers, const int16 (&inst)[4], bool haveInst) {
    const auto find = [&](int16 id, uint32& position) {
        for (const Marker& marker : markers) {
            if (marker.id == id) {
                position = marker.position;
                return true;
            }
        }
        return false;
    };
    if (!haveInst) {
        if (markers.empty() || markers.size() % 2) return;
        owner->setMaxLoopCount(int16(std::min<size_t>(markers.size() / 2, 0x7FFF)));
        for (size_t i = 0; i + 1 < markers.size(); i += 2) owner->addLoop(markers[i].position, markers[i + 1].position);
        return;
    }
    uint32 sustainStart = 0, sustainEnd = 0, releaseStart = 0, releaseEnd = 0;
    if (!find(inst[0], sustainStart) || !find(inst[1], sustainEnd)) return;
    const bool release = find(inst[2], releaseStart) && find(inst[3], releaseEnd);
    const bool shared = release && releaseStart == sustainStart && releaseEnd == sustainEnd;
    owner->setMaxLoopCount(release && !shared ? 2 : 1);
    owner->setFileFlags(AudioFile::kFirstLoopShared, shared);
    owner->addLoop(sustainStart, sustainEnd);
    if (release && !shared) owner->addLoop(releaseStart, releaseEnd);
}

bool AIFFFileHandler::parseHeader(FStream& stream) {
    owner->setMaxLoopCount(0);
    owner->clearLoops();
    owner->setFileFlags(AudioFile::kFirstLoopShared, false);
    owner->reset();
    auto& list = owner->getAttributesAsParsed();
    list.remove(Key::kSampleRate);  // a broadcast chunk before COMM must not see the default
    list.setInt(Key::kByteOrder, 1, AudioFile::kFormatKey);
    list.setInt(Key::kFrameFormat, 0, AudioFile::kFormatKey);
    list.setInt(Key::kSampleFormat, 1, AudioFile::kFormatKey);
    dataOffset = 0;

    Header header;
    Walk walk(stream);
    bool form = false, ssnd = false, mark = false, instSeen = false, ssndZero = false;
    std::vector<Marker> markers;
    int16 inst[4] = {};
    int32 others = 0;
    while (walk.next()) {
        const uint32 id = walk.id;
        if (id == kFORM && !form) {
            uint8 type[4];
            if (!readAt(stream, walk.payload(), type, 4) || (be32(type) != kAIFF && be32(type) != kAIFC)) return false;
            header.aifc = be32(type) == kAIFC;
            form = true;
        } else if (id == kCOMM && !header.comm) {
            if (!readComm(stream, walk.payload(), walk.size, header)) return false;
        } else if (id == kSSND && !ssnd) {
            uint8 offset[4];
            if (!readAt(stream, walk.payload(), offset, 4)) return false;
            ssnd = true;
            dataOffset = walk.position + 16 + be32(offset);
            if (walk.size == 0) {
                ssndZero = true;
                break;
            }
        } else if (id == kMARK && !mark) {
            mark = true;
            readMarkers(stream, walk.payload(), walk.size, markers);
        } else if (id == kINST && !instSeen) {
            uint8 p[20];
            instSeen = true;
            if (walk.size >= 20 && readAt(stream, walk.payload(), p, 20)) {
                inst[0] = int16(be16(p + 10)), inst[1] = int16(be16(p + 12));
                inst[2] = int16(be16(p + 16)), inst[3] = int16(be16(p + 18));
            }
        } else if (id == kAPPL) {
            readApplication(stream, walk.payload(), walk.size, header);
            walk.noPadding = header.unpadded;
        } else if (id == kIXML) {
            if (stream.seek(walk.payload(), FStream::kSeekSet) == walk.payload())
                MetadataChunks::readIXml(stream, walk.size, list);
        } else if (form && header.comm && ssnd && ++others >= 20) {
            break;
        }
    }
    if (!form || !header.comm || !ssnd) return false;

    int64 frameSize = 0;
    list.getInt(Key::kFrameSize, frameSize);
    const int64 length = streamLength(stream);
    // An offset past the end leaves no room for frames: refused, not counted negative.
    if (frameSize <= 0 || length < dataOffset) return false;
    const int64 capacity = (length - dataOffset) / frameSize;
    const bool corrected = capacity < int64(header.frames) || (ssndZero && header.frames == 0 && capacity > 0);
    // Kept in memory only: opening a file never writes to it.
    list.setInt(Key::kFrameCount, corrected ? capacity : int64(header.frames), AudioFile::kPropertyKey);
    const bool instLoops = (inst[0] > 0 && inst[1] > 0) || (inst[2] > 0 && inst[3] > 0);
    setLoops(markers, inst, instLoops);
    AudioFile::finishOriginTime(list);
    return true;
}

bool AIFFFileHandler::locateData() {
    FStream* stream = openExisting(AudioOpenMode::kParse);
    if (!stream) return false;
    Walk walk(*stream);
    while (walk.next()) {
        uint8 offset[4];
        if (walk.id == kSSND && readAt(*stream, walk.payload(), offset, 4)) {
            dataOffset = walk.position + 16 + be32(offset);
            break;
        }
    }
    owner->getFileSystem()->closeStream(stream);
    return dataOffset > 0;
}

AudioAccessStream* AIFFFileHandler::openAccessStream(int32 mode) {
    if (dataOffset == 0 && !locateData()) return nullptr;
    return AudioFileHandler::openAccessStream(mode);
}

AudioAccessStream* AIFFFileHandler::createAccessStream(int32 mode) {
    auto& list = owner->getAttributesAsParsed();
    list.setInt(Key::kByteOrder, 1, AudioFile::kFormatKey);
    int64 format = 0, bits = 0;
    if (!list.getInt(Key::kSampleFormat, format) || format == 0) {
        list.getInt(Key::kSampleSize, bits);
        list.setInt(Key::kSampleFormat, bits == 32 ? 2 : 1, AudioFile::kFormatKey);
    }
    return AudioFileHandler::createAccessStream(mode);
}

// ---- writing ----

namespace {

bool isFloatData(OvMedia::PAttributes& list) {
    int64 bits = 0, format = 0;
    return list.getInt(Key::kSampleSize, bits) && bits == 32 && list.getInt(Key::kSampleFormat, format) && format == 2;
}

std::string rexChunk(OvMedia::PAttributes& list, OvMedia::PAttributesList& slices) {
    std::string out = "REX ";
    put32(out, AIFFFileHandler::kRexMagic);
    put16(out, AIFFFileHandler::kRexVersion);
    put32(out, 0);
    put16(out, uint32(slices.count()));
    double tempo = 0, ppq = 0;
    list.getFloat(Key::kMusicalTempo, tempo);
    int64 ppqInt = 0;
    if (list.getInt(Key::kMusicalPPQBase, ppqInt)) ppq = double(ppqInt);
    const auto rounded = [](double value) {
        return std::isfinite(value) && std::fabs(value) < 2e9 ? uint32(int32(std::lround(value))) : 0u;
    };
    put32(out, rounded(tempo * 1000.0));
    put32(out, rounded(ppq));
    out.append(996, '\0');
    for (int32 i = 0; i < slices.count(); ++i) {
        OvMedia::PAttributes* slice = sliceAt(slices, i);
        for (const char* key : {Key::kMarkerStart, Key::kMarkerEnd, Key::kMarkerRefTime}) {
            double value = 0;
            if (slice) slice->getFloat(key, value);
            put32(out, std::isfinite(value) && std::fabs(value) < 2e9 ? uint32(int32(value)) : 0u);
        }
    }
    return out;
}

void putChunk(std::string& out, const char* id, const std::string& payload) {
    out += id;
    put32(out, uint32(payload.size()));
    out += payload;
    if (payload.size() & 1) out.push_back('\0');
}

}  // namespace

bool AIFFFileHandler::writeHeader(FStream& stream) {
    stream.rewind();
    auto& list = owner->getAttributesAsParsed();
    list.setInt(Key::kByteOrder, 1, AudioFile::kFormatKey);
    list.setInt(Key::kFrameFormat, 0, AudioFile::kFormatKey);
    OvMedia::PAttributesList* slices = sliceListOf(list);
    if (slices && slices->count() == 0) slices = nullptr;
    if (slices) owner->setFlags(AudioStream::kReadOnly, false);
    const bool aifc = isFloatData(list);

    std::string comm;
    put16(comm, uint32(owner->getChannelCount()));
    int64 frames = 0, bits = 0;
    list.getInt(Key::kFrameCount, frames);
    list.getInt(Key::kSampleSize, bits);
    put32(comm, frames >= 0 && frames <= kSizeLimit ? uint32(frames) : 0);
    put16(comm, uint32(bits));
    double rate = 0;
    list.getFloat(Key::kSampleRate, rate);
    uint8 extended[10];
    toExtended(rate, extended);
    comm.append(reinterpret_cast<const char*>(extended), 10);
    if (aifc) {
        put32(comm, kFl32);
        comm += pstring(kFloatName);
    }
    std::string chunks;
    putChunk(chunks, "COMM", comm);
    std::string appl;
    if (slices) putChunk(appl, "APPL", rexChunk(list, *slices));
    if (list.has(Key::kChunkBroadcast)) {
        ABroadcastChunkHandler broadcast(list);
        FMemoryStream payload;
        payload.writeRaw("bext", 4);
        broadcast.write(payload, broadcast.getSize());
        putChunk(appl, "APPL", std::string(payload.getData(), size_t(payload.getSize())));
    }
    int64 length = 12 + int64(chunks.size() + appl.size()) + 16;
    if (length % 4) {
        const int64 pad = 4 - length % 4;
        putChunk(chunks, "ANNO", std::string(size_t(pad), '\0'));
        length += 8 + pad;
    }
    std::string out = "FORM";
    put32(out, uint32(length - 8));
    put32(out, aifc ? kAIFC : kAIFF);
    out += chunks + appl + "SSND";
    put32(out, 8);
    put32(out, 0);
    put32(out, 0);
    if (stream.writeRaw(out.data(), int64(out.size())) != int64(out.size())) return false;
    dataOffset = length;
    return true;
}

// ---- rewriting ----

bool AIFFFileHandler::rewriteComm(FStream& stream, int64 payload, uint32 size, int64 frames) {
    uint8 stored[22] = {};
    if (size < 18 || !readAt(stream, payload, stored, std::min<int64>(size, 22))) return false;
    auto& list = owner->getAttributesAsParsed();
    int64 bits = 0;
    double rate = 0;
    list.getInt(Key::kSampleSize, bits);
    list.getFloat(Key::kSampleRate, rate);
    const bool floatData = isFloatData(list);
    const uint32 storedType = size >= 22 ? be32(stored + 18) : 0;
    const bool storedFloat = storedType == kFl32 || storedType == kFL32;
    std::string compression;
    if (size >= 22) {
        // The stored compression stays unless the data changed between integer and float.
        if (floatData != storedFloat || (!floatData && storedType != kNONE && storedType != kSowt)) {
            put32(compression, floatData ? kFl32 : kNONE);
            compression += pstring(floatData ? kFloatName : kPlainName);
            if (22 + int64(compression.size()) - 4 > size) return false;
        }
    } else if (floatData) {
        return false;  // a plain AIFF holds no float samples
    }
    const int32 storedBits = int16(be16(stored + 6));
    const bool sameSize = compression.empty() && (storedFloat || (storedBits + 7) / 8 * 8 == bits);
    std::string fields;
    put16(fields, uint32(owner->getChannelCount()));
    put32(fields, frames >= 0 && frames <= kSizeLimit ? uint32(frames) : 0);
    put16(fields, uint32(sameSize ? storedBits : bits));
    uint8 extended[10];
    toExtended(rate, extended);
    fields.append(reinterpret_cast<const char*>(extended), 10);
    fields += compression;
    return writeAt(stream, payload, fields);
}

bool AIFFFileHandler::rewriteMarkers(FStream& stream, int64 payload, uint32 size) {
    const int32 loops = owner->getLoopCount();
    std::vector<uint8> bytes(std::min<uint32>(size, 2 + 65535u * 262));
    if (bytes.size() < 2 || !readAt(stream, payload, bytes.data(), int64(bytes.size()))) return false;
    const uint32 count = be16(bytes.data());
    if (count < uint32(loops) * 2) return false;
    // Only the loop markers change; names and other markers stay.
    size_t at = 2;
    for (int32 k = 0; k < loops * 2; ++k) {
        if (at + 7 > bytes.size()) return false;
        int64 start = 0, end = 0;
        owner->getLoop(k / 2, start, end);
        std::string marker;
        put16(marker, uint32(k + 1));
        put32(marker, uint32(k % 2 ? end : start));
        if (!writeAt(stream, payload + int64(at), marker)) return false;
        const size_t name = 1 + size_t(bytes[at + 6]);
        at += 6 + name + (name & 1);
    }
    return true;
}

namespace {

std::string instrumentPayload(int32 loops) {
    std::string out;
    out += char(60);
    out += char(0);
    out += char(0);
    out += char(127);
    out += char(1);
    out += char(127);
    put16(out, 0);
    for (int32 loop = 0; loop < 2; ++loop) {
        const bool used = loop < loops;
        put16(out, used ? 1 : 0);
        put16(out, used ? uint32(loop * 2 + 1) : 0);
        put16(out, used ? uint32(loop * 2 + 2) : 0);
    }
    return out;
}

}  // namespace

bool AIFFFileHandler::rewriteInstrument(FStream& stream, int64 payload, uint32 size) {
    if (size < 20) return false;
    return writeAt(stream, payload + 8, instrumentPayload(std::min(owner->getLoopCount(), 2)).substr(8));
}

bool AIFFFileHandler::placeLoopChunks(FStream& stream, ChunkList& list, bool haveMarkers, bool haveInstrument) {
    const int32 loops = owner->getLoopCount();
    if (!haveMarkers) {
        std::string marks;
        put16(marks, uint32(loops * 2));
        for (int32 k = 0; k < loops * 2; ++k) {
            int64 start = 0, end = 0;
            owner->getLoop(k / 2, start, end);
            put16(marks, uint32(k + 1));
            put32(marks, uint32(k % 2 ? end : start));
            put16(marks, 0);  // an empty name and its pad byte
        }
        if (!list.place(stream, std::make_unique<AiffChunkID>(kMARK), reinterpret_cast<const uint8*>(marks.data()),
                        int64(marks.size())))
            return false;
    }
    if (haveInstrument) return true;
    const std::string inst = instrumentPayload(std::min(loops, 2));
    return list.place(stream, std::make_unique<AiffChunkID>(kINST), reinterpret_cast<const uint8*>(inst.data()),
                      int64(inst.size()));
}

bool AIFFFileHandler::rewriteHeader(FStream& stream) {
    auto& attributes = owner->getAttributesAsParsed();
    for (const char* key : {Key::kFrameCount, Key::kFrameSize, Key::kSampleSize, Key::kSampleFormat, Key::kSampleRate})
        if (!attributes.has(key)) return false;
    int64 frameSize = 0;
    attributes.getInt(Key::kFrameSize, frameSize);
    const int64 frames = owner->getFrameCount();
    const bool withLoops = owner->getLoopCount() > 0;
    stream.rewind();
    ChunkList list(std::make_unique<AiffChunkID>(kFake), 2);
    Walk walk(stream);
    bool form = false, comm = false, ssnd = false, failed = false, haveMarkers = false, haveInstrument = false;
    while (!failed && walk.next()) {
        const uint32 id = walk.id;
        bool fixed = false;
        if ((id == kFORM && form) || (id == kCOMM && comm) || (id == kSSND && ssnd)) {
            failed = true;
            break;
        }
        if (id == kFORM) {
            form = fixed = true;
            walk.size = 4;
        } else if (id == kCOMM) {
            comm = true;
            failed = !rewriteComm(stream, walk.payload(), walk.size, frames);
        } else if (id == kSSND) {
            ssnd = fixed = true;
            uint8 offset[4];
            failed = !readAt(stream, walk.payload(), offset, 4);
            const int64 size = int64(be32(offset)) + 8 + frames * frameSize;
            const bool fits = !failed && size <= int64(kSizeLimit);
            std::string bytes;
            put32(bytes, fits ? uint32(size) : 0);
            failed = failed || !writeAt(stream, walk.position + 4, bytes) || !fits;
            walk.size = fits ? uint32(size) : 0;
        } else if (id == kMARK && withLoops && !haveMarkers) {
            // A chunk too small for the loops is replaced, never overrun.
            haveMarkers = rewriteMarkers(stream, walk.payload(), walk.size);
        } else if (id == kINST && withLoops) {
            haveInstrument = rewriteInstrument(stream, walk.payload(), walk.size) || haveInstrument;
        } else if (id == kAPPL && walk.size >= 4 + ABroadcastChunkHandler::kFixedSize) {
            uint8 signature[4];
            const bool inside = walk.payload() + walk.size <= streamLength(stream);
            if (inside && readAt(stream, walk.payload(), signature, 4) && be32(signature) == kBext) {
                ABroadcastChunkHandler broadcast(attributes);
                failed = !broadcast.write(stream, int64(walk.size) - 4);
            }
        }
        list.add(std::make_unique<AiffChunkID>(walk.id), walk.position, walk.size, fixed);
    }
    // After a failed walk the list misses chunks: the form size stays as it was.
    if (failed || !walk.endedNormally || !form || !comm || !ssnd) return false;
    if (withLoops) {
        if (list.reachesBeyond(streamLength(stream))) return false;
        if (!haveMarkers && !list.blank(stream, AiffChunkID(kMARK))) return false;
        if (!placeLoopChunks(stream, list, haveMarkers, haveInstrument)) return false;
    }
    if (!MetadataChunks::rewrite(stream, list, attributes, AiffChunkID(kBext), AiffChunkID(kIXML))) return false;
    std::string size;
    put32(size, uint32(std::min<int64>(list.end() - 8, kSizeLimit)));
    return writeAt(stream, 4, size);
}

// ---- metadata ----

void AIFFFileHandler::copyMetaData(OvMedia::PAttributes& source) {
    AudioFileHandler::copyMetaData(source);
    auto& target = owner->getAttributesAsParsed();
    for (const char* key : Key::kMusicalKeys) target.copyFrom(key, &source);
}

void AIFFFileHandler::onSampleRateChanged(float oldRate, float newRate) {
    OvMedia::PAttributesList* slices = sliceListOf(owner->getAttributesAsParsed());
    if (!slices || oldRate == 0) return;
    const double factor = double(newRate) / double(oldRate);
    for (int32 i = 0; i < slices->count(); ++i) {
        OvMedia::PAttributes* slice = sliceAt(*slices, i);
        double start = 0, end = 0;
        if (!slice || !slice->getFloat(Key::kMarkerStart, start) || !slice->getFloat(Key::kMarkerEnd, end)) continue;
        slice->setFloat(Key::kMarkerStart, start * factor, 0);
        slice->setFloat(Key::kMarkerEnd, end * factor, 0);
    }
}

// ---- slices ----

AIFFFileHandler::~AIFFFileHandler() {
    if (rexHelper) rexHelper->release();
}

bool AIFFFileHandler::loadRexData() {
    int64 rex = 0;
    if (!owner->getAttributesAsParsed().getInt(Key::kChunkREX, rex) || rex == 0) return false;
    if (!rexHelper) rexHelper = new REX2Previewer(owner->getPath(), *owner);
    return rexHelper->isValid();
}

bool AIFFFileHandler::startPreview() { return rexHelper && rexHelper->startPreview(); }

bool AIFFFileHandler::stopPreview() { return rexHelper && rexHelper->stopPreview(); }

bool AIFFFileHandler::renderPreview(int32 frames, float** buffers) {
    return rexHelper && rexHelper->renderPreview(frames, buffers);
}

int64 AIFFFileHandler::getPreviewLength() { return rexHelper ? rexHelper->getPreviewLength() : 0; }

// ---- registration ----

namespace {

AudioFileHandler* createAiffHandler(AudioFile* file) { return new AIFFFileHandler(file); }

FInitializer initializer(
    []() {
        AIFFFileHandler::registerOnce();
        return true;
    },
    "AIFFFileHandler", nullptr);

}  // namespace

void AIFFFileHandler::registerOnce() {
    static const bool registered = [] {
        AiffFileTypes::registerContentDetectors();
        FFileType::registerType(&AiffFileTypes::aiff());
        FFileType::registerType(&AiffFileTypes::aifc());
        FFileType::registerType(&AiffFileTypes::rex());
        using M = AMetaHandler;
        return registerHandler(&AiffFileTypes::aiff(), &createAiffHandler, nullptr, M::kTriedEarly | M::kReadable | M::kWritable) &&
               registerHandler(&AiffFileTypes::aifc(), &createAiffHandler, nullptr,
                               M::kTriedEarly | M::kReadable | M::kWritable | M::kMarkedFormat) &&
               registerHandler(&AiffFileTypes::rex(), &createAiffHandler, nullptr, M::kReadable);
    }();
    (void)registered;
}
