// The binary attribute block: exact bytes in both byte orders, shared objects
// and object lists, binary values, texts of every length, the old codes that
// only readers know, and blocks that are cut short or lie about their counts.
#include "storage/fbinarchive.h"

#include "base/cmbuffer.h"
#include "base/fxmlobject.h"
#include "storage/fmemorystream.h"
#include "storage/tests/archivetestobjects.h"
#include "storage/tests/testobjectarchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8>;
using Orvanta::FStreamer;

// Bytes of a block, built field by field in one byte order.
class BlockBuilder {
public:
    explicit BlockBuilder(int16 order) { stream.byteOrder = order; }
    BlockBuilder& i32(int32 v) { return ok(stream.writeInt32(v)); }
    BlockBuilder& u16(uint16 v) { return ok(stream.writeUInt16(v)); }
    BlockBuilder& i64(int64 v) { return ok(stream.writeInt64(v)); }
    BlockBuilder& u64(uint64 v) { return ok(stream.writeUInt64(v)); }
    BlockBuilder& f64(double v) { return ok(stream.writeDouble(v)); }
    BlockBuilder& text(const char* t) { return ok(stream.writeCString(t)); }
    BlockBuilder& raw(const std::string& bytes) {
        return ok(stream.writeRaw(bytes.data(), int64(bytes.size())) == int64(bytes.size()));
    }
    Bytes bytes() const { return Bytes(stream.getData(), stream.getData() + stream.getSize()); }

private:
    BlockBuilder& ok(bool written) {
        EXPECT_TRUE(written);
        return *this;
    }
    FMemoryStream stream;
};

Bytes writeBlock(const FAttributes& list, int16 order = FStreamer::kLittleEndian) {
    FMemoryStream stream;
    stream.byteOrder = order;
    EXPECT_TRUE(FBinArchive(&stream, true).write(&list));
    return Bytes(stream.getData(), stream.getData() + stream.getSize());
}

bool readBlock(const Bytes& bytes, FAttributes& into, FArchive* objectArchive = nullptr,
               int16 order = FStreamer::kLittleEndian) {
    FMemoryStream stream;
    stream.byteOrder = order;
    stream.writeRaw(bytes.data(), int64(bytes.size()));
    stream.rewind();
    return FBinArchive(&stream, false, objectArchive).read(&into);
}

template <class T = CmObject>
T* objectOf(FAttributes& list, const char* key) {
    CmObject* object = list.getObject(key);
    if (object) object->release();
    return static_cast<T*>(object);
}

TEST(BinaryAttributeBlock, IntegerAndDoubleInBothByteOrders) {
    FAttributes list;
    list.setInt("a", 5);
    list.setFloat("b", 0.5);
    const Bytes little = {2, 0, 0, 0,                                       // entries
                          2, 0, 0, 0, 'a', 0, 1, 0, 5, 0, 0, 0, 0, 0, 0, 0, // a: kind 1, int64 5
                          2, 0, 0, 0, 'b', 0, 4, 0, 0, 0, 0, 0, 0, 0, 0xE0, 0x3F};
    const Bytes big = {0, 0, 0, 2,                                          //
                       0, 0, 0, 2, 'a', 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 5,    //
                       0, 0, 0, 2, 'b', 0, 0, 4, 0x3F, 0xE0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(writeBlock(list, FStreamer::kLittleEndian), little);
    EXPECT_EQ(writeBlock(list, FStreamer::kBigEndian), big);
    using Case = std::pair<Bytes, int16>;
    for (const auto& [bytes, order] : {Case{little, FStreamer::kLittleEndian}, Case{big, FStreamer::kBigEndian}}) {
        FAttributes back;
        ASSERT_TRUE(readBlock(bytes, back, nullptr, order));
        EXPECT_EQ(back.intValue("a"), 5);
        EXPECT_EQ(back.floatValue("b"), 0.5);
    }
}

TEST(BinaryAttributeBlock, EmptyListIsACountOfZero) {
    FAttributes empty;
    EXPECT_EQ(writeBlock(empty), (Bytes{0, 0, 0, 0}));
    FAttributes back;
    back.setInt("kept", 1);
    EXPECT_TRUE(readBlock({0, 0, 0, 0}, back));
    EXPECT_EQ(back.getEntries().size(), 1);
}

TEST(BinaryAttributeBlock, TextsOfEveryLengthComeBack) {
    FAttributes list;
    list.setString("t", "abc");
    list.setString("e", "");
    EXPECT_EQ(writeBlock(list), BlockBuilder(FStreamer::kLittleEndian)
                                    .i32(2)
                                    .text("t").u16(8).i32(3).raw("abc")
                                    .text("e").u16(8).i32(0)
                                    .bytes());
    for (size_t length : {size_t(0), size_t(10000), size_t(10001), size_t(70000)}) {
        FAttributes texts;
        texts.setString("t", std::string(length, 'x').c_str());
        FAttributes back;
        ASSERT_TRUE(readBlock(writeBlock(texts), back)) << length;
        ASSERT_TRUE(back.contains("t")) << length;
        EXPECT_EQ(std::strlen(back.getString("t")), length);
    }
}

TEST(BinaryAttributeBlock, SharedObjectIsDefinedOnceThenReferenced) {
    auto* shape = new ArchiveTestShape(3);
    FAttributes list;
    list.setObject("x", shape, true);
    list.setObject("y", shape, false);
    const uint64 id = uint64(reinterpret_cast<uintptr_t>(shape));
    EXPECT_EQ(writeBlock(list), BlockBuilder(FStreamer::kLittleEndian)
                                    .i32(2)
                                    .text("x").u16(2).u16(20).text("ArchiveTestShape").u64(id)
                                    .i32(1).text("size").u16(1).i64(3)
                                    .text("y").u16(2).u16(21).u64(id)
                                    .bytes());
    FAttributes back;
    ASSERT_TRUE(readBlock(writeBlock(list), back));
    auto* first = objectOf<ArchiveTestShape>(back, "x");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->size, 3);
    EXPECT_EQ(objectOf(back, "y"), first);
}

TEST(BinaryAttributeBlock, ObjectListWithOneObjectTwice) {
    auto* shape = new ArchiveTestShape(4);
    FAttributes list;
    list.queueObject("l", shape, true);
    list.queueObject("l", cmRetained(shape).release(), true);
    const uint64 id = uint64(reinterpret_cast<uintptr_t>(shape));
    EXPECT_EQ(writeBlock(list), BlockBuilder(FStreamer::kLittleEndian)
                                    .i32(1)
                                    .text("l").u16(2).u16(201).i32(2)
                                    .u16(20).text("ArchiveTestShape").u64(id).i32(1).text("size").u16(1).i64(4)
                                    .u16(21).u64(id)
                                    .bytes());
    FAttributes back;
    ASSERT_TRUE(readBlock(writeBlock(list), back));
    auto* objects = objectOf<FObjectList>(back, "l");
    ASSERT_NE(objects, nullptr);
    ASSERT_EQ(objects->count(), 2);
    ASSERT_TRUE(objects->at(1)->isExactType(FXmlReference::kClassName));
    EXPECT_EQ(static_cast<FXmlReference*>(objects->at(1))->getTarget(), objects->at(0));
}

TEST(BinaryAttributeBlock, EveryBinaryValueComesBackAsAMemoryStream) {
    auto* stream = new FMemoryStream;
    stream->writeRaw("ijk", 3);
    FAttributes list;
    list.setBinary("copied", "abc", 3, true);
    list.setBinary("borrowed", "def", 3, false);
    list.setObject("stream", stream, true);
    FAttributes back;
    ASSERT_TRUE(readBlock(writeBlock(list), back));
    using Case = std::pair<const char*, const char*>;
    for (const auto& [key, bytes] : {Case{"copied", "abc"}, Case{"borrowed", "def"}, Case{"stream", "ijk"}}) {
        auto* value = objectOf<FMemoryStream>(back, key);
        ASSERT_NE(value, nullptr) << key;
        EXPECT_TRUE(value->isExactType(FMemoryStream::kClassName));
        EXPECT_EQ(std::string(value->getData(), size_t(value->getSize())), bytes);
    }
}

TEST(BinaryAttributeBlock, ListsNestedListsAndSubclassesRoundTrip) {
    FAttributes list;
    list.queueInt("ints", 1);
    list.queueInt("ints", -1);
    list.queueFloat("floats", 2.5);
    list.queueString("texts", "one");
    list.queueString("texts", "");
    auto* element = new FAttributes;
    element->setInt("n", 7);
    list.queueAttributes("subs", element);
    auto* nested = new FAttributes;
    nested->setString("inner", "v");
    list.setObject("nested", nested, true);
    auto* special = new ArchiveTestAttributes;
    special->setInt("s", 1);
    list.setObject("special", special, true);

    const Bytes first = writeBlock(list);
    FAttributes back;
    ASSERT_TRUE(readBlock(first, back));
    EXPECT_EQ(writeBlock(back), first);
    EXPECT_EQ(back.queueItemCount("ints"), 2);
    EXPECT_EQ(back.queueItemCount("texts"), 2);
    EXPECT_STREQ(back.getAttributes("nested")->getString("inner"), "v");
    CmOwned<CmObject> madeSpecial(back.getObject("special"));
    ASSERT_NE(madeSpecial, nullptr);
    EXPECT_TRUE(madeSpecial->isExactType(ArchiveTestAttributes::kClassName));
}

TEST(BinaryAttributeBlock, RawPointersAreStoredAsNothing) {
    FAttributes list;
    list.getEntries().setPointer("p", &list);
    EXPECT_EQ(writeBlock(list), BlockBuilder(FStreamer::kLittleEndian).i32(1).text("p").u16(512).bytes());
    FAttributes back;
    ASSERT_TRUE(readBlock(writeBlock(list), back));
    EXPECT_FALSE(back.contains("p"));
}

TEST(BinaryAttributeBlock, ReadingAppendsToExistingQueues) {
    FAttributes list;
    list.queueInt("q", 2);
    FAttributes back;
    back.queueInt("q", 1);
    ASSERT_TRUE(readBlock(writeBlock(list), back));
    EXPECT_EQ(back.queueItemCount("q"), 2);
}

TEST(BinaryAttributeBlock, UnresolvedReferenceFailsTheRead) {
    FAttributes back;
    EXPECT_FALSE(readBlock(BlockBuilder(FStreamer::kLittleEndian).i32(1).text("r").u16(2).u16(21).u64(99).bytes(),
                           back));
}

TEST(BinaryAttributeBlock, ObjectsOfTheEnclosingObjectArchive) {
    FMemoryStream stream;
    stream.byteOrder = FStreamer::kLittleEndian;
    {
        TestObjectArchive writer(&stream, true);
        stream.writeInt32(2);
        stream.writeCString("one");
        stream.writeUInt16(2);
        stream.writeUInt16(8);
        ArchiveTestShape shape(5);
        writer.writeObject(&shape, false);
        stream.writeCString("list");
        stream.writeUInt16(2);
        stream.writeUInt16(1);
        stream.writeInt32(2);
        writer.writeObject(&shape, false);
        stream.writeInt32(TestObjectArchive::kNewObject);
        stream.writeCString("NoSuchClass");
    }
    const Bytes bytes(stream.getData(), stream.getData() + stream.getSize());
    stream.rewind();
    TestObjectArchive reader(&stream, false);
    FAttributes back;
    ASSERT_TRUE(FBinArchive(&stream, false, &reader).read(&back));
    EXPECT_EQ(reader.getResult(), FArchive::kResultGood) << "the skipped object's failure is cleared";
    EXPECT_NE(objectOf<ArchiveTestShape>(back, "one"), nullptr);
    auto* list = objectOf<FObjectList>(back, "list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 1);

    FAttributes without;
    EXPECT_FALSE(readBlock(bytes, without));
}

TEST(BinaryAttributeBlock, ObjectsStoredByClassNameAreMadeOnlyWhenAskedFor) {
    const Bytes bytes = BlockBuilder(FStreamer::kLittleEndian)
                            .i32(2)
                            .text("one").u16(2).u16(108).text("ArchiveTestShape")
                            .i32(1).text("size").u16(1).i64(6)
                            .text("many").u16(2).u16(101).i32(1).text("ArchiveTestLink").i32(0)
                            .bytes();
    FAttributes back;
    const int32 madeBefore = ArchiveTestShape::made;
    ASSERT_TRUE(readBlock(bytes, back));
    EXPECT_EQ(ArchiveTestShape::made, madeBefore);
    EXPECT_EQ(back.getObject("one", "CmString"), nullptr);
    CmOwned<CmObject> one(back.getObject("one"));
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(static_cast<ArchiveTestShape*>(one.get())->size, 6);
    auto* many = objectOf<FObjectList>(back, "many");
    ASSERT_NE(many, nullptr);
    ASSERT_EQ(many->count(), 1);
    EXPECT_TRUE(many->at(0)->isExactType(FXmlInstance::kClassName));
}

TEST(BinaryAttributeBlock, WrittenBackPlaceholdersKeepTheirIdentities) {
    const Bytes bytes = BlockBuilder(FStreamer::kLittleEndian)
                            .i32(2)
                            .text("x").u16(2).u16(20).text("SomeFutureClass").u64(12345).i32(0)
                            .text("y").u16(2).u16(21).u64(12345)
                            .bytes();
    FAttributes back;
    ASSERT_TRUE(readBlock(bytes, back));
    EXPECT_EQ(writeBlock(back), bytes);
}

TEST(BinaryAttributeBlock, CutOrLyingBlocksFailFast) {
    auto* shape = new ArchiveTestShape(1);
    FAttributes list;
    list.setString("t", "text");
    list.setObject("o", shape, true);
    list.queueInt("q", 1);
    list.setBinary("b", "bytes", 5, true);
    const Bytes whole = writeBlock(list);
    for (size_t cut = 1; cut < whole.size(); ++cut) {
        FAttributes back;
        EXPECT_FALSE(readBlock(Bytes(whole.begin(), whole.begin() + long(cut)), back)) << cut;
    }
    const auto lying = [](auto fill) {
        BlockBuilder builder(FStreamer::kLittleEndian);
        fill(builder);
        return builder.bytes();
    };
    const Bytes cases[] = {
        lying([](BlockBuilder& b) { b.i32(0x7FFFFFFF); }),
        lying([](BlockBuilder& b) { b.i32(1).i32(0x7FFFFFFF); }),
        lying([](BlockBuilder& b) { b.i32(1).text("t").u16(8).i32(-1); }),
        lying([](BlockBuilder& b) { b.i32(1).text("t").u16(8).i32(0x7FFFFFFF).raw("abc"); }),
        lying([](BlockBuilder& b) { b.i32(1).text("i").u16(2).u16(2).i32(0x7FFFFFFF); }),
        lying([](BlockBuilder& b) { b.i32(1).text("s").u16(2).u16(4).i32(1000000); }),
        lying([](BlockBuilder& b) { b.i32(1).text("b").u16(2).u16(7).i32(0x7FFFFFFF); }),
        lying([](BlockBuilder& b) { b.i32(1).text("l").u16(2).u16(5).i32(-5); }),
        lying([](BlockBuilder& b) { b.i32(1).text("o").u16(2).u16(201).i32(0x7FFFFFFF); }),
        lying([](BlockBuilder& b) { b.i32(1).text("o").u16(2).u16(20).text("Bad\"Name").u64(1).i32(0); }),
    };
    for (const Bytes& bytes : cases) {
        FAttributes back;
        EXPECT_FALSE(readBlock(bytes, back));
    }
}

TEST(BinaryAttributeBlock, NestingBeyondTheLimitFailsBothWays) {
    FAttributes list;
    FAttributes* inner = &list;
    for (int i = 0; i < FAttributeArchiveBase::kMaxDepth; ++i) {
        auto* next = new FAttributes;
        inner->setObject("n", next, true);
        inner = next;
    }
    FMemoryStream stream;
    EXPECT_FALSE(FBinArchive(&stream, true).write(&list));

    BlockBuilder deep(FStreamer::kLittleEndian);
    for (int i = 0; i < FAttributeArchiveBase::kMaxDepth + 1; ++i) deep.i32(1).text("n").u16(2).u16(6);
    deep.i32(0);
    FAttributes back;
    EXPECT_FALSE(readBlock(deep.bytes(), back));

    FAttributes shallow;
    FAttributes* last = &shallow;
    for (int i = 0; i < FAttributeArchiveBase::kMaxDepth - 1; ++i) {
        auto* next = new FAttributes;
        last->setObject("n", next, true);
        last = next;
    }
    FAttributes shallowBack;
    EXPECT_TRUE(readBlock(writeBlock(shallow), shallowBack));
}

TEST(BinaryAttributeBlock, ObjectThatDoesNotStoreItselfFailsTheWrite) {
    FAttributes list;
    list.setObject("r", new ArchiveTestRefuser, true);
    FMemoryStream stream;
    EXPECT_FALSE(FBinArchive(&stream, true).write(&list));
}

}  // namespace
