// Compression engines: components of the category "Compression Engine" that
// make compressors (bytes written to them go compressed to a destination
// stream) and decompressors (they read compressed bytes from a source stream
// and hand out the plain bytes). The compression stream and the resource
// archives find an engine in the component registry and work through the two
// interfaces below only. The zlib engine (pzlibengine.h) is the one the
// system registers.
//
// A compressor or decompressor belongs to the one stream or operation that
// made it: created, initialised, used, finished or ended, then deleted.
#pragma once

#include "base/cmobject.h"
#include "base/fuid.h"

class FStream;

class ICompressor {
public:
    virtual ~ICompressor() = default;

    // Level 0 (fastest) to 1 (smallest). False when the engine cannot start.
    virtual bool init(FStream* destination, float level) = 0;
    // False when the data could not be compressed or written to the destination.
    virtual bool write(const void* data, int32 size) = 0;
    // Writes the rest of the compressed data; false when that fails.
    virtual bool finish() = 0;
};

class IDecompressor {
public:
    virtual ~IDecompressor() = default;

    // The source stands at the compressed data. False when the engine cannot
    // start or the source holds nothing.
    virtual bool init(FStream* source) = 0;
    // Up to size plain bytes; fewer (0 at last) at the end of the compressed
    // data, -1 when the compressed data is damaged or cut short.
    virtual int32 read(void* buffer, int32 size) = 0;
    virtual bool end() = 0;
    virtual bool canSeek() { return false; }
    virtual int64 seek(int64, int32) { return -1; }
};

class FCompressionEngine : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(FCompressionEngine, CmObject)

public:
    static constexpr const char* kCategory = "Compression Engine";
    // Flags: a general-purpose compressor that may serve as the default.
    static constexpr int32 kGeneralPurpose = 1;
    // Flags: compress every file, without estimating the gain first.
    static constexpr int32 kAlwaysCompress = 2;

    // New objects for the caller to delete; null here.
    virtual ICompressor* createCompressor();
    virtual IDecompressor* createDecompressor();
    // Leaves id as it is here.
    virtual void getEngineId(Orvanta::FUID& id) const;
    virtual int32 getEngineFlags() const;

    bool isEngine(const Orvanta::FUID& id) const;

    // [any-thread] Through the component registry, each a new reference or null:
    // the engine of that class identifier;
    static FCompressionEngine* createById(const Orvanta::FUID& id);
    // the first component of the category, when it is an engine;
    static FCompressionEngine* createFirst();
    // the first general-purpose engine (flags exactly kGeneralPurpose).
    static FCompressionEngine* createDefault();
};
