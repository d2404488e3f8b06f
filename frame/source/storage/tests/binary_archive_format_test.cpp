// The record format of the binary object archive, byte for byte: class
// chains with their versions, class references by position, back references,
// null objects, and positions counted from where the archive began.
#include "archivetestclasses.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Orvanta::FStreamer;

namespace {

std::vector<uint8_t> contents(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const uint8_t*>(stream.getData());
    return std::vector<uint8_t>(data, data + stream.getSize());
}

// C, C again, P, null: the first C declares P and CmObject, nearest first.
ArchiveBytes childChildParentNull() {
    ArchiveBytes bytes;
    bytes.i32(-2).name("ArchP").i16(3);           // 0
    bytes.i32(-2).name("CmObject").i16(0);        // 16
    bytes.i32(-1).name("ArchC").i16(5);           // 35
    bytes.i32(6).i32(7).i16(9);                   // 51: size, a, b
    bytes.u32(0x80000000u + 35).i32(6).i32(8).i16(10);
    bytes.u32(0x80000000u + 0).i32(4).i32(11);    // ArchP refers to its declaration
    bytes.i32(0);
    return bytes;
}

TEST(BinaryArchiveFormat, ClassChainReferencesAndNull) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    ArchC first(7, 9), second(8, 10);
    ArchP parent(11);
    {
        FNewArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeObject(&first));
        EXPECT_TRUE(archive.writeObject(&second));
        EXPECT_TRUE(archive.writeObject(&parent));
        EXPECT_TRUE(archive.writeObject(nullptr));
        EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    }
    EXPECT_EQ(contents(stream), childChildParentNull().data);
}

TEST(BinaryArchiveFormat, ReadsEachObjectWithItsClassVersions) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    const ArchiveBytes bytes = childChildParentNull();
    stream.writeRaw(bytes.data.data(), bytes.size());
    stream.rewind();

    FNewArchive archive(&stream, false);
    std::unique_ptr<ArchC, void (*)(ArchC*)> first(static_cast<ArchC*>(archive.readObject(ArchC::kClassName)),
                                                   [](ArchC* object) { object->release(); });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->a, 7);
    EXPECT_EQ(first->b, 9);
    EXPECT_EQ(first->seenVersion, 5);
    EXPECT_EQ(first->seenParentVersion, 3);

    CmObject* second = archive.readObject(ArchP::kClassName);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isExactType(ArchC::kClassName));
    EXPECT_EQ(static_cast<ArchC*>(second)->b, 10);
    second->release();

    CmObject* parent = archive.readObject(nullptr);
    ASSERT_TRUE(parent);
    EXPECT_TRUE(parent->isExactType(ArchP::kClassName));
    EXPECT_EQ(static_cast<ArchP*>(parent)->a, 11);
    EXPECT_EQ(static_cast<ArchP*>(parent)->seenVersion, 3);
    parent->release();

    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    EXPECT_EQ(archive.getVersion(), 0);
    EXPECT_EQ(archive.getClassVersion(CmObject::kClassName), 0);
    EXPECT_EQ(archive.getClassVersion("NotInThisArchive"), 0);
    EXPECT_EQ(stream.tell(), bytes.size());
}

TEST(BinaryArchiveFormat, PositionsCountFromWhereTheArchiveBegan) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    stream.writeInt16(0x7777);
    ArchP shared(1);
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(&shared);
        archive.writeObject(&shared);
        ArchP other(2);
        archive.writeObject(&other);
    }
    ArchiveBytes expected;
    expected.i16(0x7777);
    expected.i32(-2).name("CmObject").i16(0);   // 0
    expected.i32(-1).name("ArchP").i16(3);      // 19
    expected.i32(4).i32(1);                     // size field at 35
    expected.i32(35);
    expected.u32(0x80000000u + 19).i32(4).i32(2);
    EXPECT_EQ(contents(stream), expected.data);

    stream.seek(2, FStreamer::kSeekSet);
    FNewArchive archive(&stream, false);
    CmObject* first = archive.readObject(nullptr);
    CmObject* again = archive.readObject(nullptr);
    CmObject* other = archive.readObject(nullptr);
    ASSERT_TRUE(first && other);
    EXPECT_EQ(first, again);
    EXPECT_EQ(static_cast<ArchP*>(other)->a, 2);
    for (CmObject* object : {first, again, other}) object->release();
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
}

TEST(BinaryArchiveFormat, ADeclaredClassReadsBackWithItsVersion) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    {
        FNewArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeClass(ArchC::staticClassRecord()));
        EXPECT_TRUE(archive.writeClass(ArchC::staticClassRecord()));
    }
    ArchiveBytes expected;
    expected.i32(-2).name("ArchP").i16(3).i32(-2).name("CmObject").i16(0).i32(-1).name("ArchC").i16(5).i32(0);
    expected.u32(0x80000000u + 35).i32(0);
    EXPECT_EQ(contents(stream), expected.data);

    stream.rewind();
    FNewArchive archive(&stream, false);
    EXPECT_EQ(archive.readClass(), ArchC::staticClassRecord());
    EXPECT_EQ(archive.getVersion(), 5);
    EXPECT_EQ(archive.readClass(), ArchC::staticClassRecord());
    EXPECT_EQ(archive.getClassVersion(ArchP::kClassName), 3);
    EXPECT_EQ(stream.tell(), stream.getSize());
}

TEST(BinaryArchiveFormat, BigEndianStreamsStoreEveryFieldBigEndian) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kBigEndian;
    {
        FNewArchive archive(&stream, true);
        CmObject plain;
        archive.writeObject(&plain);
    }
    const std::vector<uint8_t> expected{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 9, 'C', 'm', 'O', 'b', 'j', 'e', 'c',
                                        't',  0,    0,    0,    0, 0, 0, 0};
    EXPECT_EQ(contents(stream), expected);
}

TEST(BinaryArchiveFormat, NothingIsWrittenAfterAFailure) {
    FMemoryStream stream;
    FNewArchive archive(&stream, true);
    ArchUnwritable failing;
    EXPECT_FALSE(archive.writeObject(&failing));
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
    const int64 size = stream.getSize();
    ArchP fine(1);
    EXPECT_FALSE(archive.writeObject(&fine));
    EXPECT_FALSE(archive.writeObject(nullptr));
    EXPECT_EQ(stream.getSize(), size);
}

TEST(BinaryArchiveFormat, ReadingAndWritingArchivesRefuseTheOtherDirection) {
    FMemoryStream stream;
    ArchP object(1);
    FNewArchive reading(&stream, false);
    EXPECT_FALSE(reading.writeObject(&object));
    EXPECT_FALSE(reading.writeClass(ArchP::staticClassRecord()));
    FNewArchive writing(&stream, true);
    EXPECT_EQ(writing.readObject(nullptr), nullptr);
    EXPECT_EQ(writing.readClass(), nullptr);
    EXPECT_EQ(writing.getClassVersion(ArchP::kClassName), 0);
    EXPECT_EQ(stream.getSize(), 0);
}

}  // namespace
