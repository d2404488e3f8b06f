// The streamer over a stream interface: typed values go through the
// interface's read, write, seek and tell, whatever result codes it answers.
#include "storage/fstreamer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

using Orvanta::FStreamer;
using Orvanta::IBStream;
using Orvanta::IBStreamer;

namespace {

// A stream interface over a string. With silent set it fills in none of its
// out-arguments and answers failure codes.
class StringStream : public IBStream {
public:
    tresult queryInterface(const Orvanta::TUID, void** obj) override {
        *obj = nullptr;
        return kNoInterface;
    }
    int32 addRef() override { return 1; }
    int32 release() override { return 1; }

    tresult read(void* buffer, int32 numBytes, int32* numBytesRead) override {
        lastCount = numBytes;
        if (silent) return kResultFalse;
        const int32 count = std::min<int32>(numBytes, int32(bytes.size() - position));
        std::memcpy(buffer, bytes.data() + position, size_t(count));
        position += size_t(count);
        if (numBytesRead) *numBytesRead = count;
        return kResultOk;
    }
    tresult write(const void* buffer, int32 numBytes, int32* numBytesWritten) override {
        lastCount = numBytes;
        if (silent) return kResultFalse;
        bytes.replace(position, size_t(numBytes), static_cast<const char*>(buffer), size_t(numBytes));
        position += size_t(numBytes);
        if (numBytesWritten) *numBytesWritten = numBytes;
        return kResultOk;
    }
    tresult seek(int64 pos, int32 mode, int64* result) override {
        if (silent) return kResultFalse;
        const int64 origin = mode == kSeekSet ? 0 : mode == kSeekCur ? int64(position) : int64(bytes.size());
        position = size_t(std::clamp<int64>(origin + pos, 0, int64(bytes.size())));
        if (result) *result = int64(position);
        return kResultOk;
    }
    tresult tell(int64* pos) override {
        if (silent) return kResultFalse;
        if (pos) *pos = int64(position);
        return kResultOk;
    }

    std::string bytes;
    size_t position = 0;
    int32 lastCount = 0;
    bool silent = false;
};

TEST(IBStreamer, TypedValuesGoThroughTheInterface) {
    StringStream stream;
    IBStreamer streamer(&stream);
    EXPECT_EQ(streamer.byteOrder, FStreamer::kHostByteOrder);
    streamer.byteOrder = FStreamer::kBigEndian;
    EXPECT_TRUE(streamer.writeInt32(0x01020304));
    EXPECT_TRUE(streamer.writeBool(true));
    EXPECT_EQ(stream.bytes, std::string("\x01\x02\x03\x04\x00\x01", 6));
    EXPECT_EQ(streamer.tell(), 6);

    EXPECT_EQ(streamer.seek(2, FStreamer::kSeekSet), 2);
    int16 value = 0;
    EXPECT_TRUE(streamer.readInt16(value));
    EXPECT_EQ(value, 0x0304);
    EXPECT_EQ(streamer.bytesLeft(), 2);
}

TEST(IBStreamer, AnInterfaceThatAnswersNothingReadsAsEmpty) {
    StringStream stream;
    stream.bytes = "abcd";
    stream.silent = true;
    IBStreamer streamer(&stream);
    int32 value = 7;
    EXPECT_FALSE(streamer.readInt32(value));
    EXPECT_EQ(value, 0);
    EXPECT_FALSE(streamer.writeInt32(1));
    EXPECT_EQ(streamer.seek(1, FStreamer::kSeekSet), -1);
    EXPECT_EQ(streamer.tell(), 0);
}

TEST(IBStreamer, SizesAreCutToTheInterfacesWidth) {
    StringStream stream;
    stream.silent = true;
    IBStreamer streamer(&stream);
    char byte = 0;
    streamer.readRaw(&byte, int64(1) << 32);
    EXPECT_EQ(stream.lastCount, INT32_MAX);
    streamer.writeRaw(&byte, -5);
    EXPECT_EQ(stream.lastCount, 0);
}

TEST(IBStreamer, WithoutAnInterfaceNothingMoves) {
    IBStreamer streamer(nullptr);
    int8 value = 3;
    EXPECT_FALSE(streamer.readInt8(value));
    EXPECT_FALSE(streamer.writeInt8(value));
    EXPECT_EQ(streamer.seek(0, FStreamer::kSeekEnd), -1);
}

}  // namespace
