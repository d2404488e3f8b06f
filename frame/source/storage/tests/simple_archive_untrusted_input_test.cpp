// The compact object archive over data it cannot trust: unknown classes,
// numbers that name nothing or the wrong thing, objects of classes the caller
// did not ask for or allow, long names and deep nesting each end in a result
// code, and nothing refused is made or read.
#include "archivetestclasses.h"
#include "storage/fmemorystream.h"
#include "storage/fsimplearchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvanta::FStreamer;

namespace {

class SimpleArchiveUntrustedInput : public testing::Test {
protected:
    void load(const ArchiveBytes& bytes) {
        stream.byteOrder = FStreamer::kLittleEndian;
        stream.writeRaw(bytes.data.data(), bytes.size());
        stream.rewind();
    }
    void TearDown() override { EXPECT_EQ(ArchNode::alive, 0); }

    FMemoryStream stream;
};

struct RefusedCase {
    std::string name;
    ArchiveBytes bytes;
    int32 code;
};

class SimpleArchiveRefusedRecord : public testing::TestWithParam<RefusedCase> {};

TEST_P(SimpleArchiveRefusedRecord, GivesItsCode) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    stream.writeRaw(GetParam().bytes.data.data(), GetParam().bytes.size());
    stream.rewind();
    FSimpleArchive archive(&stream, false);
    for (int32 reads = 0; reads < 4 && archive.getResult() == FArchive::kResultGood; ++reads) {
        if (CmObject* object = archive.readObject(nullptr)) object->release();
    }
    EXPECT_EQ(archive.getResult(), GetParam().code);
}

std::vector<RefusedCase> refusedCases() {
    constexpr int32 noObject = FArchive::kResultNoObject;
    const std::string longName(FSimpleArchive::kMaxClassNameSize, 'x');
    return {
        {"UnknownClass", ArchiveBytes().i32(-1).name("NoSuchClass").i16(0).i32(1), noObject},
        {"ReferenceToNothing", ArchiveBytes().i32(3), noObject},
        {"ClassNumberNamingNothing", ArchiveBytes().u32(0x80000005u).i32(1), noObject},
        {"ClassNumberNamingAnObject",
         ArchiveBytes().i32(-1).name("ArchP").i16(3).i32(1).u32(0x80000002u).i32(1), noObject},
        {"ObjectNumberNamingAClass", ArchiveBytes().i32(-1).name("ArchP").i16(3).i32(1).i32(1), noObject},
        {"ClassNameTooLong", ArchiveBytes().i32(-1).name(longName.c_str()).i16(0), noObject},
        {"ClassNameWithoutItsZero", ArchiveBytes().i32(-1).i32(5).raw({'A', 'r', 'c', 'h', 'P'}).i16(3), noObject},
        {"CutShort", ArchiveBytes().raw({0xFF, 0xFF}), noObject},
    };
}

INSTANTIATE_TEST_SUITE_P(Records, SimpleArchiveRefusedRecord, testing::ValuesIn(refusedCases()),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(SimpleArchiveUntrustedInput, AnUnknownClassIsNotReadFurther) {
    load(ArchiveBytes().i32(-1).name("NoSuchClass").i16(0).i32(99));
    FSimpleArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
    EXPECT_EQ(stream.tell(), stream.getSize() - 4);
}

TEST_F(SimpleArchiveUntrustedInput, AReferenceToAFailedObjectIsRefused) {
    ArchFailing failing;
    {
        FSimpleArchive archive(&stream, true);
        archive.writeObject(&failing);
        archive.writeObject(&failing);
    }
    stream.rewind();
    FSimpleArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultObjectSkipped);
    archive.clearResult();
    EXPECT_EQ(archive.readObject(nullptr), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
}

TEST_F(SimpleArchiveUntrustedInput, ANewObjectOfAnotherTypeIsNotRead) {
    ArchNode node(4);
    {
        FSimpleArchive archive(&stream, true);
        archive.writeObject(&node);
    }
    stream.rewind();
    FSimpleArchive archive(&stream, false);
    EXPECT_EQ(archive.readObject(ArchP::kClassName), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultWrongClass);
    // Only the class header was read.
    EXPECT_EQ(stream.tell(), 4 + 4 + 9 + 2);
}

TEST_F(SimpleArchiveUntrustedInput, AReferenceOfAnotherTypeIsRefused) {
    ArchP shared(1);
    {
        FSimpleArchive archive(&stream, true);
        archive.writeObject(&shared);
        archive.writeObject(&shared);
    }
    stream.rewind();
    FSimpleArchive archive(&stream, false);
    CmObject* first = archive.readObject(nullptr);
    ASSERT_TRUE(first);
    const int32 count = first->getRefCount();
    EXPECT_EQ(archive.readObject(ArchNode::kClassName), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultWrongClass);
    EXPECT_EQ(first->getRefCount(), count);
    first->release();
}

TEST_F(SimpleArchiveUntrustedInput, OnlyAllowedClassesAreMadeNestedOnesToo) {
    ArchP child(2);
    ArchNode node(1, &child);
    {
        FSimpleArchive archive(&stream, true);
        archive.writeObject(&node);
        archive.writeObject(&child);
    }
    stream.rewind();
    {
        FSimpleArchive archive(&stream, false);
        archive.setAllowedClasses({ArchNode::kClassName});
        auto* read = static_cast<ArchNode*>(archive.readObject(nullptr));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->child, nullptr);
        EXPECT_EQ(archive.getResult(), FArchive::kResultWrongClass);
        read->release();
    }
    stream.rewind();
    FSimpleArchive archive(&stream, false);
    archive.setAllowedClasses({ArchNode::kClassName, ArchP::kClassName});
    auto* read = static_cast<ArchNode*>(archive.readObject(nullptr));
    ASSERT_TRUE(read && read->child);
    EXPECT_EQ(archive.getResult(), FArchive::kResultGood);
    read->release();
}

TEST_F(SimpleArchiveUntrustedInput, ObjectsNestedTooDeeplyAreRefused) {
    ArchiveBytes bytes;
    bytes.i32(-1).name("ArchNode").i16(0).i32(0);
    for (int32 level = 1; level < FSimpleArchive::kMaxNestingDepth + 20; ++level) bytes.u32(0x80000001u).i32(level);
    bytes.i32(0);
    load(bytes);
    FSimpleArchive archive(&stream, false);
    CmObject* top = archive.readObject(nullptr);
    ASSERT_TRUE(top);
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
    EXPECT_EQ(ArchNode::alive, FSimpleArchive::kMaxNestingDepth);
    top->release();
}

}  // namespace
