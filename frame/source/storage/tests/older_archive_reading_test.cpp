// Reading the earlier archive format: class tables in headers, object records
// read through windows of their size (zeros past the end, the rest skipped),
// ordinals, fixed-size classes, the older header form, and records that name
// nothing or claim more than they hold.
#include "archivetestclasses.h"
#include "base/orvantastring.h"
#include "storage/flumoraarchive.h"
#include "storage/fmemorystream.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvanta::FStreamer;

namespace {

constexpr int16 kNil = int16(0xFFFE);
constexpr int16 kReference = int16(0xFFFF);

struct ClassLine {
    const char* name;
    int32 fixedSize;
    int16 version;
};

ArchiveBytes header(int32 totalSize, const std::vector<ClassLine>& classes) {
    ArchiveBytes bytes;
    bytes.i32(0x61526348).i32(totalSize).i32(int32(classes.size()));
    for (const ClassLine& line : classes) bytes.name(line.name).i32(line.fixedSize).i16(line.version);
    return bytes;
}

class OlderArchiveReading : public testing::Test {
protected:
    void load(const ArchiveBytes& bytes) {
        stream.byteOrder = FStreamer::kLittleEndian;
        stream.writeRaw(bytes.data.data(), bytes.size());
        stream.rewind();
    }
    void TearDown() override { EXPECT_EQ(ArchNode::alive, 0); }

    FMemoryStream stream;
};

TEST_F(OlderArchiveReading, AnObjectReadsWithItsClassVersion) {
    ArchiveBytes bytes = header(0, {{"ArchP", -1, 3}});
    bytes.i16(0).i32(4).i32(42);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    auto* object = static_cast<ArchP*>(archive.readObject(ArchP::kClassName));
    ASSERT_TRUE(object);
    EXPECT_EQ(object->a, 42);
    EXPECT_EQ(object->seenVersion, 3);
    EXPECT_EQ(archive.getVersion(), 0);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    object->release();
}

TEST_F(OlderArchiveReading, ReadingPastTheEndGivesZerosAndLeavesTheNextRecord) {
    ArchiveBytes bytes = header(0, {{"ArchLongReader", -1, 0}, {"ArchShortReader", -1, 0}, {"ArchP", -1, 3}});
    bytes.i16(0).i32(4).i32(7);               // reads two values from four bytes
    bytes.i16(2).i32(4).i32(8);
    bytes.i16(1).i32(12).i32(1).i32(2).i32(3); // reads one value of three
    bytes.i16(2).i32(4).i32(9);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    int32 totalSize = 0;
    ASSERT_TRUE(archive.readHeader(totalSize));

    auto* longReader = static_cast<ArchLongReader*>(archive.readObjectRecord());
    ASSERT_TRUE(longReader);
    EXPECT_EQ(longReader->first, 7);
    EXPECT_EQ(longReader->second, 0);
    auto* next = static_cast<ArchP*>(archive.readObjectRecord());
    ASSERT_TRUE(next);
    EXPECT_EQ(next->a, 8);
    auto* shortReader = static_cast<ArchShortReader*>(archive.readObjectRecord());
    ASSERT_TRUE(shortReader);
    auto* last = static_cast<ArchP*>(archive.readObjectRecord());
    ASSERT_TRUE(last);
    EXPECT_EQ(last->a, 9);
    EXPECT_EQ(stream.tell(), stream.getSize());
    for (CmObject* object : std::initializer_list<CmObject*>{longReader, next, shortReader, last}) object->release();
}

TEST_F(OlderArchiveReading, OrdinalsNameTheObjectsMadeSoFar) {
    ArchiveBytes bytes = header(0, {{"ArchNode", -1, 0}, {"ArchP", 4, 3}});
    bytes.i16(0).i32(6).i32(1).i16(kNil);  // a node without child
    bytes.i16(int16(0x8001)).i32(6);       // fixed size
    bytes.i16(kReference).i32(1);
    bytes.i16(kNil);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    int32 totalSize = 0;
    ASSERT_TRUE(archive.readHeader(totalSize));
    auto* node = static_cast<ArchNode*>(archive.readObjectRecord());
    ASSERT_TRUE(node);
    CmObject* fixed = archive.readObjectRecord();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(static_cast<ArchP*>(fixed)->a, 6);
    const int32 count = fixed->getRefCount();
    CmObject* again = archive.readObjectRecord();
    EXPECT_EQ(again, fixed);
    EXPECT_EQ(fixed->getRefCount(), count + 1);
    EXPECT_EQ(archive.readObjectRecord(), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    for (CmObject* object : {static_cast<CmObject*>(node), fixed, again}) object->release();
}

// An object holding itself would never be freed: an ordinal naming an object
// whose read has not ended is refused.
TEST_F(OlderArchiveReading, AnOrdinalOfTheObjectBeingReadIsUnresolved) {
    ArchiveBytes bytes = header(0, {{"ArchNode", -1, 0}});
    bytes.i16(0).i32(10).i32(1).i16(kReference).i32(0);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    int32 totalSize = 0;
    ASSERT_TRUE(archive.readHeader(totalSize));
    auto* node = static_cast<ArchNode*>(archive.readObjectRecord());
    ASSERT_TRUE(node);
    EXPECT_EQ(node->child, nullptr);
    EXPECT_EQ(archive.getResult(), FLumoraArchive::kResultUnresolved);
    node->release();
}

TEST_F(OlderArchiveReading, AnUnknownClassReadsAsNullAndItsDataIsSkipped) {
    ArchiveBytes bytes = header(0, {{"NoSuchClass", -1, 0}, {"ArchP", -1, 3}});
    bytes.i16(0).i32(8).i32(1).i32(2);
    bytes.i16(1).i32(4).i32(5);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    int32 totalSize = 0;
    ASSERT_TRUE(archive.readHeader(totalSize));
    EXPECT_EQ(archive.readObjectRecord(), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    CmObject* next = archive.readObjectRecord();
    ASSERT_TRUE(next);
    EXPECT_EQ(static_cast<ArchP*>(next)->a, 5);
    next->release();
}

TEST_F(OlderArchiveReading, AFailedReadLeavesNoOrdinalBehind) {
    ArchiveBytes bytes = header(0, {{"ArchFailing", -1, 0}});
    bytes.i16(0).i32(4).i32(1);
    bytes.i16(kReference).i32(0);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    int32 totalSize = 0;
    ASSERT_TRUE(archive.readHeader(totalSize));
    EXPECT_EQ(archive.readObjectRecord(), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    EXPECT_EQ(archive.readObjectRecord(), nullptr);
    EXPECT_EQ(archive.getResult(), FLumoraArchive::kResultUnresolved);
}

TEST_F(OlderArchiveReading, AnArchiveIsSkippedToItsTotalSize) {
    ArchiveBytes first = header(0, {{"ArchP", -1, 3}});
    first.i16(0).i32(4).i32(1).i32(-1).i32(-1);  // eight bytes the record does not own
    first.data[4] = uint8_t(first.size());
    ArchiveBytes bytes = first;
    bytes.raw(header(0, {}).i16(kReference).i32(0).data);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    CmObject* object = archive.readObject(nullptr);
    ASSERT_TRUE(object);
    EXPECT_EQ(stream.tell(), first.size());
    // Classes and ordinals carry over into the next archive.
    CmObject* again = archive.readObject(ArchP::kClassName);
    EXPECT_EQ(again, object);
    object->release();
    again->release();
}

TEST_F(OlderArchiveReading, AnOlderHeaderIsSkippedInFull) {
    ArchiveBytes bytes;
    bytes.i32(0x41726368).i32(6).i32(2).i32(0);
    bytes.name("Old").i16(1).i16(2).i16(3);
    bytes.name("Older").i16(1).i16(2).i16(3);
    bytes.i16(kNil).i32(0);                       // six bytes of data
    const int32 olderSize = bytes.size();
    bytes.raw(header(0, {{"ArchP", -1, 3}}).i16(0).i32(4).i32(3).data);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    EXPECT_EQ(stream.tell(), olderSize);
    CmObject* next = archive.readObject(nullptr);
    ASSERT_TRUE(next);
    EXPECT_EQ(static_cast<ArchP*>(next)->a, 3);
    next->release();
}

TEST_F(OlderArchiveReading, AnotherMagicIsNotReadPast) {
    load(ArchiveBytes().i32(0x12345678).i32(0).i32(0));
    FLumoraArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    Orvanta::String text;
    EXPECT_FALSE(archive.readStringArchive(text));
    EXPECT_EQ(stream.tell(), 0);
}

TEST_F(OlderArchiveReading, AnObjectOfAnotherTypeIsRefused) {
    ArchiveBytes bytes = header(0, {{"ArchP", -1, 3}});
    bytes.i16(0).i32(4).i32(1);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(ArchNode::kClassName), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultWrongClass);
}

struct UnresolvedCase {
    std::string name;
    ArchiveBytes record;
};

class OlderArchiveUnresolvedRecord : public testing::TestWithParam<UnresolvedCase> {};

TEST_P(OlderArchiveUnresolvedRecord, SetsTheResultAndReadsNothingMore) {
    ArchiveBytes bytes = header(0, {{"ArchP", -1, 3}, {"ArchNode", -1, 0}});
    bytes.raw(GetParam().record.data);
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    stream.writeRaw(bytes.data.data(), bytes.size());
    stream.rewind();
    {
        FLumoraArchive archive(&stream, false);
        int32 totalSize = 0;
        ASSERT_TRUE(archive.readHeader(totalSize));
        if (CmObject* object = archive.readObjectRecord()) object->release();
        EXPECT_EQ(archive.getResult(), FLumoraArchive::kResultUnresolved);
        EXPECT_EQ(archive.readObjectRecord(), nullptr);
    }
    EXPECT_EQ(ArchNode::alive, 0);
}

std::vector<UnresolvedCase> unresolvedCases() {
    return {
        {"OrdinalOfNoObject", ArchiveBytes().i16(kReference).i32(0)},
        {"NegativeOrdinal", ArchiveBytes().i16(kReference).i32(-1)},
        {"ClassIndexBeyondTheTable", ArchiveBytes().i16(7).i32(0)},
        {"NegativeSize", ArchiveBytes().i16(0).i32(-4)},
        {"SizePastTheEnd", ArchiveBytes().i16(0).i32(1000).i32(1)},
        {"UnsetFixedSize", ArchiveBytes().i16(int16(0x8000)).i32(1)},
        {"ChildLargerThanItsParent",
         ArchiveBytes().i16(1).i32(10).i32(1).i16(0).i32(100).raw(std::vector<uint8_t>(100, 0))},
        {"CutInTheTag", ArchiveBytes().raw({0})},
    };
}

INSTANTIATE_TEST_SUITE_P(Records, OlderArchiveUnresolvedRecord, testing::ValuesIn(unresolvedCases()),
                         [](const testing::TestParamInfo<UnresolvedCase>& info) { return info.param.name; });

TEST_F(OlderArchiveReading, NestingIsCapped) {
    // Past its end a node reads zeros: class 0 with size 0, its own class
    // here, so it would nest without end.
    ArchiveBytes bytes = header(0, {{"ArchNode", -1, 0}});
    bytes.i16(0).i32(0);
    load(bytes);
    FLumoraArchive archive(&stream, false);
    int32 totalSize = 0;
    ASSERT_TRUE(archive.readHeader(totalSize));
    CmObject* top = archive.readObjectRecord();
    ASSERT_TRUE(top);
    EXPECT_EQ(archive.getResult(), FLumoraArchive::kResultUnresolved);
    EXPECT_EQ(ArchNode::alive, FLumoraArchive::kMaxNestingDepth);
    top->release();
}

// Fields an older writer left out read as zeros, but only as far as a few
// fields go: a count the record cannot back must not read on for ever.
TEST(OlderArchiveWindow, ZerosBeyondTheWindowAreBounded) {
    FMemoryStream base;
    base.writeInt32(7);
    base.rewind();
    FReadStream window(&base, 4);
    int32 value = 0;
    EXPECT_TRUE(window.readInt32(value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(window.readInt32(value));
    EXPECT_EQ(value, 0);
    std::vector<char> block(1 << 20);
    EXPECT_EQ(window.readRaw(block.data(), int64(block.size())), 0);
    EXPECT_FALSE(window.readInt32(value));
}

}  // namespace
