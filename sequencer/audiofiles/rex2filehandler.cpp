// REX2 loop files: the loop data, the handler, its access stream and the
// previewer.
#include "audiofiles/rex2filehandler.h"

#include "audiofiles/aifffiletypes.h"
#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audiofile.h"
#include "files/ffilesystem.h"
#include "files/ffiletype.h"
#include "files/fpath.h"
#include "media/attributes/pattributeslist.h"
#include "services/finitializer.h"
#include "services/fterminator.h"
#include "storage/ffilestream.h"
#include "values/ucontroller.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Key = AudioAttributeKey;

int32 REX2LoopData::liveLoops = 0;
bool REX2LoopData::terminated = false;
bool REX2LoopData::loadedByHandler = false;

namespace {

// The application shows itself busy while the loop library parses a file.
// The busy state belongs to the main thread; a parse elsewhere leaves it alone.
class BusyWhileParsing {
public:
    BusyWhileParsing()
        : controller(UController::instance && UController::instance->isMainThread() ? UController::instance : nullptr) {
        if (controller) controller->setBusy(true);
    }
    ~BusyWhileParsing() {
        if (controller) controller->setBusy(false);
    }
    BusyWhileParsing(const BusyWhileParsing&) = delete;
    BusyWhileParsing& operator=(const BusyWhileParsing&) = delete;

private:
    UController* controller;
};

constexpr int32 kPPQ = 15360;

// What the library says about a loop, checked before it sizes anything.
bool isSane(const Rex::Info& info) {
    return info.channels >= 1 && info.channels <= 2 && info.sampleRate >= 1000 && info.sampleRate <= 768000 &&
           info.sliceCount >= 0 && info.sliceCount <= REX2LoopData::kMaxSlices;
}

bool isSane(const Rex::SliceInfo& slice) { return slice.length >= 0 && slice.length <= REX2LoopData::kMaxSliceLength; }

}  // namespace

REX2LoopData::REX2LoopData(FStream& stream) {
    liveLoops++;
    if (!loadedByHandler) loadedByHandler = REXLibrary::load() == REXLibrary::kLoaded;
    if (!REXLibrary::isLoaded()) return;
    const int64 size = stream.seek(0, FStream::kSeekEnd);
    if (size <= 0 || size > kMaxFileSize || stream.seek(0, FStream::kSeekSet) != 0) return;
    fileData.resize(size_t(size));
    if (stream.readRaw(fileData.data(), size) != size) {
        fileData.clear();
        return;
    }
    const BusyWhileParsing busy;
    if (REXLibrary::create(&handle, fileData.data(), int32(size)) != 1) {
        handle = nullptr;
        return;
    }
    if (REXLibrary::getInfo(handle, &info) != 1 || !isSane(info)) {
        REXLibrary::destroy(&handle);
        handle = nullptr;
    }
}

REX2LoopData::~REX2LoopData() {
    if (handle) REXLibrary::destroy(&handle);
    liveLoops--;
    if (loadedByHandler && terminated && liveLoops == 0) {
        REXLibrary::unload();
        loadedByHandler = false;
    }
}

bool REX2LoopData::renderNextSlice() {
    sliceIndex++;
    if (sliceIndex >= info.sliceCount || REXLibrary::getSliceInfo(handle, sliceIndex, &sliceInfo) != 1 ||
        !isSane(sliceInfo)) {
        sliceInfo.length = 0;
        return false;
    }
    leftSlice.assign(size_t(sliceInfo.length), 0.0f);
    rightSlice.assign(info.channels > 1 ? size_t(sliceInfo.length) : 0, 0.0f);
    float* channels[2] = {leftSlice.data(), info.channels > 1 ? rightSlice.data() : nullptr};
    if (REXLibrary::renderSlice(handle, sliceIndex, sliceInfo.length, channels) != 1) {
        sliceInfo.length = 0;
        return false;
    }
    slicePosition = 0;
    return true;
}

int32 REX2LoopData::renderFrames(int32 frames, float* buffer) {
    if (!handle) return -1;
    const int32 channels = info.channels;
    const int32 gap = gapFrames();
    int32 done = 0;
    const auto silence = [&](int32 count) {
        std::fill(buffer + size_t(done) * channels, buffer + size_t(done + count) * channels, 0.0f);
        done += count;
    };
    while (done < frames) {
        if (slicePosition >= sliceInfo.length) {
            const int32 behind = sliceIndex >= 0 ? gap + sliceInfo.length - slicePosition : 0;
            if (behind >= 1) {
                const int32 count = std::min(behind, frames - done);
                silence(count);
                slicePosition += count;
                continue;
            }
            if (!renderNextSlice()) {
                silence(frames - done);
                break;
            }
        }
        const int32 count = std::min(frames - done, sliceInfo.length - slicePosition);
        for (int32 i = 0; i < count; ++i) {
            float* frame = buffer + size_t(done + i) * channels;
            frame[0] = leftSlice[size_t(slicePosition + i)];
            if (channels > 1) frame[1] = rightSlice[size_t(slicePosition + i)];
        }
        done += count;
        slicePosition += count;
    }
    position += frames;
    return frames;
}

void REX2LoopData::rewind() {
    sliceIndex = -1;
    slicePosition = 0;
    sliceInfo.length = 0;
    position = 0;
}

bool REX2LoopData::buildSliceList(OvMedia::PAttributes& attributes) {
    if (!handle || info.sliceCount < 1) return false;
    auto* list = new OvMedia::PAttributesList;
    FVariantValue value;
    value.setObject(static_cast<Orvanta::IList*>(list), true);
    attributes.set(Key::kREXSliceList, value, 0);
    const int32 gap = gapFrames();
    int64 start = 0;
    for (int32 i = 0; i < info.sliceCount; ++i) {
        Rex::SliceInfo slice{};
        if (REXLibrary::getSliceInfo(handle, i, &slice) != 1 || !isSane(slice)) return false;
        auto* entry = new OvMedia::PAttributes;
        entry->setFloat(Key::kMarkerStart, double(start), 0);
        entry->setFloat(Key::kMarkerEnd, double(slice.length), 0);
        entry->setFloat(Key::kMarkerRefTime, double(slice.ppqPosition), 0);
        list->add(static_cast<OvMedia::IAttributes*>(entry));
        entry->release();
        start += gap + slice.length;
    }
    attributes.setInt(Key::kFrameCount, start, AudioFile::kPropertyKey);
    return true;
}

bool REX2LoopData::startPreview() { return handle && REXLibrary::startPreview(handle) == 1; }

bool REX2LoopData::stopPreview() {
    if (!handle) return false;
    const bool stopped = REXLibrary::stopPreview(handle) == 1;
    float left[5], right[5];
    float* channels[2] = {left, right};
    REXLibrary::renderPreview(handle, 5, channels);
    return stopped;
}

bool REX2LoopData::renderPreview(int32 frames, float* left, float* right) {
    float* channels[2] = {left, right};
    return handle && frames >= 0 && REXLibrary::renderPreview(handle, frames, channels) == 1;
}

int64 REX2LoopData::getPreviewLength() const {
    if (!handle || info.tempo < 1) return 0;
    const double frames = 60.0 / (info.tempo / 1000.0) * info.ppqLength / double(kPPQ) * info.sampleRate;
    return std::isfinite(frames) && frames > 0 ? int64(frames) : 0;
}

// ---- the handler ----

REX2FileHandler::~REX2FileHandler() { delete loopData; }

bool REX2FileHandler::parseHeader(FStream& stream) {
    if (loopData) return true;
    if (!dynamic_cast<FFileStream*>(&stream)) return false;
    auto* loop = new REX2LoopData(stream);
    if (!loop->hasHandle()) {
        delete loop;
        return false;
    }
    const Rex::Info& info = loop->getInfo();
    auto& list = owner->getAttributesAsParsed();
    owner->setChannelCount(info.channels);
    owner->setFileFlags(AudioFile::kEncoded, true);
    owner->setMaxLoopCount(0);
    list.setInt(Key::kFrameSize, info.channels * 4, AudioFile::kFormatKey);
    list.setInt(Key::kSampleSize, 32, AudioFile::kPropertyKey);
    list.setInt(Key::kByteOrder, 0, AudioFile::kFormatKey);
    list.setFloat(Key::kSampleRate, info.sampleRate, AudioFile::kPropertyKey);
    list.setInt(Key::kSampleFormat, 2, AudioFile::kFormatKey);
    list.setInt(Key::kFrameFormat, 0, AudioFile::kFormatKey);
    // Slices the library cannot describe soundly make no loop.
    if (!loop->buildSliceList(list)) {
        list.remove(Key::kREXSliceList);
        delete loop;
        return false;
    }
    loopData = loop;
    list.setInt(Key::kChunkREX, 1, AudioFile::kFormatKey);
    list.setFloat(Key::kMusicalTempo, info.originalTempo / 1000.0, 0);
    list.setInt(Key::kMusicalPPQBase, kPPQ, AudioFile::kFormatKey);
    return true;
}

AudioAccessStream* REX2FileHandler::openAccessStream(int32) {
    return new REX2FileAccessStream(owner, loopData);
}

bool REX2FileHandler::startPreview() {
    if (!loopData) readHeader();
    return loopData && loopData->startPreview();
}

bool REX2FileHandler::stopPreview() { return loopData && loopData->stopPreview(); }

bool REX2FileHandler::renderPreview(int32 frames, float** buffers) {
    if (!loopData || !buffers) return false;
    return loopData->renderPreview(frames, buffers[0], owner->getChannelCount() >= 2 ? buffers[1] : nullptr);
}

int64 REX2FileHandler::getPreviewLength() {
    if (!loopData) readHeader();
    return loopData ? loopData->getPreviewLength() : 0;
}

AudioFile* REX2FileHandler::createRexFile(FPath* path) {
    auto& list = owner->getAttributesAsParsed();
    if (!path || !list.has(Key::kChunkREX)) return nullptr;
    path->setFileType(AiffFileTypes::aiff());
    auto* file = new AudioFile(path, true);
    file->copyFormatFrom(owner, false);
    auto& target = file->getAttributesAsParsed();
    for (const char* key : {Key::kChunkREX, Key::kREXSliceList, Key::kMusicalPPQBase}) target.copyFrom(key, &list);
    return file;
}

// ---- the access stream ----

int32 REX2FileAccessStream::read(int32 frames, void* buffer) {
    if (!loopData || frames <= 0) return 0;
    return loopData->renderFrames(frames, static_cast<float*>(buffer));
}

int64 REX2FileAccessStream::seek(int64 frame) {
    if (!loopData) return -1;
    if (frame == loopData->getPosition()) return frame;
    if (frame != 0) return -1;
    loopData->rewind();
    return 0;
}

// ---- the previewer ----

REX2Previewer::REX2Previewer(FPath* path, AudioFile& file) {
    if (!path) return;
    FFileSystem* system = file.getFileSystem();
    FStream* stream = system->openStream(path, AudioOpenMode::kParse, nullptr);
    if (!stream) return;
    if (dynamic_cast<FFileStream*>(stream)) loopData = new REX2LoopData(*stream);
    system->closeStream(stream);
}

REX2Previewer::~REX2Previewer() { delete loopData; }

bool REX2Previewer::renderPreview(int32 frames, float** buffers) {
    if (!loopData || !buffers) return false;
    return loopData->renderPreview(frames, buffers[0], loopData->getInfo().channels >= 2 ? buffers[1] : nullptr);
}

// ---- registration ----

namespace {

AudioFileHandler* createRex2Handler(AudioFile* file) { return new REX2FileHandler(file); }

FInitializer initializer(
    []() {
        REX2FileHandler::registerOnce();
        return true;
    },
    "REX2FileHandler", "AIFFFileHandler");

FTerminator terminator(
    []() {
        if (REX2LoopData::loadedByHandler && REX2LoopData::liveLoops == 0) {
            REXLibrary::unload();
            REX2LoopData::loadedByHandler = false;
        }
        REX2LoopData::terminated = true;
        return true;
    },
    "REX2FileHandler");

}  // namespace

FFileType& REX2FileHandler::rex2FileType() {
    static FFileType type("REX 2 File", "REX2", "rx2", "rx2", "audio/x-rx2", nullptr);
    return type;
}

void REX2FileHandler::registerOnce() {
    static const bool registered = [] {
        FFileType::registerType(&rex2FileType());
        return registerHandler(&rex2FileType(), &createRex2Handler, nullptr,
                               AMetaHandler::kReadable | AMetaHandler::kMarkedFormat);
    }();
    (void)registered;
}
