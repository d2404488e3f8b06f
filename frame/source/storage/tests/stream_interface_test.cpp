// The stream interface handed to plug-ins: result codes 0 (success),
// 1 (failure) and 2 (invalid argument), and one object behind every part.
#include "scriptedstream.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Orvanta::IBStream& interfaceOf(FStream& stream) { return stream; }

TEST(StreamInterface, ReadsAndWritesWithCounts) {
    FMemoryStream stream;
    Orvanta::IBStream& face = interfaceOf(stream);
    char bytes[] = "abcdef";
    int32 written = -1;
    EXPECT_EQ(face.write(bytes, 6, &written), kResultOk);
    EXPECT_EQ(written, 6);
    EXPECT_EQ(face.write(bytes, 2, nullptr), kResultOk);

    int64 position = -1;
    EXPECT_EQ(face.seek(0, Orvanta::IBStream::kSeekSet, &position), kResultOk);
    EXPECT_EQ(position, 0);
    char buffer[10] = {};
    int32 read = -1;
    EXPECT_EQ(face.read(buffer, 10, &read), kResultOk);
    EXPECT_EQ(read, 8);
    EXPECT_EQ(std::string(buffer, 8), "abcdefab");
}

TEST(StreamInterface, NothingToReadIsAFailureThatLeavesTheCount) {
    FMemoryStream stream;
    char buffer[4];
    int32 read = -1;
    EXPECT_EQ(interfaceOf(stream).read(buffer, 4, &read), kResultFalse);
    EXPECT_EQ(read, -1);
}

TEST(StreamInterface, AShortWriteIsAFailureThatLeavesTheCount) {
    ScriptedStream stream;
    stream.writeLimit = 2;
    char bytes[] = "abc";
    int32 written = -1;
    EXPECT_EQ(interfaceOf(stream).write(bytes, 3, &written), kResultFalse);
    EXPECT_EQ(written, -1);
}

struct SeekCase {
    const char* what;
    int64 offset;
    int32 mode;
    tresult result;
    int64 position;
};

TEST(StreamInterface, SeeksFromTheStartForUnknownModes) {
    const SeekCase cases[] = {
        {"from the start", 4, 0, kResultOk, 4},
        {"from the current position", 2, 1, kResultOk, 12},
        {"from the end", -3, 2, kResultOk, 97},
        {"mode 7 counts from the start", 7, 7, kResultOk, 7},
        {"mode -1 counts from the start", 9, -1, kResultOk, 9},
    };
    for (const SeekCase& c : cases) {
        FMemoryStream stream;
        stream.writeRaw(std::string(100, 'x').data(), 100);
        stream.seek(10, FMemoryStream::kSeekSet);
        int64 position = -1;
        EXPECT_EQ(interfaceOf(stream).seek(c.offset, c.mode, &position), c.result) << c.what;
        EXPECT_EQ(position, c.position) << c.what;
        EXPECT_EQ(stream.tell(), c.position) << c.what;
    }
}

TEST(StreamInterface, AFailedSeekIsReported) {
    ScriptedStream stream;
    int64 position = 0;
    EXPECT_EQ(interfaceOf(stream).seek(3, 0, &position), kResultFalse);
    EXPECT_EQ(position, -1);
}

TEST(StreamInterface, TellNeedsSomewhereToPutThePosition) {
    FMemoryStream stream;
    stream.writeRaw("abc", 3);
    int64 position = -1;
    EXPECT_EQ(interfaceOf(stream).tell(&position), kResultOk);
    EXPECT_EQ(position, 3);
    EXPECT_EQ(interfaceOf(stream).tell(nullptr), Orvanta::IBStream::kInvalidArgument);
}

TEST(StreamInterface, OneObjectBehindEveryPart) {
    auto* stream = new FMemoryStream;
    void* part = nullptr;
    ASSERT_EQ(stream->queryInterface(Orvanta::IBStream::iid.toTUID(), &part), kResultOk);
    auto* face = static_cast<Orvanta::IBStream*>(part);
    EXPECT_EQ(stream->getRefCount(), 2);

    void* unknown = nullptr;
    ASSERT_EQ(face->queryInterface(Orvanta::FUnknown::iid.toTUID(), &unknown), kResultOk);
    EXPECT_EQ(stream->getRefCount(), 3);
    static_cast<Orvanta::FUnknown*>(unknown)->release();

    void* other = reinterpret_cast<void*>(1);
    const Orvanta::FUID unknownId(1, 2, 3, 4);
    EXPECT_EQ(face->queryInterface(unknownId.toTUID(), &other), kNoInterface);
    EXPECT_EQ(other, nullptr);

    EXPECT_EQ(face->release(), 1);
    EXPECT_EQ(stream->release(), 0);
}

}  // namespace
