// FCompressionStream and the whole-stream operations around it.
//
// Failures are never reported as success: damaged compressed data makes reads
// answer -1 and decompressStream false, and compressStream checks every write
// and the final tail of the compressed data. The plain size an archive claims
// is a bound, not a promise: reading stops there, and the in-memory view grows
// with the bytes that really arrive, up to a fixed limit.
#include "storage/fcompressionstream.h"

#include "services/uprogresshook.h"
#include "storage/fcompressionengine.h"
#include "storage/fmemorystream.h"
#include "storage/fstreamcounter.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int32 kCopyBlockSize = 65536;
constexpr int32 kEstimateBlockSize = 8192;
constexpr int32 kSkipBlockSize = 4096;

// Counts transferred bytes onto a hook; false once the hook cancels.
class HookCounter {
public:
    explicit HookCounter(UProgressHook* hook) : hook(hook) {}

    bool add(int64 bytes) {
        if (!hook)
            return true;
        total += bytes;
        hook->setValue(int32(total / std::max(hook->getScale(), 1)));
        return !hook->isCancelled();
    }

private:
    UProgressHook* hook;
    int64 total = 0;
};

}  // namespace

FCompressionStream::FCompressionStream(FStream* source, FCompressionEngine* engine)
    : source(source), engine(engine) {
    if (source)
        source->addRef();
    if (engine)
        engine->addRef();
    else
        this->engine = FCompressionEngine::createDefault();
}

FCompressionStream::FCompressionStream(FStream* source, const Orvanta::FUID& engineId)
    : source(source), engine(FCompressionEngine::createById(engineId)) {
    if (source)
        source->addRef();
}

FCompressionStream::~FCompressionStream() {
    endWriting();
    if (decompressor)
        decompressor->end();
    decompressor.reset();
    if (engine)
        engine->release();
    if (source)
        source->release();
}

bool FCompressionStream::startDecompressor() {
    decompressor.reset(engine->createDecompressor());
    if (decompressor && decompressor->init(source))
        return true;
    decompressor.reset();
    return false;
}

bool FCompressionStream::beginReading(int64 expected) {
    if (!engine || !source || compressor || decompressor)
        return false;
    expectedSize = expected;
    return startDecompressor();
}

bool FCompressionStream::beginWriting(float level) {
    if (!engine || !source || compressor || decompressor)
        return false;
    compressor.reset(engine->createCompressor());
    if (compressor && compressor->init(source, level))
        return true;
    compressor.reset();
    return false;
}

bool FCompressionStream::endWriting() {
    if (!compressor)
        return false;
    const bool finished = compressor->finish();
    compressor.reset();
    return finished;
}

void FCompressionStream::rewind() {
    if (position == 0)
        return;
    position = 0;
    if (!decompressor)
        return;
    if (decompressor->canSeek() && decompressor->seek(0, kSeekSet) == 0)
        return;
    decompressor->end();
    source->rewind();
    startDecompressor();
}

int64 FCompressionStream::readRaw(void* buffer, int64 count) {
    if (!decompressor || count <= 0)
        return 0;
    if (expectedSize >= 0)
        count = std::min(count, expectedSize - position);
    if (count <= 0)
        return 0;
    const int32 got = decompressor->read(buffer, int32(std::min<int64>(count, INT32_MAX)));
    if (got > 0)
        position += got;
    return got;
}

int64 FCompressionStream::writeRaw(const void* buffer, int64 count) {
    if (!compressor || count <= 0)
        return 0;
    int64 written = 0;
    while (written < count) {
        const int32 part = int32(std::min<int64>(count - written, INT32_MAX));
        if (!compressor->write(static_cast<const char*>(buffer) + written, part))
            return -1;
        written += part;
    }
    position += written;
    return written;
}

void FCompressionStream::skip(int64 count) {
    char scratch[kSkipBlockSize];
    while (count > 0) {
        const int64 got = readRaw(scratch, std::min<int64>(count, kSkipBlockSize));
        if (got <= 0)
            return;
        count -= got;
    }
}

int64 FCompressionStream::seek(int64 offset, int32 mode) {
    if (decompressor && decompressor->canSeek()) {
        const int64 reached = decompressor->seek(offset, mode);
        if (reached >= 0)
            position = reached;
        return reached;
    }
    if (mode == kSeekCurrent) {
        skip(offset);
    } else if (mode == kSeekSet) {
        if (offset < position)
            rewind();
        else
            skip(offset - position);
    }
    return position;
}

// ---- whole streams ---------------------------------------------------------------------

bool decompressStream(FStream* source, FStream* destination, FCompressionEngine* engine, UProgressHook* hook,
                      int32 blockSize) {
    if (!source || !destination)
        return false;
    FCompressionStream compressed(source, engine);
    if (!compressed.beginReading(-1))
        return false;
    std::vector<char> block(size_t(blockSize < 1 ? kCopyBlockSize : blockSize));
    HookCounter progress(hook);
    for (;;) {
        const int64 got = compressed.readRaw(block.data(), int64(block.size()));
        if (got < 0)
            return false;
        if (got > 0 && destination->writeRaw(block.data(), got) != got)
            return false;
        if (!progress.add(got))
            return false;
        if (got == 0)
            return true;
    }
}

bool compressStream(FStream* source, FStream* destination, FCompressionEngine* engine, float level,
                    UProgressHook* hook) {
    if (!source || !destination)
        return false;
    FCompressionStream compressed(destination, engine);
    if (!compressed.beginWriting(level))
        return false;
    std::vector<char> block(kCopyBlockSize);
    HookCounter progress(hook);
    for (;;) {
        const int64 got = source->readRaw(block.data(), kCopyBlockSize);
        if (got < 0)
            return false;
        if (got > 0 && compressed.writeRaw(block.data(), got) != got)
            return false;
        if (!progress.add(got))
            return false;
        if (got == 0)
            return compressed.endWriting();
    }
}

float estimateCompressionRatio(FStream* source, FCompressionEngine* engine, float level) {
    if (!source)
        return 1.0f;
    FStreamCounter* counter = new FStreamCounter;
    int64 total = 0;
    bool accepted = true;
    {
        FCompressionStream compressed(counter, engine);
        if (!compressed.beginWriting(level)) {
            counter->release();
            return 1.0f;
        }
        char block[kEstimateBlockSize];
        while (total < kEstimateBlockSize) {
            const int64 got = source->readRaw(block, kEstimateBlockSize);
            if (got <= 0)
                break;
            total += got;
            if (compressed.writeRaw(block, got) != got) {
                accepted = false;
                break;
            }
        }
        accepted = compressed.endWriting() && accepted;
    }
    const float ratio = accepted && total > 0 ? float(counter->getSize()) / float(total) : 1.0f;
    counter->release();
    return ratio;
}

// ---- the in-memory view ----------------------------------------------------------------

FDecompressedView::FDecompressedView(FStream* stream) : stream(stream) {
    auto* compressed = dynamic_cast<FCompressionStream*>(stream);
    if (!compressed)
        return;
    const int64 expected = compressed->getExpectedSize();
    if (expected <= 0 || expected > kMaxLoadedSize)
        return;
    memory = new FMemoryStream;
    if (!load(*compressed)) {
        memory->release();
        memory = nullptr;
    }
}

FDecompressedView::~FDecompressedView() {
    if (memory)
        memory->release();
}

bool FDecompressedView::load(FCompressionStream& compressed) {
    // Grows with the bytes that arrive, so a size that lies costs nothing.
    std::vector<char> block(kCopyBlockSize);
    for (;;) {
        const int64 got = compressed.readRaw(block.data(), kCopyBlockSize);
        if (got < 0)
            return false;
        if (got == 0)
            break;
        if (memory->writeRaw(block.data(), got) != got)
            return false;
    }
    memory->rewind();
    return true;
}

FStream* FDecompressedView::getStream() const { return memory ? static_cast<FStream*>(memory) : stream; }
