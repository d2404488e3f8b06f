// The compression stream: whole-stream compression and decompression with
// progress, seeking by skipping and restarting, the ratio estimate, the
// in-memory view and the choice of engine.
#include "scriptedstream.h"
#include "services/fcomponentregistry.h"
#include "services/uprogresshook.h"
#include "storage/fcompressionstream.h"
#include "storage/fmemorystream.h"
#include "storage/pzlibengine.h"

#include <gtest/gtest.h>

#include <string>
#include <zlib.h>

namespace {

class ValueHook : public UProgressHook {
public:
    void setText(const char*) override {}
    void setMinimum(int32) override {}
    void setMaximum(int32) override {}
    void setValue(int32 value) override {
        current = value;
        if (cancelAt >= 0 && value >= cancelAt)
            cancelled = true;
    }
    int32 getValue() const override { return current; }
    bool isCancelled() const override { return cancelled; }

    int32 current = -1;
    int32 cancelAt = -1;
    bool cancelled = false;
};

std::string bytesOf(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

void fill(FMemoryStream& stream, const std::string& bytes) {
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
}

std::string sampleData(size_t size) {
    std::string data(size, '\0');
    for (size_t i = 0; i < size; ++i)
        data[i] = char((i * 31 + i / 97) % 251);
    return data;
}

class CompressionStreamTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { PZlibEngine::registerEngine(); }

    // The data compressed by compressStream with the default engine.
    static std::string packed(const std::string& data) {
        FMemoryStream in;
        FMemoryStream out;
        fill(in, data);
        EXPECT_TRUE(compressStream(&in, &out, nullptr, 0.5f, nullptr));
        return bytesOf(out);
    }
};

TEST_F(CompressionStreamTest, RoundTripReportsProgressOverTheScale) {
    const std::string data = sampleData(200000);
    const std::string compressed = packed(data);

    std::string viaZlib(data.size(), '\0');
    uLongf size = uLongf(viaZlib.size());
    ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(viaZlib.data()), &size,
                         reinterpret_cast<const Bytef*>(compressed.data()), uLong(compressed.size())),
              Z_OK);
    EXPECT_EQ(viaZlib, data);

    FMemoryStream in;
    FMemoryStream out;
    fill(in, compressed);
    ValueHook hook;
    hook.setScale(1024);
    ASSERT_TRUE(decompressStream(&in, &out, nullptr, &hook, 0));
    EXPECT_EQ(bytesOf(out), data);
    EXPECT_EQ(hook.current, 195);
}

TEST_F(CompressionStreamTest, EmptySourceMakesACompleteEmptyStream) {
    const std::string compressed = packed("");
    EXPECT_EQ(compressed, std::string("\x78\x5E\x03\x00\x00\x00\x00\x01", 8));
    FMemoryStream in;
    FMemoryStream out;
    fill(in, compressed);
    EXPECT_TRUE(decompressStream(&in, &out, nullptr, nullptr, 100));
    EXPECT_EQ(out.getSize(), 0);
}

TEST_F(CompressionStreamTest, DamagedDataFailsTheDecompression) {
    std::string compressed = packed(sampleData(100000));
    compressed.resize(compressed.size() - 20);
    FMemoryStream in;
    FMemoryStream out;
    fill(in, compressed);
    EXPECT_FALSE(decompressStream(&in, &out, nullptr, nullptr, 0));
}

TEST_F(CompressionStreamTest, FailuresAndCancellationAreReported) {
    const std::string data = sampleData(300000);
    FMemoryStream in;
    fill(in, data);
    ScriptedStream full;
    full.writeLimit = 100;
    EXPECT_FALSE(compressStream(&in, &full, nullptr, 0.5f, nullptr));

    in.rewind();
    FMemoryStream out;
    ValueHook hook;
    hook.cancelAt = 1;
    EXPECT_FALSE(compressStream(&in, &out, nullptr, 0.5f, &hook));

    ScriptedStream failing;
    failing.readsFail = true;
    EXPECT_FALSE(compressStream(&failing, &out, nullptr, 0.5f, nullptr));
}

TEST_F(CompressionStreamTest, SeeksSkipForwardAndRestartBackward) {
    const std::string data = sampleData(1000);
    FMemoryStream source;
    fill(source, packed(data));
    FCompressionStream stream(&source, static_cast<FCompressionEngine*>(nullptr));
    ASSERT_TRUE(stream.beginReading(-1));
    char bytes[100];
    ASSERT_EQ(stream.readRaw(bytes, 100), 100);

    struct Case {
        int64 offset;
        int32 mode;
        int64 expected;
    };
    const Case cases[] = {{50, FStream::kSeekSet, 0}, {150, FStream::kSeekSet, 150}, {10, FStream::kSeekCurrent, 160},
                          {0, FStream::kSeekEnd, 160}, {-5, FStream::kSeekCurrent, 160}};
    for (const Case& c : cases) {
        EXPECT_EQ(stream.seek(c.offset, c.mode), c.expected) << c.offset << " mode " << c.mode;
        EXPECT_EQ(stream.tell(), c.expected);
    }
    char byte = 0;
    ASSERT_EQ(stream.readRaw(&byte, 1), 1);
    EXPECT_EQ(byte, data[160]);
    EXPECT_EQ(stream.seek(5000, FStream::kSeekSet), 1000);
}

TEST_F(CompressionStreamTest, ReadingStopsAtTheExpectedSize) {
    FMemoryStream source;
    fill(source, packed(sampleData(5000)));
    FCompressionStream stream(&source, static_cast<FCompressionEngine*>(nullptr));
    ASSERT_TRUE(stream.beginReading(300));
    char bytes[1000];
    EXPECT_EQ(stream.readRaw(bytes, 1000), 300);
    EXPECT_EQ(stream.readRaw(bytes, 1000), 0);
}

TEST_F(CompressionStreamTest, RatioIsMeasuredOnTheFirstBlock) {
    FMemoryStream zeros;
    fill(zeros, std::string(20000, '\0'));
    const float ratio = estimateCompressionRatio(&zeros, nullptr, 0.5f);
    EXPECT_LT(ratio, 0.01f);
    EXPECT_GT(ratio, 0.0f);
    EXPECT_EQ(zeros.tell(), 8192);

    FMemoryStream empty;
    EXPECT_EQ(estimateCompressionRatio(&empty, nullptr, 0.5f), 1.0f);
}

TEST_F(CompressionStreamTest, ViewLoadsStreamsOfKnownSize) {
    const std::string data = sampleData(1000);
    FMemoryStream source;
    fill(source, packed(data));

    struct Case {
        int64 expectedSize;
        bool loaded;
        int64 size;
    };
    // A claimed size larger than the data costs only the data.
    const Case cases[] = {{1000, true, 1000}, {600, true, 600}, {-1, false, 0}, {1000000, true, 1000},
                          {FDecompressedView::kMaxLoadedSize + 1, false, 0}};
    for (const Case& c : cases) {
        source.rewind();
        FCompressionStream stream(&source, static_cast<FCompressionEngine*>(nullptr));
        ASSERT_TRUE(stream.beginReading(c.expectedSize));
        FDecompressedView view(&stream);
        if (!c.loaded) {
            EXPECT_EQ(view.getStream(), &stream) << c.expectedSize;
            continue;
        }
        auto* memory = dynamic_cast<FMemoryStream*>(view.getStream());
        ASSERT_NE(memory, nullptr) << c.expectedSize;
        EXPECT_EQ(memory->getSize(), c.size);
        EXPECT_EQ(bytesOf(*memory), data.substr(0, size_t(c.size)));
    }

    FMemoryStream plain;
    FDecompressedView view(&plain);
    EXPECT_EQ(view.getStream(), &plain);
}

TEST_F(CompressionStreamTest, EngineByIdentifierMustBeAnEngine) {
    FMemoryStream source;
    fill(source, packed("abc"));
    FCompressionStream byId(&source, PZlibEngine::kEngineId);
    EXPECT_TRUE(byId.hasEngine());

    static const Orvanta::FUID kOtherId{0x01020304, 0x05060708, 0x090A0B0C, 0x0D0E0F10};
    FComponentRegistry::instance().registerComponent(
        "Compression Test Other", "Not An Engine", 1, [](CmObject*, FComponentDescription*) { return new CmObject; },
        &kOtherId);
    FCompressionStream other(&source, kOtherId);
    EXPECT_FALSE(other.hasEngine());
    EXPECT_FALSE(other.beginReading(-1));
    char byte = 0;
    EXPECT_EQ(other.readRaw(&byte, 1), 0);

    FCompressionStream unknown(&source, Orvanta::FUID(1, 2, 3, 4));
    EXPECT_FALSE(unknown.beginWriting(0.5f));
}

}  // namespace
