// AudioFileHandler's base answers and the handler registry.
#include "audiofiles/audiofilehandler.h"

#include "audiofiles/audioattributekeys.h"
#include "audiofiles/audiofile.h"
#include "audiofiles/audiofileaccessstream.h"
#include "files/ffilesystem.h"
#include "files/ffiletype.h"
#include "files/fpath.h"
#include "storage/fstream.h"

bool AMetaHandler::accepts(FPath& path, bool useProbe) const {
    if (fileType && fileType->matches(path.getFileType())) return true;
    return useProbe && probe && probe(&path);
}

bool AudioHandlerRegistry::registerHandler(FFileType* type, AMetaHandler::CreateFunction create,
                                           AMetaHandler::ProbeFunction probe, int32 flags) {
    registrationMark = 1;
    auto record = std::make_unique<AMetaHandler>(flags, type, create, probe);
    if (flags & AMetaHandler::kTriedEarly) {
        records.insert(records.begin(), std::move(record));
    } else {
        records.push_back(std::move(record));
    }
    return true;
}

AudioFileHandler* AudioHandlerRegistry::createHandler(AudioFile* file, FPath& path, int32& flags) const {
    for (const auto& record : records) {
        if (!record->create || !record->accepts(path, true)) continue;
        AudioFileHandler* handler = record->create(file);
        if (!handler) continue;
        if (record->fileType && path.getFileType().getName().isEmpty()) path.setFileType(*record->fileType);
        flags = record->flags;
        return handler;
    }
    return nullptr;
}

bool AudioHandlerRegistry::isAudioFile(FPath& path, bool useProbe) const {
    for (const auto& record : records)
        if (record->accepts(path, useProbe)) return true;
    return false;
}

bool AudioHandlerRegistry::collectFileTypes(CmContainer& list, int32 includeMask, int32 excludeMask) const {
    for (const auto& record : records) {
        if (!record->fileType) continue;
        if (includeMask != 0 && (record->flags & includeMask) == 0) continue;
        if (excludeMask != 0 && (record->flags & excludeMask) != 0) continue;
        list.add(record->fileType);
    }
    return list.count() > 0;
}

FFileType* AudioHandlerRegistry::getFileTypeAt(int32 index) const {
    return index >= 0 && index < count() ? records[size_t(index)]->fileType : nullptr;
}

AudioHandlerRegistry& AudioHandlerRegistry::getShared() {
    static AudioHandlerRegistry shared;
    return shared;
}

FStream* AudioFileHandler::openExisting(int32 mode) {
    FFileSystem* system = owner->getFileSystem();
    FStream* stream = owner->getPath() ? system->openStream(owner->getPath(), mode, nullptr) : nullptr;
    if (stream && stream->seek(0, FStream::kSeekEnd) <= 0) {
        system->closeStream(stream);
        return nullptr;
    }
    if (stream) stream->seek(0, FStream::kSeekSet);
    return stream;
}

AudioAccessStream* AudioFileHandler::openAccessStream(int32 mode) {
    using namespace AudioOpenMode;
    const bool blocks = (mode & kUnbuffered) && !(mode & (kWrite | FFileSystem::kModeUpdate));
    FStream* stream = openExisting(blocks ? mode : mode & ~kUnbuffered);
    if (!stream) return nullptr;
    if (blocks) return new AudioBlockAccessStream(owner, stream);
    return new AudioFileAccessStream(owner, stream);
}

AudioAccessStream* AudioFileHandler::createAccessStream(int32 mode) {
    FFileSystem* system = owner->getFileSystem();
    FStream* stream = owner->getPath() ? system->createFile(owner->getPath(), mode, nullptr) : nullptr;
    if (!stream) return nullptr;
    owner->setWrittenFrameCount(0);
    if (!writeHeader(*stream)) {
        system->closeStream(stream);
        system->deleteFile(owner->getPath());
        return nullptr;
    }
    return new AudioFileAccessStream(owner, stream);
}

bool AudioFileHandler::readHeader() {
    FStream* stream = openExisting(AudioOpenMode::kParse);
    if (!stream) return false;
    const bool changedBefore = (owner->getFileFlags() & AudioFile::kChanged) != 0;
    owner->setFileFlags(AudioFile::kParsing, true);
    const bool parsed = parseHeader(*stream);
    owner->setFileFlags(AudioFile::kParsing, false);
    if (!parsed) owner->setFileFlags(AudioFile::kUnreadable, true);
    owner->getFileSystem()->closeStream(stream);
    if (!changedBefore && (owner->getFileFlags() & AudioFile::kChanged)) {
        updateHeader();
        owner->setFileFlags(AudioFile::kChanged, false);
    }
    return parsed;
}

bool AudioFileHandler::updateHeader() {
    FStream* stream = openExisting(AudioOpenMode::kRewriteHeader);
    if (!stream) return false;
    const bool rewritten = rewriteHeader(*stream);
    owner->getFileSystem()->closeStream(stream);
    return rewritten;
}

void AudioFileHandler::copyMetaData(OvMedia::PAttributes& source) {
    namespace Key = AudioAttributeKey;
    static const char* const keys[] = {
        Key::kChunkBroadcast, Key::kOriginTime,       Key::kAuthor,      Key::kRecordDate,  Key::kNotes,
        Key::kProjectName,    Key::kBWFDescription,   Key::kBWFOrigRef,  Key::kBWFCodingHistory,
        Key::kFrameSize,      Key::kByteOrder,        Key::kFrameFormat, Key::kSampleFormat, Key::kChannels,
        Key::kSampleSize,     Key::kSampleRate,       Key::kFrameCount};
    OvMedia::PAttributes& target = owner->getAttributesAsParsed();
    for (const char* key : keys) target.copyFrom(key, &source);
}

bool AudioFileHandler::renderPreview(int32, float**) { return false; }

AudioFile* AudioFileHandler::createRexFile(FPath*) { return nullptr; }

void AudioFileHandler::onSampleRateChanged(float, float) {}

bool AudioFileHandler::registerHandler(FFileType* type, AMetaHandler::CreateFunction create,
                                       AMetaHandler::ProbeFunction probe, int32 flags) {
    return AudioHandlerRegistry::getShared().registerHandler(type, create, probe, flags);
}

bool AudioFileHandler::isAudioFile(FPath* path, bool useProbe) {
    return path && AudioHandlerRegistry::getShared().isAudioFile(*path, useProbe);
}

bool AudioFileHandler::collectFileTypes(CmContainer& list, int32 includeMask, int32 excludeMask) {
    return AudioHandlerRegistry::getShared().collectFileTypes(list, includeMask, excludeMask);
}

FFileType* AudioFileHandler::getFileTypeAt(int32 index) { return AudioHandlerRegistry::getShared().getFileTypeAt(index); }
