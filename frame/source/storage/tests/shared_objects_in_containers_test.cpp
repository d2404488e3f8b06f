// One object held twice by a container, and by a container inside it, through
// every object archive: written once, read back as one object, nothing lost.
#include "base/cmlinkedlist.h"
#include "base/cmowned.h"
#include "base/cmstring.h"
#include "base/fattributes.h"
#include "storage/fbinarchive.h"
#include "storage/flumoraarchive.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"
#include "storage/fsimplearchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <ostream>

namespace {

// Writes one object into the stream, reads one back (with a new reference).
struct ArchiveRoad {
    const char* name;
    std::function<bool(FMemoryStream&, CmObject*)> write;
    std::function<CmObject*(FMemoryStream&)> read;
};

void PrintTo(const ArchiveRoad& road, std::ostream* out) { *out << road.name; }

template <class Archive>
ArchiveRoad objectArchiveRoad(const char* name) {
    return {name,
            [](FMemoryStream& stream, CmObject* object) {
                Archive archive(&stream, true);
                return archive.writeObject(object) && archive.getResult() == FArchive::kResultGood;
            },
            [](FMemoryStream& stream) {
                Archive archive(&stream, false);
                CmObject* object = archive.readObject(nullptr);
                EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
                return object;
            }};
}

ArchiveRoad attributeBlockRoad() {
    return {"BinaryAttributeBlock",
            [](FMemoryStream& stream, CmObject* object) {
                FAttributes attributes;
                attributes.setObject("top", cmRetained(object).release(), true);
                return FBinArchive(&stream, true).write(&attributes);
            },
            [](FMemoryStream& stream) -> CmObject* {
                FAttributes attributes;
                if (!FBinArchive(&stream, false).read(&attributes)) return nullptr;
                return attributes.getObject("top");
            }};
}

class SharedObjectsInContainers : public testing::TestWithParam<ArchiveRoad> {
protected:
    // The stream holds only what one write wrote.
    CmOwned<CmObject> roundTrip(CmObject* object) {
        FMemoryStream stream;
        EXPECT_TRUE(GetParam().write(stream, object));
        stream.rewind();
        return CmOwned<CmObject>(GetParam().read(stream));
    }
};

CmLinkedList* retainingList() {
    auto* list = new CmLinkedList;
    list->setOwnership(CmContainer::kRetained);
    return list;
}

CmLinkedList* listOf(CmObject* object) {
    return object && object->isTypeOf(CmLinkedList::kClassName) ? static_cast<CmLinkedList*>(object) : nullptr;
}

const char* textOf(CmObject* object) {
    return object && object->isTypeOf(CmString::kClassName) ? static_cast<CmString*>(object)->text() : nullptr;
}

TEST_P(SharedObjectsInContainers, AListHoldingOneStringTwiceReadsBackOneString) {
    CmOwned<CmString> shared(new CmString("shared"));
    CmLinkedList list;
    list.setOwnership(CmContainer::kRetained);
    list.add(shared.get());
    list.add(shared.get());

    CmOwned<CmObject> back = roundTrip(&list);
    CmLinkedList* read = listOf(back.get());
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->size(), 2);
    EXPECT_STREQ(textOf(read->at(0)), "shared");
    EXPECT_EQ(read->at(0), read->at(1));
}

TEST_P(SharedObjectsInContainers, ListsInsideListsShareOneStringAndKeepEverything) {
    CmOwned<CmString> shared(new CmString("shared"));
    CmOwned<CmString> alone(new CmString("alone"));
    CmOwned<CmLinkedList> innermost(retainingList());
    innermost->add(shared.get());
    CmOwned<CmLinkedList> inner(retainingList());
    inner->add(shared.get());
    inner->add(innermost.get());
    inner->add(alone.get());
    inner->add(shared.get());
    CmLinkedList outer;
    outer.setOwnership(CmContainer::kRetained);
    outer.add(shared.get());
    outer.add(inner.get());
    outer.add(inner.get());
    outer.add(shared.get());

    CmOwned<CmObject> back = roundTrip(&outer);
    CmLinkedList* readOuter = listOf(back.get());
    ASSERT_NE(readOuter, nullptr);
    ASSERT_EQ(readOuter->size(), 4);
    CmObject* readShared = readOuter->at(0);
    EXPECT_STREQ(textOf(readShared), "shared");
    EXPECT_EQ(readOuter->at(3), readShared);
    EXPECT_EQ(readOuter->at(1), readOuter->at(2));

    CmLinkedList* readInner = listOf(readOuter->at(1));
    ASSERT_NE(readInner, nullptr);
    ASSERT_EQ(readInner->size(), 4);
    EXPECT_EQ(readInner->at(0), readShared);
    EXPECT_STREQ(textOf(readInner->at(2)), "alone");
    EXPECT_EQ(readInner->at(3), readShared);
    CmLinkedList* readInnermost = listOf(readInner->at(1));
    ASSERT_NE(readInnermost, nullptr);
    ASSERT_EQ(readInnermost->size(), 1);
    EXPECT_EQ(readInnermost->at(0), readShared);
}

INSTANTIATE_TEST_SUITE_P(EveryArchive, SharedObjectsInContainers,
                         testing::Values(objectArchiveRoad<FNewArchive>("NewArchive"),
                                         objectArchiveRoad<FLumoraArchive>("EarlierArchive"),
                                         objectArchiveRoad<FSimpleArchive>("SimpleArchive"), attributeBlockRoad()),
                         [](const testing::TestParamInfo<ArchiveRoad>& info) { return info.param.name; });

// The earlier format's bytes: the whole archive has one header listing both
// classes, the string is written in full once and then by its ordinal.
TEST(SharedObjectsInEarlierArchive, TheSecondUseIsAnOrdinalAfterOneFullRecord) {
    FMemoryStream stream;
    stream.byteOrder = Orvanta::FStreamer::kBigEndian;
    CmOwned<CmString> shared(new CmString("ab"));
    CmLinkedList list;
    list.setOwnership(CmContainer::kRetained);
    list.add(shared.get());
    list.add(shared.get());
    {
        FLumoraArchive archive(&stream, true);
        ASSERT_TRUE(archive.writeObject(&list));
    }
    FMemoryStream expected;
    expected.byteOrder = Orvanta::FStreamer::kBigEndian;
    FMemoryStream stringData;
    stringData.byteOrder = Orvanta::FStreamer::kBigEndian;
    ASSERT_TRUE(shared->write(std::make_unique<FNewArchive>(&stringData, true).get()));
    const int32 stringSize = int32(stringData.getSize());
    const int32 listSize = 2 + 4 + (2 + 4 + stringSize) + (2 + 4);
    const int32 headerSize = 4 + 4 + 4 + (4 + 13 + 4 + 2) + (4 + 9 + 4 + 2);
    expected.writeInt32(FLumoraArchive::kMagic);
    expected.writeInt32(headerSize + 2 + 4 + listSize);
    expected.writeInt32(2);
    expected.writeCString(CmLinkedList::kClassName);
    expected.writeInt32(listSize);
    expected.writeInt16(int16(CmLinkedList::staticClassRecord()->getVersion()));
    expected.writeCString(CmString::kClassName);
    expected.writeInt32(stringSize);
    expected.writeInt16(int16(CmString::staticClassRecord()->getVersion()));
    expected.writeUInt16(0);
    expected.writeInt32(listSize);
    expected.writeInt16(CmContainer::kRetained);
    expected.writeInt32(2);
    expected.writeUInt16(1);
    expected.writeInt32(stringSize);
    expected.writeRaw(stringData.getData(), stringSize);
    expected.writeUInt16(FLumoraArchive::kReferenceTag);
    expected.writeInt32(1);
    ASSERT_EQ(stream.getSize(), expected.getSize());
    EXPECT_EQ(std::memcmp(stream.getData(), expected.getData(), size_t(expected.getSize())), 0);
}

}  // namespace
