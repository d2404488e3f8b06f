// An attribute list stored as an object of the binary object archive: its
// data is the binary attribute block, nested lists and objects come back, and
// old blocks that hold objects of the enclosing archive read on past objects
// the archive skips.
#include "base/cmowned.h"
#include "base/fattributes.h"
#include "base/fxmlobject.h"
#include "storage/fbinarchive.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"
#include "storage/tests/archivetestclasses.h"
#include "storage/tests/archivetestobjects.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8>;
using Orvanta::FStreamer;

Bytes bytesOf(const FMemoryStream& stream) { return Bytes(stream.getData(), stream.getData() + stream.getSize()); }

void loadLittleEndian(FMemoryStream& stream, const Bytes& bytes) {
    stream.byteOrder = FStreamer::kLittleEndian;
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
}

TEST(AttributesInObjectArchive, NestedListAndObjectRoundTrip) {
    FAttributes list;
    list.setInt("n", 7);
    auto* nested = new FAttributes;
    nested->setString("inner", "v");
    list.setObject("nested", nested, true);
    list.setObject("shape", new ArchiveTestShape(3), true);

    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    {
        FNewArchive writer(&stream, true);
        ASSERT_TRUE(writer.writeObject(&list, false));
    }
    FMemoryStream block;
    block.byteOrder = FStreamer::kLittleEndian;
    ASSERT_TRUE(FBinArchive(&block, true).write(&list));
    ArchiveBytes header;
    header.i32(FNewArchive::kClassDeclaration).name("CmObject").i16(0);
    header.i32(FNewArchive::kClassDefinition).name("FAttributes").i16(0).i32(int32(block.getSize()));
    Bytes expected = header.data;
    const Bytes blockBytes = bytesOf(block);
    expected.insert(expected.end(), blockBytes.begin(), blockBytes.end());
    EXPECT_EQ(bytesOf(stream), expected) << "the record's data is the attribute block";

    stream.rewind();
    FNewArchive reader(&stream, false);
    CmOwned<CmObject> read(reader.readObject(FAttributes::kClassName, false));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(reader.getResult(), FArchive::kResultGood);
    auto* back = static_cast<FAttributes*>(read.get());
    EXPECT_EQ(back->intValue("n"), 7);
    ASSERT_NE(back->getAttributes("nested"), nullptr);
    EXPECT_STREQ(back->getAttributes("nested")->getString("inner"), "v");
    CmOwned<CmObject> shape(back->getObject("shape", ArchiveTestShape::kClassName));
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(static_cast<ArchiveTestShape*>(shape.get())->size, 3);
}

TEST(AttributesInObjectArchive, NoArchiveOrNoStreamFails) {
    FAttributes list;
    list.setInt("n", 1);
    FNewArchive withoutStream(nullptr, false);
    EXPECT_FALSE(list.write(nullptr));
    EXPECT_FALSE(list.read(nullptr));
    EXPECT_FALSE(list.write(&withoutStream));
    EXPECT_FALSE(list.read(&withoutStream));
    EXPECT_EQ(list.intValue("n"), 1);
}

// A block written inside an object archive by hand, as old files hold it:
// code 1, a list of three records (a broken object, a null record, a good
// object), then code 8 with one more good object.
Bytes oldBlockWithArchivedObjects() {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    FNewArchive writer(&stream, true);
    ArchFailing failing;
    ArchP first(7);
    ArchP second(8);
    stream.writeInt32(2);
    stream.writeCString("list");
    stream.writeUInt16(FAttributeValue::kObject);
    stream.writeUInt16(FBinArchive::kArchivedObjectList);
    stream.writeInt32(3);
    EXPECT_TRUE(writer.writeObject(&failing, false));
    EXPECT_TRUE(writer.writeObject(nullptr, false));
    EXPECT_TRUE(writer.writeObject(&first, false));
    stream.writeCString("one");
    stream.writeUInt16(FAttributeValue::kObject);
    stream.writeUInt16(FBinArchive::kArchivedObject);
    EXPECT_TRUE(writer.writeObject(&second, false));
    return bytesOf(stream);
}

TEST(AttributesInObjectArchive, SkippedObjectsOfTheArchiveClearItsResult) {
    FMemoryStream stream;
    loadLittleEndian(stream, oldBlockWithArchivedObjects());
    FNewArchive reader(&stream, false);
    FAttributes back;
    ASSERT_TRUE(back.read(&reader));
    EXPECT_EQ(reader.getResult(), FArchive::kResultGood);
    CmOwned<CmObject> first(back.unqueueObject("list", ArchP::kClassName));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(static_cast<ArchP*>(first.get())->a, 7);
    EXPECT_EQ(back.queueItemCount("list"), 1);
    CmOwned<CmObject> one(back.getObject("one", ArchP::kClassName));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(static_cast<ArchP*>(one.get())->a, 8);
}

}  // namespace
