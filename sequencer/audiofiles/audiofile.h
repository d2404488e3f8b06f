// AudioFile: an audio file on disk as the program uses it. Its format and
// metadata live in its attribute list under the audio attribute keys; it
// knows no file format itself and hands parsing, header writing and frame
// access to the handler the registry chooses for its path. The header is read
// lazily, by the first getter or opening.
//
// The file has no lock: its attributes change on the main thread, and the
// header is parsed there too (openAccessStream parses before it hands out a
// stream), so engine threads holding access streams only read attributes.
#pragma once

#include "audiofiles/audiostream.h"
#include "audiofiles/iaudiofilecreator.h"
#include "media/attributes/iovmedium.h"
#include "media/attributes/pattributes.h"

#include <atomic>
#include <vector>

class AudioFileHandler;
class AudioFormat;
class FFileSystem;

class AudioFile : public AudioStream, public OvMedia::IMedium, public Orvanta::IAudioFileCreator {
    CM_DECLARE_CLASS(AudioFile, AudioStream)

public:
    // Bits of the file's state word.
    static constexpr uint16 kHeaderKnown = 1;
    static constexpr uint16 kChanged = 2;  // the header must be rewritten
    static constexpr uint16 kFailed = 4;
    static constexpr uint16 kTemporary = 8;
    static constexpr uint16 kUnreadable = 16;
    static constexpr uint16 kParsing = 32;  // attribute changes are not changes
    static constexpr uint16 kFirstLoopShared = 64;
    static constexpr uint16 kEncoded = 128;

    // Attribute flags the file stores values with.
    static constexpr int32 kFormatKey = 1;
    static constexpr int32 kPropertyKey = 2;
    static constexpr int32 kBoundKey = 10;  // bound to this object, not copied

    // With a path a handler is chosen at once; created marks a file about to
    // be written, whose header is not read.
    explicit AudioFile(FPath* path = nullptr, bool created = false);
    // A copy of the state, loops and attributes over a clone of the path,
    // with a handler of its own. Open access streams, cached blocks and the
    // count of a running writer stay with the original (the count is taken
    // as the copy's frame count), and so does the deletion of a temporary
    // file: one object deletes it.
    AudioFile(const AudioFile& other);
    // The same over this object: its handler and cached blocks go, its values
    // are replaced, save those bound to the source.
    AudioFile& operator=(const AudioFile& other);
    // Deletes a temporary file unless reading it failed.
    ~AudioFile() override;

    // One count for every face: the CmObject one. IMedium and
    // IAudioFileCreator answer their parts; the rest goes to AudioStream.
    tresult queryInterface(const Orvanta::TUID id, void** obj) override;
    int32 addRef() override { return CmObject::addRef(); }
    int32 release() override { return CmObject::release(); }

    // [main-thread] Registers the creator with the host classes.
    static void registerHostClass();

    // ---- AudioStream ----
    bool isValid() override;
    FPath* getPath() const override { return path; }
    bool setPath(FPath* newPath) override;
    AudioAccessStream* newAccessStream(int32 mode) override;
    AudioAccessStream* openAccessStream(int32 mode) override;
    bool deleteFile() override;
    int32 getFrameFormat() override;
    int32 getFrameSize() override;
    int32 getByteOrder() override;
    int32 getChannelCount() override;
    int32 getSampleFormat() override;
    int32 getSampleSize() override;
    float getSampleRate() override;
    int64 getFrameCount() override;
    AudioStream* getAudioFile() override { return this; }
    // The speakers of "AudioChannelList", else those of the channel count.
    bool getChannelList(ASpeakerArrangement& arrangement) override;
    // Frame count (64 bits), sample size, frame size, channel count (16 bits
    // each), rate (float), then the path object. Reading a missing file keeps
    // the archived format.
    bool read(FArchive* archive) override;
    bool write(FArchive* archive) const override;
    // Archive keys "FPath", "FrameCount", "Sample Size", "Frame Size", "Rate",
    // "Format" (sample format high, frame format low), "ByteOrder", "DataOffset".
    bool storeAttributes(FAttributes* list) const override;
    // A missing file keeps the stored format.
    bool restoreAttributes(FAttributes* list) override;

    // ---- format ----
    bool setSampleRate(float rate) override;
    bool setSampleFormat(int32 format) override;
    bool setSampleSize(int32 bits) override;
    bool setChannelCount(int32 channels) override;
    // "AudioChannels" and "AudioChannelList" from the arrangement.
    void setChannelList(const ASpeakerArrangement& arrangement);
    // The same, marking the file changed, only when the arrangement differs.
    void setChannelListIfChanged(const ASpeakerArrangement& arrangement);
    // Takes over the source's format: from its stream answers, or, for an
    // audio file, its loops and its metadata (all its attributes when asked,
    // save those bound to it); marks the file changed.
    void copyFormatFrom(AudioStream* source, bool allAttributes);
    // Sets the frame count when it differs.
    bool setFrameCount(int64 frames);
    // [thread-safe] The frame count an access stream reached by writing, on
    // the writer's thread; not a change, as the stream's close rewrites the
    // header. The attributes take it on the main thread (getAttributes,
    // flushHeader, the next opening).
    void setWrittenFrameCount(int64 frames) { writtenFrames.store(frames, std::memory_order_release); }
    // "BWF" and "IXML" mark their metadata chunk; other names answer false.
    bool setChunkPresent(const char* name, bool on) override;
    // Marks both metadata chunks present and rewrites the header.
    bool enableMetadataChunks() override;
    // Whether the handler (chosen when missing) can write the format.
    bool canWrite() override;
    // The attribute set, header loaded; "MediaType" set on the first call.
    OvMedia::IAttributes* getAttributes() override { return &getAttributeList(); }

    // ---- IAudioFileCreator ----
    int32 getFileTypeCount() override;
    bool getFileTypeName(int32 index, char* buffer, int32 size) override;
    bool setPathObject(Orvanta::FUnknown* object) override;
    // A writing accessor over newAccessStream with mode 15, high quality.
    Orvanta::IAudioStreamAccessor* createWriter() override;
    // Rate, sample size (with the sample format and frame size it implies)
    // and channels, each when not 0; marks the file changed.
    void setFormat(const AudioFormat& format);
    float getBitRate() override;
    bool setBitRate(float bitsPerSecond);
    bool setMUID(const char* text);
    const char* getMUID();
    // Seconds; 0 when missing.
    double getOriginTime();
    bool setOriginTime(double seconds);
    // After parsing: the origin time in samples becomes seconds, and the
    // duration is computed. False without a usable rate.
    static bool finishOriginTime(OvMedia::PAttributes& list);

    // ---- single values: the setters answer false and change nothing when
    // the value is stored already, else store it and mark the file changed
    // unless parsing ----
    bool hasAttribute(const char* key);
    bool getIntegerAttribute(const char* key, int64& value);
    bool getFloatAttribute(const char* key, double& value);
    const char* getTextAttribute(const char* key);
    bool setIntegerAttribute(const char* key, int64 value, int32 flags);
    bool setFloatAttribute(const char* key, double value, int32 flags);
    bool setTextAttribute(const char* key, const char* text, int32 flags);
    bool removeAttribute(const char* key);
    // Marks the file changed, then stores every entry of list by its kind
    // through the setters above with attribute flags 0, objects cloned where
    // they can be.
    void setAttributesFrom(FAttributes& list);
    // Every live attribute into list by its kind: objects cloned where they
    // can be, else held by reference.
    void exportAttributes(FAttributes& list);
    // The object held under key, no reference added; null for none.
    Orvanta::FUnknown* getObjectAttribute(const char* key);
    // Stores object with a reference of the list's own; null removes the key
    // (nothing when it is absent).
    bool setObjectAttribute(const char* key, Orvanta::FUnknown* object, int32 flags);
    void markFormatKeys();
    bool isPlainPcm();
    // Reserved: answers 0.
    int32 queryReserved() const { return 0; }

    // ---- loops, in frames ----
    bool supportsLoops() { return loadHeader(), maxLoopCount > 0; }
    int32 getLoopCount();
    bool getLoop(int32 index, int64& start, int64& end);
    bool setLoop(int32 index, int64 start, int64 end);
    bool addLoop(int64 start, int64 end);
    void setMaxLoopCount(int16 count) { maxLoopCount = count; }
    // Parsers start from no loops.
    void clearLoops() { loopPoints.clear(); }

    // ---- state ----
    // Writes pending attribute changes into the header; force writes anyway.
    bool flushHeader(bool force);
    bool setTemporary(bool on);
    // Empties the attributes keeping the format, and marks the file changed
    // unless parsing; parsers call it first.
    void reset();
    // Replaces the handler by the first the registry offers for the path.
    bool chooseHandler();
    AudioFileHandler* getHandler() const { return handler; }
    uint16 getFileFlags() const { return fileFlags; }
    void setFileFlags(uint16 bits, bool on) { fileFlags = on ? fileFlags | bits : fileFlags & ~bits; }
    bool isParsing() const { return (fileFlags & kParsing) != 0; }
    // The attribute list, header loaded.
    OvMedia::PAttributes& getAttributeList();
    // Without loading the header: for handlers.
    OvMedia::PAttributes& getAttributesAsParsed() { return attributes; }
    FFileSystem* getFileSystem() const;
    void setFileSystem(FFileSystem* system) { fileSystem = system; }

    // ---- the read-block cache of all files ----
    static void reserveBlocks(int32 streams);
    static void setStreamCount(int32 streams);

private:
    bool loadHeader();
    void updateFrameSize();
    void resetAttributes(bool keepFormat);
    void markChanged() {
        if (!isParsing()) fileFlags |= kChanged;
    }
    void setFilePathAttribute();
    // The copy's part of copying and assigning.
    void takeOver(const AudioFile& other);
    void forgetCachedBlocks();
    int32 intValue(const char* key);
    int32 loopPair(int32 index) const;
    // [main-thread] Copies the written frame count into the attributes.
    void takeWrittenFrameCount();

    AudioFileHandler* handler = nullptr;
    uint16 fileFlags = 0;
    OvMedia::PAttributes attributes;
    FPath* path = nullptr;
    int16 maxLoopCount = 0;
    std::vector<int64> loopPoints;
    FFileSystem* fileSystem = nullptr;  // null: the host's disks
    // The count of the frames written through an open write stream; -1
    // without one. Kept apart so that writer threads never touch the list.
    std::atomic<int64> writtenFrames{-1};
};
