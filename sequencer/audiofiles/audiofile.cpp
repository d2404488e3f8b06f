// AudioFile: the lazy header, the format setters with the dirty rule, loops,
// the attribute form, and the openings through the handler.
#include "audiofiles/audiofile.h"

#include "audiofiles/audioaccessor.h"
#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audioblockbuffers.h"
#include "audiofiles/audiofilehandler.h"
#include "audiofiles/audioformat.h"
#include "audiofiles/aspeakerarrangement.h"
#include "audiofiles/aspeakerproperty.h"
#include "base/fattributes.h"
#include "files/fnfilesystem.h"
#include "base/fattributevalue.h"
#include "base/ilist.h"
#include "files/ffiletype.h"
#include "files/fpath.h"
#include "storage/farchive.h"
#include "storage/fstream.h"
#include "media/attributes/pattributeslist.h"
#include "storage/hostclasses.h"

#include <cmath>
#include <cstring>

namespace Key = AudioAttributeKey;

CM_CLASS_RECORD_DEFINITION(AudioFile, []() -> CmObject* { return new AudioFile; }, 0)

namespace {

constexpr float kDefaultRate = 44100.0f;
constexpr const char* kArchivePathKey = "archivePath";  // an archived copy kept with the project

FDeferredRegistrar hostClass(&AudioFile::registerHostClass);

}  // namespace

void AudioFile::registerHostClass() {
    FHostClasses::registerClass(Orvanta::IAudioFileCreator::iid.toTUID(), []() -> Orvanta::FUnknown* {
        return static_cast<Orvanta::IAudioFileCreator*>(new AudioFile(nullptr, true));
    });
}

tresult AudioFile::queryInterface(const Orvanta::TUID id, void** obj) {
    if (OvMedia::IMedium::iid.matches(id)) {
        addRef();
        *obj = static_cast<OvMedia::IMedium*>(this);
        return kResultOk;
    }
    if (Orvanta::IAudioFileCreator::iid.matches(id)) {
        addRef();
        *obj = static_cast<Orvanta::IAudioFileCreator*>(this);
        return kResultOk;
    }
    return AudioStream::queryInterface(id, obj);
}

int32 AudioFile::getFileTypeCount() { return AudioHandlerRegistry::getShared().count(); }

bool AudioFile::getFileTypeName(int32 index, char* buffer, int32 size) {
    const FFileType* type = AudioHandlerRegistry::getShared().getFileTypeAt(index);
    if (!type || !buffer || size <= 0) return false;
    const char* name = type->getName().text();
    const size_t length = std::strlen(name);
    if (length >= size_t(size)) return false;
    std::memcpy(buffer, name, length + 1);
    return true;
}

bool AudioFile::setPathObject(Orvanta::FUnknown* object) {
    CmObject* found = cmObjectCast(object, "FPath");
    return found && setPath(static_cast<FPath*>(found));
}

Orvanta::IAudioStreamAccessor* AudioFile::createWriter() {
    AudioAccessStream* access = newAccessStream(AudioOpenMode::kRewriteHeader);
    if (!access) return nullptr;
    return new AudioAccessor(access, true, true);
}

AudioFile::AudioFile(FPath* newPath, bool created) : path(newPath) {
    if (path) path->addRef();
    resetAttributes(false);
    if (path) chooseHandler();
    if (created) fileFlags |= kHeaderKnown;
}

AudioFile::~AudioFile() {
    delete handler;
    if ((fileFlags & kTemporary) && !(fileFlags & kFailed) && path) getFileSystem()->deleteFile(path);
    if (path) path->release();
    AudioBlockCacheList::getShared().removeFile(this);
}

FFileSystem* AudioFile::getFileSystem() const { return fileSystem ? fileSystem : FNFileSystem::instance(); }

bool AudioFile::chooseHandler() {
    delete handler;
    handler = nullptr;
    if (!path) return false;
    int32 recordFlags = 0;
    handler = AudioHandlerRegistry::getShared().createHandler(this, *path, recordFlags);
    if (!handler) return false;
    setFlags(kReadOnly, (recordFlags & AMetaHandler::kWritable) == 0);
    return true;
}

bool AudioFile::loadHeader() {
    if (!handler || (fileFlags & kFailed)) return false;
    if (fileFlags & (kParsing | kHeaderKnown | kChanged)) return true;
    if (handler->readHeader()) {
        fileFlags |= kHeaderKnown;
        updateFrameSize();
        return true;
    }
    fileFlags |= kFailed;
    delete handler;
    handler = nullptr;
    return false;
}

void AudioFile::updateFrameSize() {
    int64 bits = 0, channels = 0, stored = -1;
    attributes.getInt(Key::kSampleSize, bits);
    attributes.getInt(Key::kChannels, channels);
    const int64 frameSize = channels * ((bits + 7) / 8);
    if (!attributes.getInt(Key::kFrameSize, stored) || stored != frameSize)
        attributes.setInt(Key::kFrameSize, frameSize, kFormatKey);
}

void AudioFile::setFilePathAttribute() {
    if (!path) return;
    FVariantValue value;
    value.setObject(path->clone(), true);
    attributes.set(Key::kFilePath, value, kBoundKey);
}

void AudioFile::resetAttributes(bool keepFormat) {
    if (!keepFormat) {
        attributes.removeAll();
    } else {
        // Keep what describes the encoding and the media properties.
        OvMedia::PAttributes kept;
        static const char* const formatKeys[] = {Key::kByteOrder,  Key::kFrameCount,  Key::kSampleRate,
                                                 Key::kFrameFormat, Key::kFrameSize,  Key::kSampleFormat,
                                                 Key::kSampleSize,  Key::kChannels};
        for (const char* key : formatKeys) kept.copyFrom(key, &attributes);
        attributes.removeAll();
        attributes.copyAllFrom(kept, true);
    }
    attributes.setString(Key::kMediaType, "Audio", kPropertyKey);
    setFilePathAttribute();
    if (keepFormat) return;
    attributes.setInt(Key::kByteOrder, AudioFormatCode::kLittleEndian, kFormatKey);
    attributes.setInt(Key::kFrameCount, 0, kPropertyKey);
    attributes.setFloat(Key::kSampleRate, kDefaultRate, kPropertyKey);
    attributes.setInt(Key::kFrameFormat, AudioFormatCode::kInterleaved, kFormatKey);
    attributes.setInt(Key::kFrameSize, 2, kFormatKey);
    attributes.setInt(Key::kSampleFormat, AudioFormatCode::kSignedInt, kFormatKey);
    attributes.setInt(Key::kSampleSize, 16, kPropertyKey);
    attributes.setInt(Key::kChannels, 1, kPropertyKey);
    maxLoopCount = 0;
    loopPoints.clear();
    fileFlags &= uint16(~(kFirstLoopShared | kEncoded));
}

void AudioFile::reset() {
    resetAttributes(true);
    markChanged();
}

bool AudioFile::isValid() {
    if (fileFlags & kUnreadable) return false;
    if ((fileFlags & kFailed) && path && !getFileSystem()->fileExists(path)) return false;
    fileFlags &= uint16(~kFailed);
    if (!handler && !chooseHandler()) return false;
    // The default format would otherwise make an unreadable file look valid.
    if (!loadHeader()) return false;
    int64 frameSize = 0, sampleSize = 0;
    attributes.getInt(Key::kFrameSize, frameSize);
    attributes.getInt(Key::kSampleSize, sampleSize);
    return frameSize > 0 && sampleSize >= 8;
}

bool AudioFile::setPath(FPath* newPath) {
    if (newPath == path) return true;
    if (newPath) newPath->addRef();
    if (path) path->release();
    path = newPath;
    writtenFrames.store(-1);
    setFilePathAttribute();
    chooseHandler();
    fileFlags &= uint16(~(kHeaderKnown | kChanged | kUnreadable));
    return true;
}

AudioAccessStream* AudioFile::newAccessStream(int32 mode) {
    if (!handler && !chooseHandler()) return nullptr;
    takeWrittenFrameCount();
    fileFlags |= kHeaderKnown;
    updateFrameSize();
    fileFlags &= uint16(~(kChanged | kFailed));
    AudioAccessStream* access = handler->createAccessStream(mode);
    takeWrittenFrameCount();
    return access;
}

AudioAccessStream* AudioFile::openAccessStream(int32 mode) {
    if (!handler) return nullptr;
    if ((mode & AudioOpenMode::kWrite) && isReadOnly()) return nullptr;
    fileFlags &= uint16(~kFailed);
    if (!(fileFlags & kHeaderKnown) && !loadHeader()) return nullptr;
    takeWrittenFrameCount();
    // A writer counts apart from the list; readers of the count see its value.
    if (mode & AudioOpenMode::kWrite) writtenFrames.store(getFrameCount());
    AudioAccessStream* access = handler->openAccessStream(mode);
    if (!access) {
        fileFlags |= kFailed;
        return nullptr;
    }
    fileFlags &= uint16(~kChanged);
    updateFrameSize();
    return access;
}

bool AudioFile::deleteFile() {
    if (!path) return false;
    FFileSystem* system = getFileSystem();
    return system->deleteFile(path) || !system->fileExists(path);
}

int32 AudioFile::intValue(const char* key) {
    loadHeader();
    int64 value = 0;
    return attributes.getInt(key, value) ? int32(value) : 0;
}

int32 AudioFile::getFrameFormat() { return intValue(Key::kFrameFormat); }
int32 AudioFile::getFrameSize() { return intValue(Key::kFrameSize); }
int32 AudioFile::getByteOrder() { return intValue(Key::kByteOrder); }
int32 AudioFile::getChannelCount() { return intValue(Key::kChannels); }
int32 AudioFile::getSampleFormat() { return intValue(Key::kSampleFormat); }
int32 AudioFile::getSampleSize() { return intValue(Key::kSampleSize); }

float AudioFile::getSampleRate() {
    loadHeader();
    if (!attributes.has(Key::kSampleRate)) return kDefaultRate;
    double rate = 0;
    return attributes.getFloat(Key::kSampleRate, rate) ? float(rate) : 0.0f;
}

int64 AudioFile::getFrameCount() {
    const int64 written = writtenFrames.load(std::memory_order_acquire);
    if (written >= 0) return written;
    loadHeader();
    int64 frames = 0;
    attributes.getInt(Key::kFrameCount, frames);
    return frames;
}

bool AudioFile::setSampleRate(float rate) {
    double stored = 0;
    const bool known = attributes.getFloat(Key::kSampleRate, stored);
    const float old = known ? float(stored) : kDefaultRate;
    const bool differs = old != rate;  // also when either is not a number
    if (differs && !isParsing()) {
        fileFlags |= kChanged;
        if (handler) handler->onSampleRateChanged(old, rate);
    }
    attributes.setFloat(Key::kSampleRate, rate, kPropertyKey);
    return true;
}

bool AudioFile::setSampleFormat(int32 format) {
    attributes.setInt(Key::kSampleFormat, format, kFormatKey);
    return true;
}

bool AudioFile::setSampleSize(int32 bits) {
    int64 stored = 0;
    if (!attributes.getInt(Key::kSampleSize, stored) || stored != bits) markChanged();
    attributes.setInt(Key::kSampleSize, bits, kPropertyKey);
    updateFrameSize();
    return true;
}

bool AudioFile::setChannelCount(int32 channels) {
    int64 stored = 0;
    const bool present = attributes.getInt(Key::kChannels, stored);
    if (!present || (channels >= 1 && stored != channels)) {
        markChanged();
        attributes.setInt(Key::kChannels, channels, kPropertyKey);
        attributes.remove(Key::kChannelList);
    }
    updateFrameSize();
    return true;
}

bool AudioFile::getChannelList(ASpeakerArrangement& arrangement) {
    loadHeader();
    arrangement.removeAll();
    FVariantValue value;
    Orvanta::IList* list = nullptr;
    if (attributes.get(Key::kChannelList, value) == kResultOk && value.kind() == FVariantValue::kObject &&
        value.object && value.object->queryInterface(Orvanta::IList::iid.toTUID(), reinterpret_cast<void**>(&list)) == kResultOk) {
        bool complete = true;
        for (int32 i = 0; complete && i < list->count(); ++i) {
            void* face = nullptr;
            Orvanta::FUnknown* entry = list->at(i);
            complete = entry && entry->queryInterface(OvMedia::IAttributes::iid.toTUID(), &face) == kResultOk;
            if (!complete) break;
            auto* speaker = static_cast<OvMedia::IAttributes*>(face);
            FVariantValue type;
            complete = speaker->get(Key::kChannelType, type) == kResultOk && type.kind() == FVariantValue::kInteger;
            if (complete) arrangement.appendSpeaker(int32(type.intValue));
            speaker->release();
        }
        list->release();
        if (complete) return true;
        arrangement.removeAll();
    }
    return AudioStream::getChannelList(arrangement);
}

void AudioFile::setChannelList(const ASpeakerArrangement& arrangement) {
    attributes.setInt(Key::kChannels, arrangement.count(), kPropertyKey);
    auto* list = new OvMedia::PAttributesList;
    for (int32 i = 0; i < arrangement.count(); ++i) {
        auto* speaker = new OvMedia::PAttributes;
        speaker->setInt(Key::kChannelType, arrangement.getSpeaker(i)->type, 0);
        list->add(static_cast<OvMedia::IAttributes*>(speaker));
        speaker->release();
    }
    FVariantValue value;
    value.setObject(static_cast<Orvanta::IList*>(list), true);
    attributes.set(Key::kChannelList, value, kPropertyKey);
}

void AudioFile::setChannelListIfChanged(const ASpeakerArrangement& arrangement) {
    ASpeakerArrangement current;
    getChannelList(current);
    if (current.isEqual(&arrangement)) return;
    setChannelList(arrangement);
    markChanged();
}

void AudioFile::copyFormatFrom(AudioStream* source, bool allAttributes) {
    if (!source || source == this) return;
    fileFlags |= kChanged;
    auto* file = dynamic_cast<AudioFile*>(source);
    if (!file) {
        attributes.setFloat(Key::kSampleRate, source->getSampleRate(), kPropertyKey);
        attributes.setInt(Key::kFrameFormat, source->getFrameFormat(), kFormatKey);
        attributes.setInt(Key::kSampleFormat, source->getSampleFormat(), kFormatKey);
        attributes.setInt(Key::kFrameSize, source->getFrameSize(), kFormatKey);
        attributes.setInt(Key::kSampleSize, source->getSampleSize(), kPropertyKey);
        return;
    }
    if (!handler) chooseHandler();
    OvMedia::PAttributes& from = file->getAttributeList();
    if (!file->loopPoints.empty()) {
        loopPoints = file->loopPoints;
        maxLoopCount = file->maxLoopCount;
    }
    attributes.removeAll();
    if (allAttributes || !handler) {
        attributes.copyAllFrom(from, false);  // values bound to the source stay behind
    } else {
        handler->copyMetaData(from);
    }
    attributes.setString(Key::kMediaType, "Audio", kPropertyKey);
    setFilePathAttribute();
    if (from.has(Key::kChannelList)) {
        ASpeakerArrangement speakers;
        file->getChannelList(speakers);
        setChannelList(speakers);
    }
}

bool AudioFile::setFrameCount(int64 frames) {
    int64 stored = 0;
    writtenFrames.store(-1);
    if (attributes.getInt(Key::kFrameCount, stored) && stored == frames) return true;
    markChanged();
    attributes.setInt(Key::kFrameCount, frames, kPropertyKey);
    return true;
}

void AudioFile::takeWrittenFrameCount() {
    const int64 frames = writtenFrames.load(std::memory_order_acquire);
    if (frames >= 0) attributes.setInt(Key::kFrameCount, frames, kPropertyKey);
}

bool AudioFile::setChunkPresent(const char* name, bool on) {
    if (!name) return false;
    const char* key = std::strcmp(name, "BWF") == 0 ? Key::kChunkBroadcast
                      : std::strcmp(name, "IXML") == 0 ? Key::kChunkIXML
                                                       : nullptr;
    return key && attributes.setInt(key, on ? 1 : 0, kFormatKey) == kResultOk;
}

bool AudioFile::enableMetadataChunks() {
    // Parsed first: a parse after the marks would drop them.
    if (!loadHeader()) return false;
    setChunkPresent("BWF", true);
    setChunkPresent("IXML", true);
    return handler->updateHeader();
}

bool AudioFile::canWrite() { return (handler || chooseHandler()) && handler->canWrite(); }

void AudioFile::setFormat(const AudioFormat& format) {
    fileFlags |= kChanged;
    if (format.rate != 0) attributes.setFloat(Key::kSampleRate, format.rate, kPropertyKey);
    if (format.sampleSize != 0) {
        attributes.setInt(Key::kSampleFormat, format.getSampleFormat(), kFormatKey);
        attributes.setInt(Key::kSampleSize, format.sampleSize, kPropertyKey);
        attributes.setInt(Key::kFrameSize, format.sampleSize * format.channels / 8, kFormatKey);
    }
    if (format.channels != 0) setChannelCount(format.channels);
}

float AudioFile::getBitRate() {
    loadHeader();
    if (!attributes.has(Key::kBitRate)) return AudioStream::getBitRate();
    double rate = 0;
    return attributes.getFloat(Key::kBitRate, rate) ? float(rate) : 0.0f;
}

bool AudioFile::setBitRate(float bitsPerSecond) {
    markChanged();
    attributes.setFloat(Key::kBitRate, bitsPerSecond, kPropertyKey);
    return true;
}

bool AudioFile::setMUID(const char* text) {
    markChanged();
    attributes.setString(Key::kMUID, text, kPropertyKey);
    return true;
}

const char* AudioFile::getMUID() {
    loadHeader();
    return attributes.getString(Key::kMUID);
}

double AudioFile::getOriginTime() {
    loadHeader();
    double seconds = 0;
    return attributes.getFloat(Key::kOriginTime, seconds) ? seconds : 0.0;
}

bool AudioFile::setOriginTime(double seconds) { return setFloatAttribute(Key::kOriginTime, seconds, 0); }

bool AudioFile::finishOriginTime(OvMedia::PAttributes& list) {
    double rate = 0;
    if (!list.getFloat(Key::kSampleRate, rate) || rate == 0) return false;
    int64 samples = 0, frames = 0;
    if (list.getInt(Key::kOriginTimeSamples, samples)) {
        list.remove(Key::kOriginTimeSamples);
        list.setFloat(Key::kOriginTime, double(samples) / rate, kPropertyKey);
    }
    if (list.getInt(Key::kFrameCount, frames)) list.setFloat(Key::kDuration, double(frames) / rate, kPropertyKey);
    return true;
}

bool AudioFile::hasAttribute(const char* key) { return attributes.has(key); }

bool AudioFile::getIntegerAttribute(const char* key, int64& value) { return attributes.getInt(key, value); }

bool AudioFile::getFloatAttribute(const char* key, double& value) { return attributes.getFloat(key, value); }

const char* AudioFile::getTextAttribute(const char* key) { return attributes.getString(key); }

bool AudioFile::setIntegerAttribute(const char* key, int64 value, int32 flags) {
    int64 stored = 0;
    if (attributes.getInt(key, stored) && stored == value) return false;
    markChanged();
    return attributes.setInt(key, value, flags) == kResultOk;
}

bool AudioFile::setFloatAttribute(const char* key, double value, int32 flags) {
    double stored = 0;
    if (attributes.getFloat(key, stored) && stored == value) return false;
    markChanged();
    return attributes.setFloat(key, value, flags) == kResultOk;
}

bool AudioFile::setTextAttribute(const char* key, const char* text, int32 flags) {
    const char* stored = attributes.getString(key);
    if (stored && text && std::strcmp(stored, text) == 0) return false;
    markChanged();
    return attributes.setString(key, text, flags) == kResultOk;
}

bool AudioFile::removeAttribute(const char* key) {
    markChanged();
    return attributes.remove(key) == kResultOk;
}

namespace {

// A copy of a CmObject that can be copied, else the object itself; one
// reference for the caller either way.
Orvanta::FUnknown* copyOrShare(Orvanta::FUnknown* object) {
    CmObject* cm = cmObjectCast(object, CmObject::kClassName);
    if (CmObject* copy = cm ? cm->clone() : nullptr) return copy;
    object->addRef();
    return object;
}

}  // namespace

void AudioFile::setAttributesFrom(FAttributes& list) {
    fileFlags |= kChanged;
    const FAttributes::EntryList& entries = list.getEntries();
    for (int32 i = 0; i < entries.size(); ++i) {
        const FStringIDAttribute* entry = entries.at(i);
        const char* key = entry ? entry->getKey() : nullptr;
        if (!key) continue;
        switch (entry->kind()) {
            case FAttributeValue::kInteger: setIntegerAttribute(key, entry->getInt(), 0); break;
            case FAttributeValue::kFloat: setFloatAttribute(key, entry->getFloat(), 0); break;
            case FAttributeValue::kText: setTextAttribute(key, entry->getString(), 0); break;
            case FAttributeValue::kObject:
            case FAttributeValue::kInterface: {
                Orvanta::FUnknown* object = entry->kind() == FAttributeValue::kObject ? entry->getObject()
                                                                                      : entry->getInterface();
                if (!object) break;
                Orvanta::FUnknown* stored = copyOrShare(object);
                setObjectAttribute(key, stored, 0);
                stored->release();
                break;
            }
            default: break;
        }
    }
}

void AudioFile::exportAttributes(FAttributes& list) {
    char key[256];
    for (int32 i = 0; i < attributes.count(); ++i) {
        int32 entryFlags = 0;
        FVariantValue value;
        if (attributes.getEntry(i, key, int32(sizeof key), entryFlags, value) != kResultOk) continue;
        if (entryFlags & OvMedia::AttributeFlag::kDeleted) continue;
        switch (value.kind()) {
            case FVariantValue::kInteger: list.setInt(key, value.intValue); break;
            case FVariantValue::kFloat: list.setFloat(key, value.floatValue); break;
            case FVariantValue::kString: list.setString(key, value.string); break;
            case FVariantValue::kObject:
                if (value.object) {
                    Orvanta::FUnknown* stored = copyOrShare(value.object);
                    list.getEntries().setInterface(key, stored, FAttributes::EntryList::kTakeOver);
                }
                break;
            default: break;
        }
    }
}

Orvanta::FUnknown* AudioFile::getObjectAttribute(const char* key) {
    FVariantValue value;
    return attributes.get(key, value) == kResultOk && value.kind() == FVariantValue::kObject ? value.object : nullptr;
}

bool AudioFile::setObjectAttribute(const char* key, Orvanta::FUnknown* object, int32 flags) {
    if (!object && !attributes.has(key)) return false;
    FVariantValue value;
    if (object) value.setObject(object, false);
    markChanged();
    return attributes.set(key, value, flags) == kResultOk;
}

void AudioFile::markFormatKeys() {
    for (const char* key : {Key::kByteOrder, Key::kFrameFormat, Key::kFrameSize, Key::kSampleFormat, Key::kSampleSize}) {
        int32 flags = 0;
        if (attributes.getFlags(key, flags) == kResultOk) attributes.setFlags(key, flags | kFormatKey);
    }
}

bool AudioFile::isPlainPcm() {
    loadHeader();
    return (fileFlags & kEncoded) == 0;
}

int32 AudioFile::loopPair(int32 index) const {
    return (fileFlags & kFirstLoopShared) && index > 0 ? index + 1 : index;
}

int32 AudioFile::getLoopCount() {
    loadHeader();
    return int32(loopPoints.size() / 2);
}

bool AudioFile::getLoop(int32 index, int64& start, int64& end) {
    loadHeader();
    const int32 pair = loopPair(index);
    if (maxLoopCount < 1 || index < 0 || size_t(pair) * 2 + 1 >= loopPoints.size()) return false;
    start = loopPoints[size_t(pair) * 2];
    end = loopPoints[size_t(pair) * 2 + 1];
    return true;
}

bool AudioFile::setLoop(int32 index, int64 start, int64 end) {
    loadHeader();
    const int32 pair = loopPair(index);
    if (index < 0 || size_t(pair) * 2 + 1 >= loopPoints.size()) return false;
    const bool shared = index == 0 && (fileFlags & kFirstLoopShared) && loopPoints.size() >= 4;
    for (int32 at : {pair, shared ? 1 : pair}) {
        int64* points = &loopPoints[size_t(at) * 2];
        if (points[0] == start && points[1] == end) continue;
        points[0] = start;
        points[1] = end;
        markChanged();
    }
    return true;
}

bool AudioFile::addLoop(int64 start, int64 end) {
    loadHeader();
    if (int32(loopPoints.size() / 2) >= maxLoopCount) return false;
    if ((fileFlags & kFirstLoopShared) && loopPoints.empty()) loopPoints.insert(loopPoints.end(), {start, end});
    loopPoints.insert(loopPoints.end(), {start, end});
    markChanged();
    return true;
}

bool AudioFile::flushHeader(bool force) {
    if (!handler) return false;
    takeWrittenFrameCount();
    if (!force && (getFlag0() || !(fileFlags & kChanged))) return false;
    const bool written = handler->updateHeader();
    fileFlags &= uint16(~kChanged);
    return written;
}

bool AudioFile::setTemporary(bool on) {
    setFileFlags(kTemporary, on);
    return true;
}

OvMedia::PAttributes& AudioFile::getAttributeList() {
    const bool wasKnown = (fileFlags & kHeaderKnown) != 0;
    loadHeader();
    takeWrittenFrameCount();
    if (!wasKnown) attributes.setString(Key::kMediaType, "Audio", kPropertyKey);
    return attributes;
}

bool AudioFile::write(FArchive* archive) const {
    FStream* stream = archive ? archive->getStream() : nullptr;
    if (!stream) return false;
    auto& self = const_cast<AudioFile&>(*this);
    const bool written = stream->writeInt64(self.getFrameCount()) && stream->writeInt16(int16(self.getSampleSize())) &&
                         stream->writeInt16(int16(self.getFrameSize())) &&
                         stream->writeInt16(int16(self.getChannelCount())) && stream->writeFloat(self.getSampleRate()) &&
                         archive->writeObject(path);
    flags &= ~AudioStream::kChanged;
    return written && archive->getResult() == FArchive::kResultGood;
}

bool AudioFile::read(FArchive* archive) {
    FStream* stream = archive ? archive->getStream() : nullptr;
    if (!stream) return false;
    delete handler;
    handler = nullptr;
    fileFlags = 0;
    writtenFrames.store(-1);
    int64 frames = 0;
    int16 sampleSize = 0, frameSize = 0, channels = 1;
    float rate = kDefaultRate;
    // Fields missing from a short record keep their defaults.
    (void)(stream->readInt64(frames) && stream->readInt16(sampleSize) && stream->readInt16(frameSize) &&
           stream->readInt16(channels) && stream->readFloat(rate));
    if (path) path->release();
    path = static_cast<FPath*>(archive->readObject("FPath"));
    flags &= ~AudioStream::kChanged;
    chooseHandler();
    loadHeader();
    if (fileFlags & (kFailed | kUnreadable)) {
        // A missing file keeps the format it was saved with.
        attributes.setInt(Key::kFrameCount, frames, kPropertyKey);
        attributes.setFloat(Key::kSampleRate, rate, kPropertyKey);
        attributes.setInt(Key::kSampleSize, sampleSize, kPropertyKey);
        attributes.setInt(Key::kFrameSize, frameSize, kFormatKey);
    }
    setFilePathAttribute();
    return true;
}

bool AudioFile::storeAttributes(FAttributes* list) const {
    if (!list) return false;
    auto& self = const_cast<AudioFile&>(*this);
    if (path) list->setObject("FPath", path->clone(), true);
    list->setInt("FrameCount", self.getFrameCount());
    list->setInt("Sample Size", self.getSampleSize());
    list->setInt("Frame Size", self.getFrameSize());
    list->setFloat("Rate", self.getSampleRate());
    list->setInt("Format", (int64(self.getSampleFormat()) << 16) | (self.getFrameFormat() & 0xFFFF));
    list->setInt("ByteOrder", self.getByteOrder());
    list->setInt("DataOffset", handler ? handler->getDataOffset() : 0);
    if (self.attributes.has(Key::kChannelList)) {
        ASpeakerArrangement speakers;
        self.getChannelList(speakers);
        list->storeObjectAttributes("SpeakerArr", &speakers);
    }
    FVariantValue archived;
    if (self.attributes.get(kArchivePathKey, archived) == kResultOk && archived.kind() == FVariantValue::kObject)
        if (CmObject* archivePath = cmObjectCast(archived.object, "FPath"))
            list->setObject(kArchivePathKey, archivePath->clone(), true);
    flags &= ~AudioStream::kChanged;
    return true;
}

bool AudioFile::restoreAttributes(FAttributes* list) {
    if (!list) return false;
    delete handler;
    handler = nullptr;
    fileFlags = 0;
    writtenFrames.store(-1);
    if (CmObject* stored = list->getObject("FPath", "FPath")) {
        if (path) path->release();
        path = static_cast<FPath*>(stored);  // the reference getObject gave
    }
    int64 frames = 0, sampleSize = 16, frameSize = 2, byteOrder = 0, format = 0;
    double rate = kDefaultRate;
    list->getInt("FrameCount", frames);
    list->getInt("Sample Size", sampleSize);
    list->getInt("Frame Size", frameSize);
    list->getFloat("Rate", rate);
    list->getInt("ByteOrder", byteOrder);
    list->getInt("Format", format);
    if (FAttributes* nested = list->getAttributes("SpeakerArr")) {
        ASpeakerArrangement speakers;
        if (speakers.restoreAttributes(nested)) setChannelList(speakers);
    }
    chooseHandler();
    loadHeader();
    if (fileFlags & (kFailed | kUnreadable)) {
        // A missing file keeps the format it was saved with.
        attributes.setInt(Key::kFrameCount, frames, kPropertyKey);
        attributes.setFloat(Key::kSampleRate, rate, kPropertyKey);
        attributes.setInt(Key::kFrameFormat, format & 0xFFFF, kFormatKey);
        attributes.setInt(Key::kSampleFormat, (format >> 16) & 0xFFFF, kFormatKey);
        attributes.setInt(Key::kSampleSize, sampleSize, kPropertyKey);
        attributes.setInt(Key::kFrameSize, frameSize, kFormatKey);
        attributes.setInt(Key::kByteOrder, byteOrder, kFormatKey);
    }
    setFilePathAttribute();
    if (CmObject* archivePath = list->getObject(kArchivePathKey, "FPath")) {
        FVariantValue value;
        value.setObject(archivePath, true);
        attributes.set(kArchivePathKey, value, 0);
        fileFlags &= uint16(~kChanged);
    }
    flags &= ~AudioStream::kChanged;
    return true;
}

void AudioFile::reserveBlocks(int32 streams) { AudioBlockCacheList::getShared().reserveBlocks(streams); }

void AudioFile::setStreamCount(int32 streams) { AudioBlockCacheList::getShared().setStreamCount(streams); }
