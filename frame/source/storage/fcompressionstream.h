// FCompressionStream, the plain side of compressed data lying in another
// stream (the source): reading it decompresses the source's bytes, writing to
// it compresses bytes into the source. It works through a compression engine
// chosen by the caller, by class identifier, or by default (the first
// general-purpose engine registered, the zlib engine). The compressed data is
// exactly the engine's output, with no header, length or framing of ours.
//
// A stream either reads or writes: beginReading or beginWriting is called
// once after construction. A writing stream's data is complete only once it
// has been finished (endWriting, or the destructor). A reading stream reads
// its source ahead, so the source's position means nothing to others while it
// lives. Forward seeks decompress and drop the bytes skipped; backward seeks
// start again from the beginning of the source.
//
// Around it: whole-stream compression and decompression, the estimate of how
// well a stream compresses, and FDecompressedView, which loads a compression
// stream of known size into memory.
#pragma once

#include "storage/fstream.h"

#include <memory>

class FCompressionEngine;
class FMemoryStream;
class ICompressor;
class IDecompressor;
class UProgressHook;

namespace Orvanta {
class FUID;
}

class FCompressionStream : public FStream {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(FCompressionStream, FStream)

public:
    // Holds a reference to both; a null engine means the default engine.
    FCompressionStream(FStream* source, FCompressionEngine* engine);
    // The engine of that class identifier, when there is one.
    FCompressionStream(FStream* source, const Orvanta::FUID& engineId);
    FCompressionStream(const FCompressionStream&) = delete;
    FCompressionStream& operator=(const FCompressionStream&) = delete;
    // Finishes a compressor (the tail of the data goes to the source) or ends
    // a decompressor, then lets go of engine and source.
    ~FCompressionStream() override;

    FStream* getSource() const { return source; }
    FCompressionEngine* getEngine() const { return engine; }
    bool hasEngine() const { return engine != nullptr; }
    int64 getExpectedSize() const { return expectedSize; }

    // The source must stand at the start of the compressed data. expectedSize
    // is the plain size when known (-1 otherwise); reading never goes beyond
    // it. False without an engine or when the engine cannot start.
    bool beginReading(int64 expectedSize);
    // False without an engine or when the engine cannot start.
    bool beginWriting(float level);
    // Writes the tail of the compressed data; false when that fails or the
    // stream was not writing. Later writes fail.
    bool endWriting();

    // A reading stream starts again from the source's own start; a writing
    // stream only counts from 0 again (the data written stays).
    void rewind() override;
    // 0 without a decompressor; -1 when the compressed data is damaged.
    int64 readRaw(void* buffer, int64 count) override;
    // 0 without a compressor; -1 when compressing or writing the source fails.
    int64 writeRaw(const void* buffer, int64 count) override;
    // Mode 0 before the position rewinds and answers 0 (not the target); mode
    // 0 ahead and mode 1 skip forward; mode 2 stays. Answers the position.
    int64 seek(int64 offset, int32 mode) override;
    int64 tell() override { return position; }
    using FStream::seek;
    using FStream::tell;

private:
    // Reads and drops count bytes; stops early at the end or on an error.
    void skip(int64 count);
    bool startDecompressor();

    FStream* source;
    FCompressionEngine* engine = nullptr;
    std::unique_ptr<ICompressor> compressor;
    std::unique_ptr<IDecompressor> decompressor;
    int64 expectedSize = -1;
    int64 position = 0;
};

// Decompresses all of source into destination in blocks of blockSize bytes
// (65536 below 1), telling the hook the bytes written over its scale. False
// when the engine cannot start, the data is damaged, a write is short or the
// hook cancels.
bool decompressStream(FStream* source, FStream* destination, FCompressionEngine* engine, UProgressHook* hook,
                      int32 blockSize);
// Compresses source, from its position to its end, into destination. False
// when the engine cannot start, a read or write fails or the hook cancels.
bool compressStream(FStream* source, FStream* destination, FCompressionEngine* engine, float level,
                    UProgressHook* hook);
// Compressed size over plain size, measured on the first 8192 bytes of source
// (which is left after them); 1.0 when nothing could be measured.
float estimateCompressionRatio(FStream* source, FCompressionEngine* engine, float level);

// Hands out a compression stream of known size loaded into memory, or the
// stream itself. It borrows the stream.
class FDecompressedView {
public:
    // Loads at most this many bytes; larger streams are read as streams.
    static constexpr int64 kMaxLoadedSize = 64 * 1024 * 1024;

    explicit FDecompressedView(FStream* stream);
    FDecompressedView(const FDecompressedView&) = delete;
    FDecompressedView& operator=(const FDecompressedView&) = delete;
    ~FDecompressedView();

    // The memory stream when one was made, else the stream given.
    FStream* getStream() const;

private:
    bool load(FCompressionStream& compressed);

    FStream* stream;
    FMemoryStream* memory = nullptr;
};
