// What the binary object archive skips: objects of classes this program does
// not know, data a reader leaves unread or reads beyond, and the data of an
// object whose read failed. Classes defined inside skipped data are found
// again when a later record refers to them.
#include "archivetestclasses.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

using Orvanta::FStreamer;

namespace {

class BinaryArchiveSkipping : public testing::Test {
protected:
    void load(const ArchiveBytes& bytes) {
        stream.byteOrder = FStreamer::kLittleEndian;
        stream.writeRaw(bytes.data.data(), bytes.size());
        stream.rewind();
    }

    FMemoryStream stream;
};

TEST_F(BinaryArchiveSkipping, UnknownClassesReadAsNullAndTheNextObjectReads) {
    ArchiveBytes bytes;
    bytes.i32(-2).name("CmObject").i16(0);                  // 0
    bytes.i32(-1).name("NoSuchClass").i16(1);               // 19
    bytes.i32(8).i32(-1).i32(-1);                           // 41: size, data
    bytes.i32(-1).name("ArchP").i16(3).i32(4).i32(42);      // 53
    bytes.u32(0x80000000u + 19).i32(4).i32(0);              // another NoSuchClass
    bytes.i32(41);                                          // the skipped object
    load(bytes);

    FNewArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    CmObject* known = archive.readObject(nullptr);
    ASSERT_TRUE(known);
    EXPECT_EQ(static_cast<ArchP*>(known)->a, 42);
    known->release();
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    EXPECT_EQ(archive.getClassVersion("NoSuchClass"), 0);

    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
}

TEST_F(BinaryArchiveSkipping, AClassDefinedInsideSkippedDataIsFoundAgain) {
    ArchiveBytes bytes;
    bytes.i32(-1).name("NoSuchClass").i16(0);               // 0
    bytes.i32(24);                                          // 22
    bytes.i32(-1).name("ArchP").i16(3).i32(4).i32(5);       // 26, inside the unknown object
    bytes.u32(0x80000000u + 26).i32(4).i32(77);             // 50
    load(bytes);

    FNewArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    auto* object = static_cast<ArchP*>(archive.readObject(nullptr));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->a, 77);
    EXPECT_EQ(object->seenVersion, 3);
    object->release();
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    EXPECT_EQ(stream.tell(), bytes.size());
}

TEST_F(BinaryArchiveSkipping, DataLeftUnreadOrReadBeyondIsSkipped) {
    ArchShortReader shortReader;
    ArchLongReader longReader;
    ArchP after1(1), after2(2);
    {
        FNewArchive archive(&stream, true);
        for (CmObject* object : std::initializer_list<CmObject*>{&shortReader, &after1, &longReader, &after2})
            archive.writeObject(object);
    }
    stream.rewind();
    FNewArchive archive(&stream, false);
    for (int32 expected : {1, 2}) {
        CmObject* reader = archive.readObject(nullptr);
        ASSERT_TRUE(reader);
        reader->release();
        auto* next = static_cast<ArchP*>(archive.readObject(ArchP::kClassName));
        ASSERT_TRUE(next);
        EXPECT_EQ(next->a, expected);
        next->release();
    }
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
}

TEST_F(BinaryArchiveSkipping, AFailedReadSkipsTheObjectsData) {
    ArchFailing failing;
    ArchP after(3);
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(&failing);
        archive.writeObject(&after);
    }
    stream.rewind();
    FNewArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultObjectSkipped);
    // The failure stays, but the stream stands at the next record.
    auto* next = static_cast<ArchP*>(archive.readObject(nullptr));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->a, 3);
    next->release();
    EXPECT_EQ(archive.getResult(), FArchive::kResultObjectSkipped);
}

TEST_F(BinaryArchiveSkipping, AnObjectOfTheWrongClassIsRefusedAndSkipped) {
    ArchP wrong(1), right(2);
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(&wrong);
        archive.writeObject(&right);
    }
    stream.rewind();
    FNewArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(ArchC::kClassName), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultWrongClass);
    CmObject* next = archive.readObject(ArchP::kClassName);
    ASSERT_TRUE(next);
    EXPECT_EQ(static_cast<ArchP*>(next)->a, 2);
    next->release();
}

}  // namespace
