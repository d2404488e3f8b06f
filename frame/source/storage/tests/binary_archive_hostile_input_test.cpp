// Damaged and crafted records for the binary object archive: each ends in a
// result code, never in a crash, a hang or an object handed out after it was
// freed. The reader here clears the result after each failure and goes on,
// as readers that skip broken objects do.
#include "archivetestclasses.h"
#include "storage/fmemorystream.h"
#include "storage/fnewarchive.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Orvanta::FStreamer;

namespace {

struct HostileCase {
    std::string name;
    ArchiveBytes bytes;
    std::vector<int32> codes;
};

std::vector<int32> codesWhileSkipping(const ArchiveBytes& bytes) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    stream.writeRaw(bytes.data.data(), bytes.size());
    stream.rewind();
    FNewArchive archive(&stream, false);
    std::vector<int32> codes;
    for (int32 reads = 0; reads < 20 && stream.tell() < stream.getSize(); ++reads) {
        const int64 before = stream.tell();
        if (CmObject* object = archive.readObject(nullptr)) object->release();
        if (archive.getResult() != FArchive::kResultGood) codes.push_back(archive.getResult());
        archive.clearResult();
        if (stream.tell() == before) break;
    }
    return codes;
}

ArchiveBytes archP(int32 size) {
    ArchiveBytes bytes;
    bytes.i32(-2).name("CmObject").i16(0).i32(-1).name("ArchP").i16(3).i32(size);
    return bytes;
}

std::vector<HostileCase> hostileCases() {
    constexpr int32 wrongClass = FArchive::kResultWrongClass;
    constexpr int32 noObject = FArchive::kResultNoObject;
    constexpr int32 skipped = FArchive::kResultObjectSkipped;
    std::vector<HostileCase> cases;
    cases.push_back({"NegativeSize", archP(-4), {noObject}});
    cases.push_back({"SizePastTheEnd", archP(1000).i32(0), {noObject}});
    {
        ArchiveBytes bytes;
        bytes.i32(-2).name("CmObject").i16(0).i32(-1).name("ArchNode").i16(0);  // size field at 38
        bytes.i32(28).i32(1);
        bytes.i32(-1).name("ArchP").i16(3).i32(200).i32(0);  // claims more than its parent holds
        bytes.raw(std::vector<uint8_t>(200, 0));
        cases.push_back({"SizePastTheEnclosingObject", bytes, {noObject}});
    }
    {
        ArchiveBytes bytes;
        bytes.i32(-2).name("CmObject").i16(0).i32(-1).name("ArchFailing").i16(0);  // size field at 41
        bytes.i32(4).i32(1);
        bytes.i32(41);
        cases.push_back({"ReferenceToAFailedObject", bytes, {skipped, noObject}});
    }
    cases.push_back({"ReferenceToNoObject", ArchiveBytes().i32(12), {noObject}});
    cases.push_back({"ClassReferenceToItself",
                     ArchiveBytes().u32(0x80000000u).i32(0).u32(0x80000000u).i32(0), {}});
    cases.push_back({"ClassReferencesToEachOther",
                     ArchiveBytes().u32(0x80000000u + 8).i32(0).u32(0x80000000u).i32(0), {}});
    cases.push_back({"ClassReferenceWithNegativeSize", ArchiveBytes().u32(0x80000000u).i32(-1), {noObject}});
    cases.push_back({"DeclarationWithoutName", ArchiveBytes().i32(-2).i32(0), {wrongClass}});
    cases.push_back({"DefinitionWithoutName", ArchiveBytes().i32(-1).i32(0), {noObject}});
    cases.push_back({"NameLongerThanTheData", ArchiveBytes().i32(-1).i32(1000).raw({'A', 'r'}), {noObject, noObject}});
    cases.push_back({"CutInTheClassVersion", ArchiveBytes().i32(-1).name("ArchP").raw({3}), {noObject}});
    return cases;
}

class BinaryArchiveHostileInput : public testing::TestWithParam<HostileCase> {};

TEST_P(BinaryArchiveHostileInput, EndsInResultCodes) {
    EXPECT_EQ(codesWhileSkipping(GetParam().bytes), GetParam().codes);
    EXPECT_EQ(ArchNode::alive, 0);
}

INSTANTIATE_TEST_SUITE_P(Records, BinaryArchiveHostileInput, testing::ValuesIn(hostileCases()),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST(BinaryArchiveNesting, ObjectsNestedTooDeeplyAreRefused) {
    constexpr int32 chainLength = FNewArchive::kMaxNestingDepth + 40;
    FMemoryStream stream;
    {
        ArchNode* top = nullptr;
        for (int32 value = 0; value < chainLength; ++value) {
            auto* node = new ArchNode(value, top);
            if (top) top->release();
            top = node;
        }
        FNewArchive archive(&stream, true);
        EXPECT_TRUE(archive.writeObject(top));
        top->release();
    }
    ASSERT_EQ(ArchNode::alive, 0);

    stream.rewind();
    FNewArchive archive(&stream, false);
    CmObject* top = archive.readObject(nullptr);
    ASSERT_TRUE(top);
    EXPECT_EQ(archive.getResult(), FArchive::kResultNoObject);
    EXPECT_EQ(ArchNode::alive, FNewArchive::kMaxNestingDepth);
    EXPECT_EQ(stream.tell(), stream.getSize());
    top->release();
}

TEST(BinaryArchiveReferences, AReferenceOfTheWrongClassIsRefused) {
    FMemoryStream stream;
    ArchP shared(1);
    {
        FNewArchive archive(&stream, true);
        archive.writeObject(&shared);
        archive.writeObject(&shared);
    }
    stream.rewind();
    FNewArchive archive(&stream, false);
    CmObject* first = archive.readObject(nullptr);
    ASSERT_TRUE(first);
    const int32 count = first->getRefCount();
    EXPECT_EQ(archive.readObject(ArchNode::kClassName), nullptr);
    EXPECT_EQ(archive.getResult(), FArchive::kResultWrongClass);
    EXPECT_EQ(first->getRefCount(), count);
    first->release();
}

}  // namespace
