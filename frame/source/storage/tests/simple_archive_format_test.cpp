// The compact object archive's numbering: a class takes a number at its
// definition, then a shared object takes the next; references and class
// references use those numbers. Round trips of shared objects; cycles are refused.
#include "archivetestclasses.h"
#include "storage/fmemorystream.h"
#include "storage/fsimplearchive.h"

#include <gtest/gtest.h>

#include <vector>

using Orvanta::FStreamer;

namespace {

std::vector<uint8_t> contents(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const uint8_t*>(stream.getData());
    return std::vector<uint8_t>(data, data + stream.getSize());
}

class SimpleArchiveFormat : public testing::Test {
protected:
    SimpleArchiveFormat() { stream.byteOrder = FStreamer::kLittleEndian; }
    void TearDown() override { EXPECT_EQ(ArchNode::alive, 0); }

    FMemoryStream stream;
};

TEST_F(SimpleArchiveFormat, ClassThenObjectNumbersAndReferences) {
    ArchP a(5), b(6);
    {
        FSimpleArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeObject(&a));
        EXPECT_TRUE(archive.writeObject(&a));
        EXPECT_TRUE(archive.writeObject(&b));
        EXPECT_TRUE(archive.writeObject(nullptr));
        EXPECT_EQ(archive.lookUpNumber(ArchP::staticClassRecord()), 1);
        EXPECT_EQ(archive.lookUpNumber(&a), 2);
        EXPECT_EQ(archive.lookUpNumber(&b), 3);
    }
    ArchiveBytes expected;
    expected.i32(-1).name("ArchP").i16(3).i32(5);
    expected.i32(2);
    expected.u32(0x80000001u).i32(6);
    expected.i32(0);
    EXPECT_EQ(contents(stream), expected.data);

    stream.rewind();
    FSimpleArchive archive(&stream, false);
    CmObject* first = archive.readObject(nullptr);
    CmObject* again = archive.readObject(nullptr);
    CmObject* other = archive.readObject(ArchP::kClassName);
    ASSERT_TRUE(first && other);
    EXPECT_EQ(first, again);
    EXPECT_EQ(static_cast<ArchP*>(first)->a, 5);
    EXPECT_EQ(static_cast<ArchP*>(first)->seenVersion, 3);
    EXPECT_EQ(static_cast<ArchP*>(other)->a, 6);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    for (CmObject* object : {first, again, other}) object->release();
}

TEST_F(SimpleArchiveFormat, AnUnsharedObjectTakesNoNumberAndIsWrittenInFullAgain) {
    ArchP plain(1), shared(2);
    {
        FSimpleArchive archive(&stream, true);
        archive.writeObject(&plain, false);
        archive.writeObject(&plain, false);
        archive.writeObject(&shared);
        archive.writeObject(&shared);
    }
    ArchiveBytes expected;
    expected.i32(-1).name("ArchP").i16(3).i32(1);
    expected.u32(0x80000001u).i32(1);
    expected.u32(0x80000001u).i32(2);
    expected.i32(2);
    EXPECT_EQ(contents(stream), expected.data);
}

TEST_F(SimpleArchiveFormat, ASharedChildComesBackAsOneObject) {
    ArchP child(7);
    ArchNode left(2, &child), right(3, &child);
    {
        FSimpleArchive archive(&stream, true);
        archive.writeObject(&left);
        archive.writeObject(&right);
    }
    stream.rewind();
    FSimpleArchive archive(&stream, false);
    auto* readLeft = static_cast<ArchNode*>(archive.readObject(ArchNode::kClassName));
    auto* readRight = static_cast<ArchNode*>(archive.readObject(ArchNode::kClassName));
    ASSERT_TRUE(readLeft && readRight);
    ASSERT_TRUE(readLeft->child);
    EXPECT_EQ(readLeft->child, readRight->child);
    EXPECT_EQ(static_cast<ArchP*>(readLeft->child)->a, 7);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    for (CmObject* object : {static_cast<CmObject*>(readLeft), static_cast<CmObject*>(readRight)}) object->release();
}

// An object holding itself would never be freed: the reference back to an
// object whose read has not ended is refused.
TEST_F(SimpleArchiveFormat, AReferenceToTheObjectBeingReadIsRefused) {
    auto* node = new ArchNode(1);
    node->setChild(node);
    {
        FSimpleArchive archive(&stream, true);
        archive.writeObject(node);
    }
    node->takeChild()->release();
    node->release();

    stream.rewind();
    FSimpleArchive archive(&stream, false);
    auto* read = static_cast<ArchNode*>(archive.readObject(ArchNode::kClassName));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->child, nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
    read->release();
}

TEST_F(SimpleArchiveFormat, ADeclaredClassReadsBackWithoutChangingTheVersion) {
    {
        FSimpleArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeClass(ArchC::staticClassRecord()));
        EXPECT_TRUE(archive.writeClass(ArchC::staticClassRecord()));
    }
    stream.rewind();
    FSimpleArchive archive(&stream, false);
    EXPECT_EQ(archive.readClass(), ArchC::staticClassRecord());
    EXPECT_EQ(archive.readClass(), ArchC::staticClassRecord());
    EXPECT_EQ(archive.getVersion(), 0);
}

TEST_F(SimpleArchiveFormat, AFailingWriteIsReportedAndStopsTheArchive) {
    ArchUnwritable failing;
    ArchP after(1);
    FSimpleArchive archive(&stream, true);
    EXPECT_FALSE(archive.writeObject(&failing));
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
    const int64 size = stream.getSize();
    EXPECT_FALSE(archive.writeObject(&after));
    EXPECT_EQ(stream.getSize(), size);
}

}  // namespace
