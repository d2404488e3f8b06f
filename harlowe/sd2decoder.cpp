// Opening reads the format from the companion resource fork under the
// bundle's open lock, publishes it attribute by attribute, and counts the
// whole frames of the data fork; reading and seeking only scale frames to
// bytes, in 64 bits, so that no count from the file can overflow them.
#include "sd2decoder.h"

#include "audiofiles/audioattributekeys.h"
#include "files/ipath2.h"
#include "media/attributes/iovmediaattributes.h"
#include "services/fmutex.h"
#include "services/interfaceobjectcount.h"
#include "storage/hostclasses.h"
#include "storage/ibstream.h"

#include <climits>
#include <cstring>
#include <mutex>

using namespace Orvanta;

namespace {

// Opens are serialised across the process, as callers expect of this format.
FMutex gOpenLock;

constexpr int32 kPathSize = 1024;

void publishInteger(OvMedia::IAttributes* attributes, const char* key, int64 value) {
    FVariantValue record;
    record.setInt(value);
    attributes->set(key, record, 0);
}

void publishFloat(OvMedia::IAttributes* attributes, const char* key, double value) {
    FVariantValue record;
    record.setFloat(value);
    attributes->set(key, record, 0);
}

void publishText(OvMedia::IAttributes* attributes, const char* key, const std::string& text) {
    FVariantValue record;
    record.setString(text.c_str(), false);
    attributes->set(key, record, 0);
}

// The stream's length from its current position, which is left unchanged.
std::optional<int64> remainingBytes(IBStream* stream) {
    int64 first = 0, end = 0;
    if (stream->tell(&first) != kResultOk) return std::nullopt;
    if (stream->seek(0, IBStream::kSeekEnd, nullptr) != kResultOk || stream->tell(&end) != kResultOk) return std::nullopt;
    if (stream->seek(first, IBStream::kSeekSet, nullptr) != kResultOk) return std::nullopt;
    return end - first;
}

}  // namespace

SD2Decoder::SD2Decoder(IHostClasses* hostClasses) : hostClasses(hostClasses) {
    if (hostClasses) hostClasses->addRef();
    incrementInterfaceObjectCount();
}

SD2Decoder::~SD2Decoder() {
    // A host that fails between open and close still gets its stream back.
    close();
    if (hostClasses) hostClasses->release();
    decrementInterfaceObjectCount();
}

tresult SD2Decoder::queryInterface(const TUID id, void** obj) {
    if (FUnknown::iid.matches(id) || IAudioDecoder::iid.matches(id)) {
        addRef();
        *obj = static_cast<IAudioDecoder*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

int32 SD2Decoder::addRef() { return ++references; }

int32 SD2Decoder::release() {
    const int32 left = --references;
    if (left == 0) delete this;
    return left;
}

std::string SD2Decoder::filePath(OvMedia::IAttributes* attributes) {
    FVariantValue value;
    if (attributes->get(AudioAttributeKey::kFilePath, value) != kResultOk) return {};
    void* answer = nullptr;
    if (value.kind() != FVariantValue::kObject || !value.object ||
        value.object->queryInterface(IPath::iid.toTUID(), &answer) != kResultOk || !answer)
        return {};
    auto* path = static_cast<IPath*>(answer);
    char text[kPathSize] = {};
    const bool copied = path->copyFullPath(text, kPathSize) == kResultOk;
    path->release();
    // The host's path text is already the file system's bytes.
    return copied ? std::string(text, strnlen(text, kPathSize - 1)) : std::string();
}

tresult SD2Decoder::open(IBStream* dataStream, OvMedia::IAttributes* attributes) {
    if (!dataStream || !attributes || stream) return kResultFalse;
    const std::lock_guard lock(gOpenLock);
    const std::string path = filePath(attributes);
    if (path.empty()) return kResultFalse;
    const auto fork = plat::files::ResourceFork::openFor(path);
    if (!fork) return kResultFalse;
    SD2Format format;
    if (!format.read(*fork, hostClasses != nullptr)) return kResultFalse;
    if (!publish(format, dataStream, attributes)) return kResultFalse;
    dataStream->addRef();
    stream = dataStream;
    return kResultOk;
}

bool SD2Decoder::publish(const SD2Format& format, IBStream* dataStream, OvMedia::IAttributes* attributes) {
    const auto length = remainingBytes(dataStream);
    if (!length) return false;
    sampleSize = format.sampleSize.value_or(SD2Format::kDefaultSampleSize);
    channelCount = format.channels.value_or(1);
    if (format.sampleSize) {
        publishInteger(attributes, AudioAttributeKey::kSampleSize, int64(sampleSize) * 8);
        publishInteger(attributes, AudioAttributeKey::kSampleFormat, sampleSize == 4 ? 2 : 1);
    }
    if (format.sampleRate) {
        sampleRate = *format.sampleRate;
        publishFloat(attributes, AudioAttributeKey::kSampleRate, sampleRate);
    }
    if (format.channels) publishInteger(attributes, AudioAttributeKey::kChannels, channelCount);
    if (format.notes) publishText(attributes, AudioAttributeKey::kNotes, *format.notes);
    publishInteger(attributes, AudioAttributeKey::kFrameCount, *length / frameBytes());
    if (!format.sampleRate || !format.channels) return false;
    publishInteger(attributes, AudioAttributeKey::kByteOrder, 1);
    publishInteger(attributes, AudioAttributeKey::kFrameFormat, 0);
    return true;
}

int32 SD2Decoder::read(void* buffer, int32 frames) {
    if (!stream || frames < 0) return -1;
    const int64 bytes = int64(frames) * frameBytes();
    if (bytes > INT32_MAX) return -1;
    int32 got = 0;
    if (stream->read(buffer, int32(bytes), &got) != kResultOk) return -1;
    return int32(got / frameBytes());
}

int64 SD2Decoder::seek(int64 frame) {
    if (!stream || frame < 0 || frame > INT64_MAX / frameBytes()) return -1;
    int64 position = 0;
    if (stream->seek(frame * frameBytes(), IBStream::kSeekSet, &position) != kResultOk) return -1;
    return position / frameBytes();
}

tresult SD2Decoder::close() {
    if (stream) stream->release();
    stream = nullptr;
    return kResultOk;
}
