// Writing the earlier archive format: the counting pass fixes the total size,
// each object's size and each class's fixed size; references carry ordinals
// the reader counts the same way; and what is written reads back.
#include "archivetestclasses.h"
#include "base/orvantastring.h"
#include "storage/flumoraarchive.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <vector>

using Orvanta::FStreamer;

namespace {

std::vector<uint8_t> contents(const FMemoryStream& stream) {
    const auto* data = reinterpret_cast<const uint8_t*>(stream.getData());
    return std::vector<uint8_t>(data, data + stream.getSize());
}

class OlderArchiveWriting : public testing::Test {
protected:
    OlderArchiveWriting() { stream.byteOrder = FStreamer::kLittleEndian; }
    void TearDown() override { EXPECT_EQ(ArchNode::alive, 0); }

    FMemoryStream stream;
};

TEST_F(OlderArchiveWriting, AnObjectHoldingItselfIsOneRecordAndAnOrdinal) {
    auto* node = new ArchNode(1);
    node->setChild(node);
    int64 measured = 0;
    {
        FLumoraArchive archive(&stream, true);
        measured = archive.measureRecord(node);
        EXPECT_TRUE(archive.writeObject(node));
    }
    ArchiveBytes expected;
    expected.i32(0x61526348).i32(47).i32(1).name("ArchNode").i32(10).i16(0);
    expected.i16(0).i32(10).i32(1).i16(int16(0xFFFF)).i32(0);
    EXPECT_EQ(contents(stream), expected.data);
    EXPECT_EQ(measured, expected.size());
    node->takeChild()->release();
    node->release();

    stream.rewind();
    FLumoraArchive archive(&stream, false);
    // Read back, the reference to the object being read is refused.
    auto* read = static_cast<ArchNode*>(archive.readObject(ArchNode::kClassName));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->child, nullptr);
    read->release();
}

TEST_F(OlderArchiveWriting, ClassesAndOrdinalsCarryOverToTheNextArchive) {
    ArchP object(5);
    {
        FLumoraArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeObject(&object));
        EXPECT_TRUE(archive.writeObject(&object));
    }
    ArchiveBytes expected;
    expected.i32(0x61526348).i32(38).i32(1).name("ArchP").i32(4).i16(3);
    expected.i16(0).i32(4).i32(5);
    expected.i32(0x61526348).i32(18).i32(0);  // no class it has not listed before
    expected.i16(int16(0xFFFF)).i32(0);
    EXPECT_EQ(contents(stream), expected.data);

    stream.rewind();
    FLumoraArchive archive(&stream, false);
    CmObject* first = archive.readObject(nullptr);
    CmObject* second = archive.readObject(nullptr);
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    first->release();
    second->release();
}

TEST_F(OlderArchiveWriting, NullsAndAnObjectWrittenTwiceInOneRecord) {
    ArchP shared(2);
    ArchNode inner(1, &shared);
    ArchNode outer(0, &inner);
    {
        FLumoraArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeArchive(&outer));
        EXPECT_TRUE(archive.writeArchive(nullptr));
        EXPECT_TRUE(archive.writeArchive(&shared));
        EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    }
    stream.rewind();
    FLumoraArchive archive(&stream, false);
    auto* readOuter = static_cast<ArchNode*>(archive.readObject(nullptr));
    ASSERT_TRUE(readOuter && readOuter->child);
    auto* readInner = static_cast<ArchNode*>(readOuter->child);
    EXPECT_EQ(readInner->value, 1);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    CmObject* readShared = archive.readObject(nullptr);
    EXPECT_EQ(readShared, readInner->child);
    EXPECT_EQ(stream.tell(), stream.getSize());
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    readOuter->release();
    readShared->release();
}

TEST_F(OlderArchiveWriting, AnObjectThatCannotWriteItselfIsLeftOut) {
    ArchUnwritable failing;
    ArchNode holder(3, &failing);
    ArchP after(4);
    ArchNode second(5, &after);
    {
        FLumoraArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeObject(&holder));
        EXPECT_TRUE(archive.writeObject(&second));
    }
    stream.rewind();
    FLumoraArchive archive(&stream, false);
    auto* readHolder = static_cast<ArchNode*>(archive.readObject(nullptr));
    ASSERT_TRUE(readHolder);
    EXPECT_EQ(readHolder->value, 3);
    EXPECT_EQ(readHolder->child, nullptr);
    auto* readSecond = static_cast<ArchNode*>(archive.readObject(nullptr));
    ASSERT_TRUE(readSecond && readSecond->child);
    EXPECT_EQ(static_cast<ArchP*>(readSecond->child)->a, 4);
    EXPECT_EQ(stream.tell(), stream.getSize());
    readHolder->release();
    readSecond->release();
}

TEST_F(OlderArchiveWriting, StringsAndPlainDataRoundTrip) {
    ArchP data(9);
    const Orvanta::String text("older");
    int64 measured = 0;
    {
        FLumoraArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeStringArchive(text));
        const int64 before = stream.getSize();
        measured = archive.measureData(&data);
        EXPECT_EQ(stream.getSize(), before);
        EXPECT_TRUE(archive.writeFrom(&data));
        EXPECT_EQ(stream.getSize() - before, measured);
    }
    stream.rewind();
    FLumoraArchive archive(&stream, false);
    Orvanta::String read;
    EXPECT_TRUE(archive.readStringArchive(read));
    EXPECT_EQ(read.compare("older", 1), 0);
    ArchP into;
    EXPECT_TRUE(archive.readInto(&into));
    EXPECT_EQ(into.a, 9);
    EXPECT_EQ(stream.tell(), stream.getSize());
}

}  // namespace
