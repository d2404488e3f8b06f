// The zlib compression engine, registered as the component "Zlib Compressor"
// of the category "Compression Engine". It writes and reads plain zlib streams
// (a two-byte header, deflate data, an Adler-32 checksum) with nothing of our
// own around them. Both directions move data through buffers of 65536 bytes,
// so the streams on either side see large transfers whatever the callers' sizes.
#pragma once

#include "storage/fcompressionengine.h"

#include <vector>
#include <zlib.h>

class PZlibEngine : public FCompressionEngine {
public:
    static constexpr Orvanta::FUID kEngineId{0x443752F1, 0x5680439C, 0xAC5CB48A, 0x13A8D6DE};
    static constexpr const char* kComponentName = "Zlib Compressor";

    PZlibEngine* clone() const override { return new PZlibEngine(*this); }

    ICompressor* createCompressor() override;
    IDecompressor* createDecompressor() override;
    void getEngineId(Orvanta::FUID& id) const override { id = kEngineId; }

    // [start-up] Registers the engine with the component registry once per process.
    static bool registerEngine();
};

// Compresses into a destination stream it borrows. The zlib level is the
// level times 9, truncated: 0.5 gives 4.
class PZLibComp : public ICompressor {
public:
    static constexpr int32 kBufferSize = 65536;

    PZLibComp();
    PZLibComp(const PZLibComp&) = delete;
    PZLibComp& operator=(const PZLibComp&) = delete;
    // Releases zlib's state when finish was never called.
    ~PZLibComp() override;

    bool init(FStream* destination, float level) override;
    bool write(const void* data, int32 size) override;
    bool finish() override;

private:
    bool writeOutput(uInt count);

    z_stream zlib{};
    std::vector<Bytef> outputBuffer;
    FStream* destination = nullptr;
    bool active = false;
};

// Decompresses from a source stream it borrows, reading ahead in blocks: once
// the compressed data has been read to its end, the source may stand up to one
// block beyond it.
class PZLibDecomp : public IDecompressor {
public:
    static constexpr int32 kBufferSize = 65536;

    PZLibDecomp();
    PZLibDecomp(const PZLibDecomp&) = delete;
    PZLibDecomp& operator=(const PZLibDecomp&) = delete;
    ~PZLibDecomp() override;

    bool init(FStream* source) override;
    int32 read(void* buffer, int32 size) override;
    bool end() override;

private:
    enum class State { kIdle, kReading, kEnded, kFailed };

    // Next block from the source; false at its end or on a failed read.
    bool refill();

    z_stream zlib{};
    std::vector<Bytef> inputBuffer;
    FStream* source = nullptr;
    State state = State::kIdle;
};
