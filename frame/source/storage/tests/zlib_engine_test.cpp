// The zlib engine: its exact output against zlib itself, reading plain zlib
// data, and failures (damaged or cut data, a destination that fills up)
// reported as failures.
#include "scriptedstream.h"
#include "services/fcomponentregistry.h"
#include "storage/fmemorystream.h"
#include "storage/pzlibengine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

std::string bytesOf(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

std::string compressWithEngine(const std::string& data, float level, int32 pieceSize = 0) {
    FMemoryStream out;
    PZLibComp compressor;
    EXPECT_TRUE(compressor.init(&out, level));
    if (pieceSize <= 0) {
        EXPECT_TRUE(compressor.write(data.data(), int32(data.size())));
    } else {
        for (size_t at = 0; at < data.size(); at += size_t(pieceSize)) {
            const int32 piece = int32(std::min<size_t>(size_t(pieceSize), data.size() - at));
            EXPECT_TRUE(compressor.write(data.data() + at, piece));
        }
    }
    EXPECT_TRUE(compressor.finish());
    return bytesOf(out);
}

std::string zlibCompress(const std::string& data, int level) {
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    EXPECT_EQ(compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                        uLong(data.size()), level),
              Z_OK);
    out.resize(size);
    return out;
}

std::string zlibUncompress(const std::string& data, size_t plainSize) {
    std::string out(plainSize + 1, '\0');
    uLongf size = uLongf(out.size());
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                         uLong(data.size())),
              Z_OK);
    out.resize(size);
    return out;
}

// Mixed text that compresses, a few hundred KiB so that several buffers fill.
std::string sampleData(size_t size) {
    std::string data;
    for (size_t i = 0; data.size() < size; ++i)
        data += "line " + std::to_string(i * 7919 % 10007) + " of the sample\n";
    data.resize(size);
    return data;
}

// Reads everything the decompressor gives; -1 ends with the failure.
int64 readAll(PZLibDecomp& decompressor, std::string& out) {
    std::vector<char> block(1000);
    for (;;) {
        const int32 got = decompressor.read(block.data(), int32(block.size()));
        if (got < 0)
            return -1;
        out.append(block.data(), size_t(got));
        if (got < int32(block.size()))
            return int64(out.size());
    }
}

TEST(ZlibEngineTest, EmptyInputGivesTheCompleteEmptyStream) {
    EXPECT_EQ(compressWithEngine("", 0.5f), std::string("\x78\x5E\x03\x00\x00\x00\x00\x01", 8));
}

TEST(ZlibEngineTest, LevelIsTheFractionOfNineTruncated) {
    const std::string data = sampleData(20000);
    struct Case {
        float level;
        int zlibLevel;
    };
    for (const Case c : {Case{0.0f, 0}, Case{0.5f, 4}, Case{0.99f, 8}, Case{1.0f, 9}})
        EXPECT_EQ(compressWithEngine(data, c.level), zlibCompress(data, c.zlibLevel)) << c.level;
    EXPECT_EQ(compressWithEngine(data, 0.0f).substr(0, 2), "\x78\x01");
    EXPECT_EQ(compressWithEngine(data, 0.99f).substr(0, 2), "\x78\xDA");
}

TEST(ZlibEngineTest, ManySmallWritesGiveTheSameBytesAsOne) {
    const std::string data = sampleData(300000);
    const std::string whole = compressWithEngine(data, 0.5f);
    EXPECT_EQ(compressWithEngine(data, 0.5f, 1000), whole);
    EXPECT_EQ(compressWithEngine(data, 0.5f, 7), whole);
    EXPECT_EQ(zlibUncompress(whole, data.size()), data);
}

TEST(ZlibEngineTest, ZeroBlockCompressesToThirtyOneBytes) {
    EXPECT_EQ(compressWithEngine(std::string(8192, '\0'), 0.5f).size(), 31u);
}

TEST(ZlibEngineTest, ReadsWhatZlibWroteAndIgnoresTrailingBytes) {
    const std::string data = sampleData(200000);
    FMemoryStream in;
    const std::string packed = zlibCompress(data, 6) + "trailing bytes";
    in.writeRaw(packed.data(), int64(packed.size()));
    in.rewind();

    PZLibDecomp decompressor;
    ASSERT_TRUE(decompressor.init(&in));
    std::string out;
    EXPECT_EQ(readAll(decompressor, out), int64(data.size()));
    EXPECT_EQ(out, data);
    EXPECT_EQ(decompressor.read(out.data(), 10), 0);
    EXPECT_TRUE(decompressor.end());
}

TEST(ZlibEngineTest, DamagedOrCutDataIsAnError) {
    const std::string packed = zlibCompress(sampleData(50000), 6);
    std::string damaged = packed;
    damaged[damaged.size() / 2] ^= 0x55;
    damaged[damaged.size() / 2 + 1] ^= 0x55;
    const std::string cut = packed.substr(0, packed.size() / 2);
    std::string badChecksum = packed;
    badChecksum.back() ^= 1;

    for (const std::string& input : {damaged, cut, badChecksum}) {
        ScriptedStream in(input);
        PZLibDecomp decompressor;
        ASSERT_TRUE(decompressor.init(&in));
        std::string out;
        EXPECT_EQ(readAll(decompressor, out), -1);
        EXPECT_EQ(decompressor.read(out.data(), 1), -1);
    }
}

TEST(ZlibEngineTest, EmptySourceCannotStart) {
    ScriptedStream in;
    PZLibDecomp decompressor;
    EXPECT_FALSE(decompressor.init(&in));
}

TEST(ZlibEngineTest, FullDestinationFailsTheWriteOrTheFinish) {
    const std::string data = sampleData(400000);
    const size_t packedSize = zlibCompress(data, 4).size();
    for (int64 limit : {int64(0), int64(10), int64(packedSize - 1)}) {
        ScriptedStream out;
        out.writeLimit = limit;
        PZLibComp compressor;
        ASSERT_TRUE(compressor.init(&out, 0.5f));
        const bool written = compressor.write(data.data(), int32(data.size()));
        EXPECT_FALSE(written && compressor.finish()) << limit;
    }
}

TEST(ZlibEngineTest, RegisteredOnceAsTheDefaultEngine) {
    ASSERT_TRUE(PZlibEngine::registerEngine());
    ASSERT_TRUE(PZlibEngine::registerEngine());
    FComponentRegistry& registry = FComponentRegistry::instance();
    FComponentDescription* description = registry.findComponent(FCompressionEngine::kCategory, "Zlib Compressor");
    ASSERT_NE(description, nullptr);
    EXPECT_EQ(description->getClassID(), PZlibEngine::kEngineId);

    std::unique_ptr<FCompressionEngine, void (*)(FCompressionEngine*)> engine(
        FCompressionEngine::createDefault(), [](FCompressionEngine* e) { e->release(); });
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(engine->isEngine(PZlibEngine::kEngineId));
    EXPECT_STREQ(engine->getClassName(), "FCompressionEngine");
    EXPECT_TRUE(engine->isTypeOf("FCompressionEngine"));
    EXPECT_EQ(engine->getEngineFlags(), FCompressionEngine::kGeneralPurpose);
}

}  // namespace
