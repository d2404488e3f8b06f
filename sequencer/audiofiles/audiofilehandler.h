// AudioFileHandler: what an audio file delegates everything format-specific
// to. Formats are not made by name: each registers a record (AMetaHandler)
// with the handler registry at start-up, and a file takes a handler from the
// first record that accepts its path, by file type first, by probe second.
// Records flagged kTriedEarly go to the head of the registry, others to its
// tail, so an early record registered later is tried sooner.
//
// Registration runs at start-up on the main thread; lookups run on the main
// thread afterwards. Records are never removed.
#pragma once

#include "base/cmcontainer.h"

#include <memory>
#include <vector>

class AudioAccessStream;
class AudioFile;
class AudioFileHandler;
class FFileType;
class FPath;
class FStream;
namespace OvMedia {
class PAttributes;
}

// One registry record.
class AMetaHandler : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(AMetaHandler, CmObject)

public:
    using CreateFunction = AudioFileHandler* (*)(AudioFile* file);
    using ProbeFunction = bool (*)(FPath* path);

    static constexpr int32 kTriedEarly = 1;
    static constexpr int32 kReadable = 2;
    static constexpr int32 kWritable = 4;
    static constexpr int32 kMarkedFormat = 8;  // left out of lists built with exclude mask 8

    AMetaHandler(int32 flags, FFileType* fileType, CreateFunction create, ProbeFunction probe)
        : flags(flags), fileType(fileType), create(create), probe(probe) {}

    // Whether the record takes the path: its type matches the path's, or its
    // probe accepts the path when useProbe is set.
    bool accepts(FPath& path, bool useProbe) const;

    int32 flags;
    FFileType* fileType;  // lives as long as the program
    CreateFunction create;
    ProbeFunction probe;  // null for formats recognised by type alone
};

// The records in probe order.
class AudioHandlerRegistry {
public:
    AudioHandlerRegistry() = default;
    AudioHandlerRegistry(const AudioHandlerRegistry&) = delete;
    AudioHandlerRegistry& operator=(const AudioHandlerRegistry&) = delete;

    // [start-up] Records a format; always true.
    bool registerHandler(FFileType* type, AMetaHandler::CreateFunction create, AMetaHandler::ProbeFunction probe,
                         int32 flags);
    // [main-thread] Walks the records in order and answers the handler the
    // first accepting record's create makes for file, trying later accepting
    // records when a create fails; its record's flags in flags. A path whose
    // type has no name takes the record's type. Null when nothing accepts.
    AudioFileHandler* createHandler(AudioFile* file, FPath& path, int32& flags) const;
    // [main-thread] Whether some record's type matches the path's, or, with
    // useProbe, some record's probe accepts it.
    bool isAudioFile(FPath& path, bool useProbe) const;
    // [main-thread] Adds to list (the types live as long as the program)
    // the type of every record with a bit of includeMask (every record for 0)
    // and none of excludeMask; true when the list then holds an entry.
    bool collectFileTypes(CmContainer& list, int32 includeMask, int32 excludeMask) const;
    // [main-thread] The type of the record at index; null out of range.
    FFileType* getFileTypeAt(int32 index) const;
    // [main-thread]
    int32 count() const { return int32(records.size()); }
    // Set by the first registration.
    bool isRegistered() const { return registrationMark != 0; }

    // The registry of the process.
    static AudioHandlerRegistry& getShared();

private:
    std::vector<std::unique_ptr<AMetaHandler>> records;
    int16 registrationMark = 0;
};

class AudioFileHandler : public CmObject {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(AudioFileHandler, CmObject)

public:
    // The handler works for owner, which owns it.
    explicit AudioFileHandler(AudioFile* owner) : owner(owner) {}
    AudioFileHandler(const AudioFileHandler&) = delete;
    AudioFileHandler& operator=(const AudioFileHandler&) = delete;

    // [main-thread] Opens the owner's file with mode: unbuffered reading
    // (32 without 2 or 8) through the read-block cache, else straight
    // through the file. Null when the file cannot be opened or is empty.
    virtual AudioAccessStream* openAccessStream(int32 mode);
    // [main-thread] Creates the file and writes a header for 0 frames; a file
    // whose header fails is deleted again and the answer is null.
    virtual AudioAccessStream* createAccessStream(int32 mode);
    // [main-thread] Parses the header with the owner's parsing flag set; a
    // parse that corrected the attributes rewrites the header at once.
    virtual bool readHeader();
    // [main-thread] Rewrites the header of the existing file.
    virtual bool updateHeader();
    // [main-thread] Reads the header into the owner's attributes.
    virtual bool parseHeader(FStream& stream) = 0;
    // [main-thread] Whether the format can be written.
    virtual bool canWrite() = 0;
    // [main-thread] Writes the header of a new, empty file and fixes the data offset.
    virtual bool writeHeader(FStream& stream) = 0;
    // [main-thread] Brings an existing header up to date with the attributes.
    virtual bool rewriteHeader(FStream& stream) = 0;
    // [main-thread] Copies the metadata and format keys present in source
    // into the owner's attributes, objects cloned.
    virtual void copyMetaData(OvMedia::PAttributes& source);
    // [main-thread] Drops attributes the format cannot store.
    virtual void adjustMetaData() {}
    virtual bool isRex2Handler() { return false; }
    virtual bool hasCapability8() { return true; }
    // Loop-slice data and its preview, for formats that carry slices.
    virtual bool loadRexData() { return false; }
    virtual bool startPreview() { return false; }
    virtual bool stopPreview() { return false; }
    virtual bool renderPreview(int32 frames, float** buffers);
    virtual int64 getPreviewLength() { return 0; }
    // A new audio file made from the loop data; null when the format has none.
    virtual AudioFile* createRexFile(FPath* path);
    // [any-thread] Byte offset of the first frame in the file.
    virtual int64 getDataOffset() { return 0; }
    // [main-thread] Formats that keep positions in frames rescale them.
    virtual void onSampleRateChanged(float oldRate, float newRate);

    AudioFile* getOwner() const { return owner; }

    // The shared registry's operations.
    static bool registerHandler(FFileType* type, AMetaHandler::CreateFunction create,
                                AMetaHandler::ProbeFunction probe, int32 flags);
    static bool isAudioFile(FPath* path, bool useProbe);
    static bool collectFileTypes(CmContainer& list, int32 includeMask, int32 excludeMask);
    static FFileType* getFileTypeAt(int32 index);

protected:
    // The owner's existing file opened with mode; null when it cannot be
    // opened or holds no bytes.
    FStream* openExisting(int32 mode);

    AudioFile* owner;  // no reference: the file owns the handler
};
