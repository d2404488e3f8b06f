// FResourceArchive, the file archive of the "Orvanta Resource File" format:
// one file holding a tree of folders and files, each file optionally passed
// through a compression engine. The program's skin ("skin.orf") and other
// resources are kept in this form. Opening reads the directory into the node
// tree; writing builds a new archive from a native folder or rewrites one.
//
// Layout, little-endian: the header line "Orvanta Resource File" CR LF; the
// files' data back to back; the directory (FResourceEntry records, a folder's
// children followed by an end-of-folder record ".."); a trailer of 16 bytes
// (format 1) or 48 bytes (formats 2 and 3, which carry the engine's
// identifier as 32 hexadecimal digits) ending in the directory size, the
// record count, the trailer size and the format tag "ORFF", "ORF2" or "ORF3".
// Format 3 has 64-bit offsets and sizes; it is read but never written.
//
// Archives are outside data: every offset, size, count and name is checked
// before use, nesting is bounded, and a directory that does not add up is
// refused. A rewrite goes to a new file that replaces the old one in a single
// rename once it is safely on the disk.
//
// An archive is used by one thread at a time; archives are opened on worker
// threads too, so open only posts its alert to the main thread.
#pragma once

#include "base/fuid.h"
#include "files/ffilearchive.h"
#include "files/fresourceentry.h"

class FCompressionEngine;
class FFileType;
class FResourceArchive;

// A further format tag; none is registered by the program itself.
struct ArchiveFormatDesc {
    uint32 tag;
    int16 formatNumber;
    uint8 enabled;
};

// [start-up]
void registerArchiveFormat(uint32 tag, int16 formatNumber, bool enabled);
// The tag written for a format number.
uint32 formatTagFor(int16 formatNumber);

// The trailer as a record.
class ResourceTrailer {
public:
    static constexpr int32 kShortSize = 16;
    static constexpr int32 kLongSize = 48;
    static constexpr int32 kEngineIdSize = 32;
    // The tags as 32-bit values of their little-endian bytes.
    static constexpr uint32 kFormat1Tag = 0x4646524F;  // "ORFF"
    static constexpr uint32 kFormat2Tag = 0x3246524F;  // "ORF2"
    static constexpr uint32 kFormat3Tag = 0x3346524F;  // "ORF3"

    void init(int16 format, int32 records, int32 bytes);
    // The format number of a tag; 0 for a file that is no resource archive.
    static int16 getFormat(uint32 tag);
    int16 getFormat() const { return getFormat(tag); }
    static int32 sizeFor(int16 format) { return format < 2 ? kShortSize : kLongSize; }

    // Reads the trailer ending at the end of the stream (little-endian); false
    // when it is cut short or its tag names no format.
    bool read(FStream* stream);
    bool write(FStream* stream) const;
    // Format 2 or more and the digits make a valid identifier.
    bool hasEngineId() const;
    bool getEngineId(Orvanta::FUID& id) const;
    void setEngineId(const Orvanta::FUID& id);

    char engineId[kEngineIdSize] = {};
    int32 directorySize = 0;
    int32 recordCount = 0;
    int32 trailerSize = 0;
    uint32 tag = 0;
};

// Told of what an archive is built from. Not counted: the owner keeps it alive.
class IResourceArchiveListener {
public:
    virtual ~IResourceArchiveListener() = default;

    // Before a source file or folder is added; false leaves it out.
    virtual bool acceptPath(const FPath& source) = 0;
    // Before an entry's data is written.
    virtual void onAddFile(FResourceArchive* archive, FResourceEntry* entry) = 0;
    // An entry could not be opened while rewriting; abort comes set to true.
    virtual void onOpenFailed(FResourceArchive* archive, FFileArchiveNode* node, bool& abort) = 0;
};

class FResourceArchive : public FFileArchive {
    CM_DECLARE_ABSTRACT_CLASS(FResourceArchive, FFileArchive)

public:
    static constexpr const char* kHeader = "Orvanta Resource File\r\n";
    static constexpr int32 kHeaderSize = 23;
    // Flags of createFromFolder.
    static constexpr int16 kRecursive = 1;
    static constexpr int16 kCompress = 2;
    static constexpr int16 kSkipEmptyFolders = 4;
    // Flags of rebuild.
    static constexpr int32 kAddDefaultEngine = 2;
    // The deepest folder nesting read or written.
    static constexpr int32 kMaxDepth = 256;
    // The level files are compressed with.
    static constexpr float kCompressionLevel = 0.5f;

    // Why the last open failed.
    enum Error : int32 { kNoError = 0, kCannotOpen, kNotAnArchive, kDamaged, kEngineMissing };

    explicit FResourceArchive(const FPath* file);
    explicit FResourceArchive(FStream* stream);
    ~FResourceArchive() override;

    // Compressed entries are read through their engine.
    FStream* openStream(FPath* path, int32 mode, int32* error) override;
    // For a compressed entry, its decompressed size.
    int64 getStreamSize(FStream* stream) override;
    // Flags: kRecursive, kCompress (with engineId, or the first engine),
    // kSkipEmptyFolders. Files of 0 bytes are left out.
    bool createFromFolder(const FPath* folder, int16 flags, UProgressHook* progress,
                          const Orvanta::FUID* engineId) override;
    // False, with getLastError telling why, when the file is no archive or does not add up.
    bool open() override;
    // Writes the live entries (with their new content) into target, or into a
    // new file that then replaces this one; reopens this archive.
    bool rebuild(int32 flags, const FPath* target, UProgressHook* progress) override;
    bool close() override;
    FFileArchiveNode* createNode(bool folder) override { return new FResourceEntry(folder); }

    // Starts a new archive file at the path: header and an empty root. Flags bit kCompress sets the engine.
    virtual bool createForWriting(int32 flags, const Orvanta::FUID* engineId);
    virtual void setListener(IResourceArchiveListener* newListener) { listener = newListener; }
    // The engine of that identifier, or the first engine for null; true when one is set.
    virtual bool setCompressionEngine(const Orvanta::FUID* engineId);
    // Appends directory and trailer after the data; false when a record cannot
    // be written or a write fails.
    virtual bool writeDirectory();

    // Appends the source's bytes, compressed when that pays, and fills in the entry.
    bool addFile(FStream* source, FResourceEntry* entry, UProgressHook* progress);
    // Adds the files (and, with kRecursive, the sub-folders) of a native folder below parent.
    bool addFolder(FResourceEntry* parent, const FPath* folder, int32 flags, UProgressHook* progress,
                   bool* cancelled);
    // Adds the live files below folder to target, with their current content.
    bool copyTree(FResourceArchive* target, FFileArchiveNode* folder, UProgressHook* progress);
    // The records written, end-of-folder records included; -1 on failure.
    int32 writeEntries(FFileArchiveNode* folder, FStream* out, int16 format);

    FCompressionEngine* getEngine() const { return engine; }
    IResourceArchiveListener* getListener() const { return listener; }
    Error getLastError() const { return lastError; }

    // [main-thread] Whether open tells the user of an unknown engine (on by default).
    static void setAlertsEnabled(bool state);
    // The file type "Orvanta Resource File" (".orf").
    static FFileType& fileType();
    // The sniffer: leading bytes that begin with the header line.
    static FFileType* isResourceFile(const uint8* data, int64 length);
    // [start-up] File type, sniffer and virtual-file-system handler, once.
    static bool registerResourceArchives();

private:
    struct DirectoryBounds;

    bool readDirectory(const ResourceTrailer& trailer, int64 fileSize);
    int32 readEntries(FFileArchiveNode* parent, int32 count, const DirectoryBounds& bounds, int32 depth);
    static bool isAcceptable(const FResourceEntry& entry, const DirectoryBounds& bounds);
    int32 writeEntriesAt(FFileArchiveNode* folder, FStream* out, int16 format, int32 depth);
    bool fail(Error error);
    bool copyData(FStream* source, FResourceEntry* entry, UProgressHook* progress);
    bool shouldCompress(FStream* source, const FResourceEntry* entry);
    bool addFolderEntry(FResourceEntry* parent, const FNPath& folder, int32 flags, UProgressHook* progress,
                        bool* cancelled, bool& result);
    bool addFileEntry(FResourceEntry* parent, const FNPath& file, UProgressHook* progress, bool* cancelled,
                      bool& result);
    // Flushes, syncs and closes the stream of a written archive; false when
    // anything of it failed.
    bool finishWriting();
    FNPath* makeRebuildTarget(const FPath* target) const;
    bool writeRebuild(FNPath* target, UProgressHook* progress);
    void setEngine(FCompressionEngine* newEngine);

    FCompressionEngine* engine = nullptr;
    IResourceArchiveListener* listener = nullptr;
    Error lastError = kNoError;
};
