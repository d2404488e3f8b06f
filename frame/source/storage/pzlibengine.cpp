// The zlib engine: registration, and deflate and inflate over 64 KiB buffers.
//
// Every zlib answer and every transfer to or from the other stream is
// checked: a full disk while compressing and damaged or cut-off data while
// decompressing are failures, never a short success.
#include "storage/pzlibengine.h"

#include "services/fcomponentregistry.h"
#include "services/fpreinitializer.h"
#include "storage/fstream.h"

#include <climits>

namespace {

constexpr int32 kManyInstances = INT32_MAX;

CmObject* createZlibEngine(CmObject*, FComponentDescription*) { return new PZlibEngine; }

bool registerZlibEngine() { return PZlibEngine::registerEngine(); }

FPreInitializer gZlibRegistration(&registerZlibEngine, "PZlibCompressor", 0);

int zlibLevel(float level) { return int(level * 9.0); }

}  // namespace

ICompressor* PZlibEngine::createCompressor() { return new PZLibComp; }

IDecompressor* PZlibEngine::createDecompressor() { return new PZLibDecomp; }

bool PZlibEngine::registerEngine() {
    static bool registered = false;
    if (!registered) {
        registered = true;
        FComponentRegistry::instance().registerComponent(kCategory, kComponentName, kManyInstances,
                                                         &createZlibEngine, &kEngineId);
    }
    return true;
}

// ---- compressor ------------------------------------------------------------------------

PZLibComp::PZLibComp() : outputBuffer(kBufferSize) {}

PZLibComp::~PZLibComp() {
    if (active)
        deflateEnd(&zlib);
}

bool PZLibComp::init(FStream* stream, float level) {
    if (active || !stream)
        return false;
    destination = stream;
    zlib.next_out = outputBuffer.data();
    zlib.avail_out = kBufferSize;
    active = deflateInit(&zlib, zlibLevel(level)) == Z_OK;
    return active;
}

bool PZLibComp::writeOutput(uInt count) {
    zlib.next_out = outputBuffer.data();
    zlib.avail_out = kBufferSize;
    return count == 0 || destination->writeRaw(outputBuffer.data(), count) == int64(count);
}

bool PZLibComp::write(const void* data, int32 size) {
    if (!active || size < 0 || (size > 0 && !data))
        return false;
    zlib.next_in = static_cast<Bytef*>(const_cast<void*>(data));
    zlib.avail_in = uInt(size);
    while (zlib.avail_in > 0) {
        if (deflate(&zlib, Z_NO_FLUSH) != Z_OK)
            return false;
        if (zlib.avail_out == 0 && !writeOutput(kBufferSize))
            return false;
    }
    return true;
}

bool PZLibComp::finish() {
    if (!active)
        return false;
    zlib.next_in = nullptr;
    zlib.avail_in = 0;
    bool done = false;
    for (;;) {
        const int answer = deflate(&zlib, Z_FINISH);
        if (answer == Z_OK) {
            if (!writeOutput(kBufferSize - zlib.avail_out))
                break;
        } else {
            done = answer == Z_STREAM_END && writeOutput(kBufferSize - zlib.avail_out);
            break;
        }
    }
    deflateEnd(&zlib);
    active = false;
    return done;
}

// ---- decompressor ----------------------------------------------------------------------

PZLibDecomp::PZLibDecomp() : inputBuffer(kBufferSize) {}

PZLibDecomp::~PZLibDecomp() {
    if (state != State::kIdle)
        inflateEnd(&zlib);
}

bool PZLibDecomp::refill() {
    const int64 got = source->readRaw(inputBuffer.data(), kBufferSize);
    if (got <= 0)
        return false;
    zlib.next_in = inputBuffer.data();
    zlib.avail_in = uInt(got);
    return true;
}

bool PZLibDecomp::init(FStream* stream) {
    if (state != State::kIdle || !stream)
        return false;
    source = stream;
    if (!refill())
        return false;
    if (inflateInit(&zlib) != Z_OK)
        return false;
    state = State::kReading;
    return true;
}

int32 PZLibDecomp::read(void* buffer, int32 size) {
    if (state == State::kFailed || state == State::kIdle)
        return -1;
    if (state == State::kEnded || size <= 0)
        return 0;
    zlib.next_out = static_cast<Bytef*>(buffer);
    zlib.avail_out = uInt(size);
    while (zlib.avail_out > 0) {
        const int answer = inflate(&zlib, Z_NO_FLUSH);
        if (answer == Z_STREAM_END) {
            state = State::kEnded;
            break;
        }
        if (answer != Z_OK && answer != Z_BUF_ERROR) {
            state = State::kFailed;
            return -1;
        }
        if (zlib.avail_in == 0 && !refill()) {
            // The source ended inside the stream: the data was cut off.
            state = State::kFailed;
            return -1;
        }
    }
    return size - int32(zlib.avail_out);
}

bool PZLibDecomp::end() {
    if (state == State::kIdle)
        return false;
    const bool ended = inflateEnd(&zlib) == Z_OK;
    state = State::kIdle;
    return ended;
}
