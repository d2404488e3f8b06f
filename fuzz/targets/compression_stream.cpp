// Compressed data read through the compression stream and its default
// engine: an options byte (whether the plain size is known: then the next
// two bytes give it), then the data, read in blocks, then again after a
// rewind and a seek.
#include "fuzzinput.h"
#include "fuzztarget.h"
#include "storage/fcompressionstream.h"
#include "storage/pzlibengine.h"

namespace {

constexpr uint8_t kSizeKnownOption = 0x01;
constexpr int64 kMaxBytesRead = 1 << 20;

void prepare() {
    static const bool registered = PZlibEngine::registerEngine();
    (void)registered;
}

void readAll(FCompressionStream& stream, int64 blockSize) {
    std::vector<char> block(static_cast<size_t>(blockSize));
    int64 total = 0;
    for (int64 got; total < kMaxBytesRead && (got = stream.readRaw(block.data(), blockSize)) > 0;) total += got;
}

}  // namespace

LUMORA_FUZZ_SEEDS(compression_stream) {
    prepare();
    fuzz::Seeds seeds;
    for (const std::string& plain : {std::string("plain text, compressed"), std::string(5000, 'z')}) {
        FMemoryStream compressed;
        {
            FCompressionStream stream(&compressed, static_cast<FCompressionEngine*>(nullptr));
            stream.beginWriting(0.5f);
            stream.writeRaw(plain.data(), int64(plain.size()));
            stream.endWriting();
        }
        seeds.push_back(std::string(1, char(0)) + fuzz::bytesOf(compressed));
        const uint16 known = uint16(plain.size());
        seeds.push_back(std::string{char(kSizeKnownOption), char(known & 0xFF), char(known >> 8)} +
                        fuzz::bytesOf(compressed));
    }
    return seeds;
}

LUMORA_FUZZ_TARGET(compression_stream) {
    prepare();
    if (size < 3) return 0;
    const bool sizeKnown = data[0] & kSizeKnownOption;
    const int64 expected = sizeKnown ? int64(data[1] | data[2] << 8) : -1;
    const size_t skip = sizeKnown ? 3 : 1;
    fuzz::InputStream input(data + skip, size - skip);
    FCompressionStream stream(&input.get(), static_cast<FCompressionEngine*>(nullptr));
    if (!stream.beginReading(expected)) return 0;
    readAll(stream, 1 + (data[0] >> 1));
    stream.rewind();
    stream.seek(7, FStream::kSeekCurrent);
    readAll(stream, 4096);
    return 0;
}
