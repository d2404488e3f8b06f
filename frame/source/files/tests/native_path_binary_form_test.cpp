// The binary form of native paths in archives, byte for byte, and the older
// forms read back.
#include "files/fnpath.h"
#include "storage/fmemorystream.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string int32Le(int32 value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) bytes.push_back(char(uint32(value) >> (8 * i)));
    return bytes;
}

std::string counted(const std::string& text) { return int32Le(int32(text.size() + 1)) + text + std::string(1, '\0'); }

const std::string kEmptyType = int32Le(0) + int32Le(0) + int32Le(0) + int32Le(0);

std::string contents(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

struct ReadResult {
    bool ok;
    FNPath path;
};

ReadResult readPath(const std::string& bytes) {
    FMemoryStream stream;
    stream.byteOrder = FMemoryStream::kLittleEndian;
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
    StreamOnlyArchive archive(&stream, false);
    ReadResult result{false, FNPath("/stale/stale", FPath::kFile)};
    result.ok = result.path.read(&archive);
    return result;
}

TEST(NativePathBinaryForm, WritesVersionTwoFieldByField) {
    FNPath path("/Music/a.wav", FPath::kFile);
    path.setFileType(FFileType("Wave File", "WAVE", "wav", "wav", nullptr, nullptr));
    FMemoryStream stream;
    stream.byteOrder = FMemoryStream::kLittleEndian;
    StreamOnlyArchive archive(&stream, true);
    ASSERT_TRUE(path.write(&archive));
    const std::string expected = counted("a.wav") + std::string("\x45\x56\x41\x57", 4) + counted("wav") +
                                 counted("wav") + counted("Wave File") + int32Le(2) + std::string("\0\0", 2) +
                                 counted("/Music/");
    EXPECT_EQ(contents(stream), expected);
}

TEST(NativePathBinaryForm, ReadsBackWhatItWrote) {
    FNPath path("/Music/Mixes", FPath::kFolder);
    FMemoryStream stream;
    StreamOnlyArchive writer(&stream, true);
    ASSERT_TRUE(path.write(&writer));
    stream.rewind();
    StreamOnlyArchive reader(&stream, false);
    FNPath back;
    ASSERT_TRUE(back.read(&reader));
    EXPECT_TRUE(back.isEqual(&path));
    EXPECT_TRUE(back.isFolder());
}

TEST(NativePathBinaryForm, VersionOneTurnsBackslashesIntoSeparators) {
    const ReadResult read = readPath(counted("a.wav") + kEmptyType + int32Le(1) + std::string("\0\0", 2) +
                                     counted("C:\\Audio\\"));
    ASSERT_TRUE(read.ok);
    EXPECT_STREQ(read.path.getFolderString().text(), "C:/Audio/");
    EXPECT_STREQ(read.path.getName().text(), "a.wav");
}

TEST(NativePathBinaryForm, MissingSeparatorIsAdded) {
    const ReadResult read =
        readPath(counted("a.wav") + kEmptyType + int32Le(2) + std::string("\0\0", 2) + counted("/Audio"));
    ASSERT_TRUE(read.ok);
    EXPECT_STREQ(read.path.getFolderString().text(), "/Audio/");
}

TEST(NativePathBinaryForm, VersionZeroKeepsTheNameAndStaysInStep) {
    const std::string volume = std::string(8, '\x01') + std::string(1, '\x05') + "Audio" + std::string(26, '\0');
    FMemoryStream stream;
    stream.byteOrder = FMemoryStream::kLittleEndian;
    const std::string bytes =
        counted("a.wav") + kEmptyType + int32Le(0) + std::string("\0\0", 2) + volume + int32Le(0x1234);
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
    StreamOnlyArchive archive(&stream, false);
    FNPath path("/stale/stale", FPath::kFile);
    ASSERT_TRUE(path.read(&archive));
    EXPECT_TRUE(path.getFolderString().isEmpty());
    EXPECT_STREQ(path.getName().text(), "a.wav");
    int32 next = 0;
    ASSERT_TRUE(stream.readInt32(next));
    EXPECT_EQ(next, 0x1234);
}

TEST(NativePathBinaryForm, UnknownVersionKeepsOnlyTheName) {
    const ReadResult read = readPath(counted("a.wav") + kEmptyType + int32Le(7) + std::string("\0\0", 2));
    ASSERT_TRUE(read.ok);
    EXPECT_TRUE(read.path.getFolderString().isEmpty());
    EXPECT_STREQ(read.path.getName().text(), "a.wav");
}

TEST(NativePathBinaryForm, CutRecordsFail) {
    const std::string whole = counted("a.wav") + kEmptyType + int32Le(2) + std::string("\0\0", 2) + counted("/A/");
    for (size_t cut : {size_t(0), size_t(3), size_t(12), size_t(28), size_t(30), whole.size() - 1}) {
        const ReadResult read = readPath(whole.substr(0, cut));
        EXPECT_FALSE(read.ok) << "cut at " << cut;
        EXPECT_TRUE(read.path.getFolderString().isEmpty()) << "cut at " << cut;
    }
}

TEST(NativePathBinaryForm, PlainPathsHaveNone) {
    FPath path("/a/b", FPath::kFile);
    FMemoryStream stream;
    StreamOnlyArchive archive(&stream, true);
    EXPECT_FALSE(path.write(&archive));
    EXPECT_FALSE(path.read(&archive));
    EXPECT_EQ(stream.getSize(), 0);
}

}  // namespace
