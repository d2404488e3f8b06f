// Shared objects in the binary object archive: written once and then by id,
// read back as one object; refused cycles; objects kept by the archive; and the
// references a reading archive holds until it goes.
#include "archivetestclasses.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

namespace {

class BinaryArchiveSharing : public testing::Test {
protected:
    void TearDown() override { EXPECT_EQ(ArchNode::alive, 0); }

    FMemoryStream stream;
};

TEST_F(BinaryArchiveSharing, ASharedObjectIsStoredOnceAndReadAsOne) {
    ArchNode shared(5);
    int64 firstRecord = 0;
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(&shared);
        firstRecord = stream.getSize();
        archive.writeObject(&shared);
    }
    ASSERT_EQ(stream.getSize(), firstRecord + 4);
    stream.seek(firstRecord, Orvanta::FStreamer::kSeekSet);
    int32 id = 0;
    stream.readInt32(id);
    EXPECT_EQ(id, firstRecord - 4 - 4 - 4);  // the size field: before it the value and the nil child

    stream.rewind();
    CmObject* first = nullptr;
    CmObject* second = nullptr;
    {
        FNewArchive archive(&stream, false);
        first = archive.readObject(nullptr);
        ASSERT_TRUE(first);
        const int32 afterFirst = first->getRefCount();
        second = archive.readObject(nullptr);
        EXPECT_EQ(first, second);
        EXPECT_EQ(first->getRefCount(), afterFirst + 1);
        EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    }
    EXPECT_EQ(first->getRefCount(), 2);
    EXPECT_EQ(static_cast<ArchNode*>(first)->value, 5);
    first->release();
    second->release();
}

TEST_F(BinaryArchiveSharing, UnsharedObjectsAreStoredInFullEachTime) {
    ArchNode node(3);
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(&node, false);
        archive.writeObject(&node, false);
    }
    stream.rewind();
    FNewArchive archive(&stream, false);
    CmObject* first = archive.readObject(nullptr, false);
    CmObject* second = archive.readObject(nullptr, false);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getRefCount(), 1);
    EXPECT_EQ(static_cast<ArchNode*>(second)->value, 3);
    first->release();
    second->release();
}

// An object holding itself would never be freed: the reference back to an
// object whose read has not ended is refused.
TEST_F(BinaryArchiveSharing, AReferenceToTheObjectBeingReadIsRefused) {
    auto* node = new ArchNode(9);
    node->setChild(node);
    {
        FNewArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeObject(node));
    }
    node->takeChild()->release();
    node->release();

    stream.rewind();
    FNewArchive archive(&stream, false);
    auto* read = static_cast<ArchNode*>(archive.readObject(ArchNode::kClassName));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->child, nullptr);
    EXPECT_EQ(read->value, 9);
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
    read->release();
}

TEST_F(BinaryArchiveSharing, AChildSharedByTwoParentsIsOneObject) {
    ArchP child(4);
    ArchNode left(1, &child), right(2, &child);
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(&left);
        archive.writeObject(&right);
    }
    stream.rewind();
    FNewArchive archive(&stream, false);
    auto* readLeft = static_cast<ArchNode*>(archive.readObject(nullptr));
    auto* readRight = static_cast<ArchNode*>(archive.readObject(nullptr));
    ASSERT_TRUE(readLeft && readRight);
    ASSERT_TRUE(readLeft->child);
    EXPECT_EQ(readLeft->child, readRight->child);
    EXPECT_EQ(static_cast<ArchP*>(readLeft->child)->a, 4);
    readLeft->release();
    readRight->release();
}

TEST_F(BinaryArchiveSharing, AReferenceStaysValidAfterItsFirstHolderLetGo) {
    ArchNode shared(6);
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(&shared);
        archive.writeObject(&shared);
    }
    stream.rewind();
    FNewArchive archive(&stream, false);
    archive.readObject(nullptr)->release();
    CmObject* again = archive.readObject(nullptr);
    ASSERT_TRUE(again);
    EXPECT_EQ(static_cast<ArchNode*>(again)->value, 6);
    again->release();
}

TEST_F(BinaryArchiveSharing, KeptObjectsAreReleasedOnceWhenTheArchiveGoes) {
    ArchNode shared(1);
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(&shared);
        archive.writeObject(&shared);
    }
    stream.rewind();
    {
        FNewArchive archive(&stream, false);
        CmObject* thrownAway = archive.readObject(nullptr);
        ASSERT_TRUE(thrownAway);
        EXPECT_TRUE(archive.keepObject(thrownAway));
        CmObject* again = archive.readObject(nullptr);
        EXPECT_EQ(again, thrownAway);
        EXPECT_TRUE(archive.keepObject(again));
        ArchNode stranger(0);
        EXPECT_FALSE(archive.keepObject(&stranger));
        EXPECT_FALSE(archive.keepObject(nullptr));
    }
    // TearDown sees every node freed, and the sanitizer sees no double release.
}

TEST_F(BinaryArchiveSharing, AWritingArchiveKeepsNothing) {
    ArchNode node(1);
    FNewArchive archive(&stream, true);
    archive.writeObject(&node);
    EXPECT_FALSE(archive.keepObject(&node));
}

}  // namespace
