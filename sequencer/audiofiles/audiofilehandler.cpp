// AudioFileHandler's base answers and the handler registry.
#include "audiofiles/audiofilehandler.h"

#include "files/ffiletype.h"
#include "files/fpath.h"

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
