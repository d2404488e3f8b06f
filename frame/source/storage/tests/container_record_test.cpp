// The binary record of a container in an object archive: mode, count and
// objects; reading adds to what the container holds, and a record whose
// objects cannot all be read keeps those that could. A stored mode or grow
// delta is not trusted: reading never leaks what it makes, nor allocates
// beyond the data.
#include "base/cmarray.h"
#include "base/cmowned.h"
#include "base/cmdictionary.h"
#include "base/cmdlinkedlist.h"
#include "base/cmlinkedlist.h"
#include "base/fattributes.h"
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

// A mode record, a count of one and one StoredValue of 7.
void writeOneValueRecord(FMemoryStream& stream, int16 mode) {
    stream.writeInt16(mode);
    stream.writeInt32(1);
    FNewArchive archive(&stream, true);
    StoredValue value(7);
    archive.writeObject(&value);
}

TYPED_TEST(ContainerRecord, AModeOtherThan0To2IsRefusedBeforeAnyObjectIsRead) {
    for (const int16 mode : {int16(-1), int16(3), int16(0x7FFF)}) {
        SCOPED_TRACE(mode);
        FMemoryStream stream;
        writeOneValueRecord(stream, mode);
        stream.rewind();
        TypeParam read;
        read.setOwnership(CmContainer::kOwned);
        FNewArchive archive(&stream, false);
        EXPECT_FALSE(read.read(&archive));
        EXPECT_TRUE(read.isEmpty());
        EXPECT_EQ(read.getOwnership(), CmContainer::kOwned);
    }
}

TYPED_TEST(ContainerRecord, ObjectsReadUnderMode0AreRetainedAndGoWithTheContainer) {
    FMemoryStream stream;
    writeOneValueRecord(stream, CmContainer::kPointed);
    stream.rewind();
    StoredValue before(1);
    {
        TypeParam read;
        read.add(&before);
        {
            FNewArchive archive(&stream, false);
            ASSERT_TRUE(read.read(&archive));
        }
        EXPECT_EQ(valuesOf(read), (std::vector<int32>{1, 7}));
        EXPECT_EQ(read.getOwnership(), CmContainer::kRetained);
        EXPECT_EQ(read.at(1)->getRefCount(), 1);
        // What it held unretained before is retained like the rest.
        EXPECT_EQ(before.getRefCount(), 2);
    }
    EXPECT_EQ(before.getRefCount(), 1);
}

TYPED_TEST(ContainerRecord, AnEmptyRecordKeepsMode0) {
    FMemoryStream stream;
    stream.writeInt16(CmContainer::kPointed);
    stream.writeInt32(0);
    stream.rewind();
    TypeParam read;
    FNewArchive archive(&stream, false);
    EXPECT_TRUE(read.read(&archive));
    EXPECT_EQ(read.getOwnership(), CmContainer::kPointed);
}

TYPED_TEST(ContainerRecord, TheAttributeFormFollowsTheSameRules) {
    struct Case {
        int64 mode;
        bool restored;
        uint16 modeAfter;
        int32 size;
    };
    for (const Case& c : {Case{3, false, CmContainer::kOwned, 0}, Case{-1, false, CmContainer::kOwned, 0},
                          Case{0, true, CmContainer::kRetained, 1}, Case{1, true, CmContainer::kOwned, 1}}) {
        SCOPED_TRACE(c.mode);
        FAttributes attributes;
        attributes.setInt(CmContainer::kOwnershipKey, c.mode);
        auto* value = new StoredValue(4);
        attributes.queueObject(CmContainer::kElementsKey, value, true);
        TypeParam read;
        read.setOwnership(CmContainer::kOwned);
        EXPECT_EQ(read.restoreAttributes(&attributes), c.restored);
        EXPECT_EQ(read.getOwnership(), c.modeAfter);
        EXPECT_EQ(read.size(), c.size);
    }
}

// Read associations own their key and value and let them go once, whatever
// dictionaries or other containers held them.
TEST(AssociationRecord, KeysAndValuesGoOnceWhereverTheAssociationsLand) {
    for (const bool inDictionary : {true, false}) {
        SCOPED_TRACE(inDictionary);
        FMemoryStream stream;
        {
            CmDictionary dictionary;
            dictionary.setOwnership(CmContainer::kOwned);
            dictionary.add(new StoredValue(1), new StoredValue(10));
            dictionary.add(new StoredValue(2), new StoredValue(20));
            FNewArchive archive(&stream, true);
            ASSERT_TRUE(dictionary.write(&archive));
        }
        stream.rewind();
        CmOwned<CmContainer> read(inDictionary ? static_cast<CmContainer*>(new CmDictionary) : new CmLinkedList);
        FNewArchive archive(&stream, false);
        ASSERT_TRUE(read->read(&archive));
        ASSERT_EQ(read->size(), 2);
        EXPECT_EQ(static_cast<StoredValue*>(static_cast<CmAssociation*>(read->at(0))->getValue())->value, 10);
    }
}

TEST(ArrayRecord, AGrowDeltaBeyondTheDataIsBoundedByIt) {
    FMemoryStream stream;
    stream.writeInt32(0x7FFFFFFF);
    writeOneValueRecord(stream, CmContainer::kOwned);
    const int64 recordSize = stream.getSize();
    stream.rewind();
    CmArray read;
    FNewArchive archive(&stream, false);
    ASSERT_TRUE(read.read(&archive));
    EXPECT_EQ(valuesOf(read), std::vector<int32>{7});
    EXPECT_LE(read.getGrowDelta(), recordSize);
    EXPECT_LE(read.count(), recordSize);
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

    stream.rewind();
    stream.writeInt16(3);
    stream.rewind();
    EXPECT_FALSE(read.readOwnership(&stream));
    EXPECT_EQ(read.getOwnership(), CmContainer::kRetained);
}

}  // namespace
