// The binary record of a container in an object archive: mode, count and
// objects; reading adds to what the container holds, and a record whose
// objects cannot all be read keeps those that could.
#include "base/cmdlinkedlist.h"
#include "base/cmlinkedlist.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <vector>

using Orvanta::FStreamer;

namespace {

using Bytes = std::vector<unsigned char>;

class StoredValue : public CmObject {
    CM_DECLARE_CLASS(StoredValue, CmObject)

public:
    StoredValue() = default;
    explicit StoredValue(int32 value) : value(value) {}

    bool write(FArchive* archive) const override { return archive->getStream()->writeInt32(value); }
    bool read(FArchive* archive) override { return archive->getStream()->readInt32(value); }

    int32 value = 0;
};

// Its own record cannot be written.
class Unwritable : public CmObject {
    CM_DECLARE_CLASS_NO_RECORD(Unwritable, CmObject)

public:
    bool write(FArchive*) const override { return false; }
};

}  // namespace

CM_DEFINE_CLASS(StoredValue)

namespace {

Bytes contents(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const unsigned char*>(stream.getData());
    return Bytes(data, data + stream.getSize());
}

std::vector<int32> valuesOf(const CmContainer& container) {
    std::vector<int32> values;
    for (int32 i = 0; i < container.size(); ++i) values.push_back(static_cast<StoredValue*>(container.at(i))->value);
    return values;
}

template <class List>
class ContainerRecord : public testing::Test {};

using ListKinds = testing::Types<CmLinkedList, CmDLinkedList>;
TYPED_TEST_SUITE(ContainerRecord, ListKinds);

TYPED_TEST(ContainerRecord, EmptyOwningContainerIsModeAndZeroCount) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kBigEndian;
    TypeParam written;
    written.setOwnership(CmContainer::kOwned);
    {
        FNewArchive archive(&stream, true);
        EXPECT_TRUE(written.write(&archive));
    }
    EXPECT_EQ(contents(stream), (Bytes{0, 1, 0, 0, 0, 0}));

    stream.rewind();
    TypeParam read;
    FNewArchive archive(&stream, false);
    EXPECT_TRUE(read.read(&archive));
    EXPECT_TRUE(read.isEmpty());
    EXPECT_EQ(read.getOwnership(), CmContainer::kOwned);
}

TYPED_TEST(ContainerRecord, ObjectsComeBackInOrderAndAddToWhatIsHeld) {
    FMemoryStream stream;
    TypeParam written;
    written.setOwnership(CmContainer::kOwned);
    auto* shared = new StoredValue(2);
    written.add(new StoredValue(1));
    written.add(shared);
    written.add(new StoredValue(3));
    written.setOwnership(CmContainer::kRetained);
    written.add(shared);
    {
        FNewArchive archive(&stream, true);
        ASSERT_TRUE(written.write(&archive));
    }

    stream.rewind();
    TypeParam read;
    read.setOwnership(CmContainer::kOwned);
    read.add(new StoredValue(0));
    FNewArchive archive(&stream, false);
    ASSERT_TRUE(read.read(&archive));
    EXPECT_EQ(valuesOf(read), (std::vector<int32>{0, 1, 2, 3, 2}));
    EXPECT_EQ(read.getOwnership(), CmContainer::kRetained);
    EXPECT_EQ(read.at(2), read.at(4));
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
}

TYPED_TEST(ContainerRecord, ReadKeepsTheObjectsBeforeOneThatFails) {
    FMemoryStream stream;
    stream.writeInt16(2);
    stream.writeInt32(3);
    stream.writeInt32(FNewArchive::kClassDeclaration);
    stream.writeCString("CmObject");
    stream.writeInt16(0);
    stream.writeInt32(FNewArchive::kClassDefinition);
    stream.writeCString("StoredValue");
    stream.writeInt16(0);
    stream.writeInt32(4);
    stream.writeInt32(5);
    // The next record is cut short after its class name.
    stream.writeInt32(FNewArchive::kClassDefinition);
    stream.writeCString("StoredValue");
    stream.rewind();

    TypeParam read;
    FNewArchive archive(&stream, false);
    EXPECT_FALSE(read.read(&archive));
    EXPECT_EQ(valuesOf(read), std::vector<int32>{5});
    EXPECT_EQ(read.getOwnership(), CmContainer::kRetained);
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
    EXPECT_EQ(read.at(0)->getRefCount(), 2);  // the list's and the archive's
}

TYPED_TEST(ContainerRecord, ACountBeyondTheDataFailsWithoutAllocating) {
    FMemoryStream stream;
    stream.writeInt16(1);
    stream.writeInt32(0x7FFFFFFF);
    stream.rewind();
    TypeParam read;
    FNewArchive archive(&stream, false);
    EXPECT_FALSE(read.read(&archive));
    EXPECT_TRUE(read.isEmpty());
}

TYPED_TEST(ContainerRecord, WriteStopsAtTheFirstObjectThatFails) {
    FMemoryStream stream;
    StoredValue before(1), after(2);
    Unwritable failing;
    TypeParam written;
    written.add(&before);
    written.add(&failing);
    written.add(&after);
    FNewArchive archive(&stream, true);
    EXPECT_FALSE(written.write(&archive));

    FMemoryStream expected;
    FNewArchive reference(&expected, true);
    expected.writeInt16(0);
    expected.writeInt32(3);
    reference.writeObject(&before);
    reference.writeObject(&failing);
    EXPECT_EQ(contents(stream), contents(expected));
}

TEST(ContainerOwnershipField, WrittenAloneAsInt16) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kBigEndian;
    CmLinkedList list;
    list.setOwnership(CmContainer::kRetained);
    EXPECT_TRUE(list.writeOwnership(&stream));
    EXPECT_EQ(contents(stream), (Bytes{0, 2}));
    stream.rewind();
    CmLinkedList read;
    EXPECT_TRUE(read.readOwnership(&stream));
    EXPECT_EQ(read.getOwnership(), CmContainer::kRetained);
}

}  // namespace
