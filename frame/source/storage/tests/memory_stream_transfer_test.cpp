// Moving memory streams whole: assignment, take, copyTo, the binary archive
// form, and the memory stream as a host class for plug-ins.
#include "base/fattributes.h"
#include "storage/fmemorystream.h"
#include "storage/hostclasses.h"
#include "scriptedstream.h"
#include "streamonlyarchive.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string contents(const FMemoryStream& stream) { return std::string(stream.getData(), size_t(stream.getSize())); }

void fill(FMemoryStream& stream, const std::string& bytes) { stream.writeRaw(bytes.data(), int64(bytes.size())); }

TEST(MemoryStreamTransfer, TakeMovesEverything) {
    FMemoryStream source;
    source.byteOrder = FMemoryStream::kBigEndian;
    fill(source, "abcdef");
    source.seek(2, FMemoryStream::kSeekSet);
    char* memory = source.getData();

    FMemoryStream destination;
    fill(destination, "old");
    destination.take(source);
    EXPECT_EQ(destination.getData(), memory);
    EXPECT_EQ(contents(destination), "abcdef");
    EXPECT_EQ(destination.tell(), 2);
    EXPECT_EQ(destination.byteOrder, FMemoryStream::kBigEndian);

    EXPECT_EQ(source.getData(), nullptr);
    EXPECT_EQ(source.getSize(), 0);
    EXPECT_EQ(source.tell(), 0);
    EXPECT_TRUE(source.ownsData());

    destination.take(destination);
    EXPECT_EQ(contents(destination), "abcdef");
}

TEST(MemoryStreamTransfer, AssignmentCopiesIntoMemoryOfItsOwn) {
    char block[3] = {'x', 'y', 'z'};
    FMemoryStream target(block, 3);
    FMemoryStream source;
    source.byteOrder = FMemoryStream::kBigEndian;
    fill(source, "abcd");
    target = source;
    EXPECT_EQ(contents(target), "abcd");
    EXPECT_NE(target.getData(), source.getData());
    EXPECT_TRUE(target.ownsData());
    EXPECT_EQ(target.tell(), 4);
    EXPECT_EQ(target.byteOrder, FMemoryStream::kBigEndian);
    EXPECT_EQ(std::string(block, 3), "xyz");
}

TEST(MemoryStreamTransfer, CopyToWritesEverythingFromTheStart) {
    FMemoryStream source;
    fill(source, std::string(2500, 'q'));
    source.seek(40, FMemoryStream::kSeekSet);
    FMemoryStream destination;
    EXPECT_TRUE(source.copyTo(destination));
    EXPECT_EQ(contents(destination), std::string(2500, 'q'));
    EXPECT_EQ(source.tell(), 0);

    ScriptedStream shortDestination;
    shortDestination.writeLimit = 100;
    EXPECT_FALSE(source.copyTo(shortDestination));
}

// ---- binary form ----------------------------------------------------------------

struct ArchiveForm {
    FMemoryStream stream;
    StreamOnlyArchive writer{&stream, true};
    StreamOnlyArchive reader{&stream, false};
    ArchiveForm() { stream.byteOrder = FMemoryStream::kLittleEndian; }
};

TEST(MemoryStreamArchive, StoresCountThenBytes) {
    ArchiveForm archive;
    FMemoryStream three;
    fill(three, "\x01\x02\x03");
    ASSERT_TRUE(three.write(&archive.writer));
    EXPECT_EQ(contents(archive.stream), std::string("\x03\0\0\0\x01\x02\x03", 7));

    archive.stream.rewind();
    FMemoryStream back;
    ASSERT_TRUE(back.read(&archive.reader));
    EXPECT_EQ(contents(back), "\x01\x02\x03");
    EXPECT_EQ(back.tell(), 0);
    EXPECT_EQ(archive.stream.tell(), 7);
}

TEST(MemoryStreamArchive, AnEmptyStreamIsACountOfZero) {
    ArchiveForm archive;
    FMemoryStream empty;
    ASSERT_TRUE(empty.write(&archive.writer));
    EXPECT_EQ(contents(archive.stream), std::string(4, '\0'));

    archive.stream.rewind();
    FMemoryStream back;
    ASSERT_TRUE(back.read(&archive.reader));
    EXPECT_EQ(back.getSize(), 0);
}

struct RefusedRecord {
    const char* what;
    std::string bytes;
};

TEST(MemoryStreamArchive, RefusesRecordsThatLieAndKeepsWhatItHeld) {
    const RefusedRecord records[] = {
        {"count cut short", std::string("\x03\0", 2)},
        {"negative count", std::string("\xFF\xFF\xFF\xFF" "abc", 7)},
        {"count beyond the data", std::string("\x05\0\0\0" "abc", 7)},
        {"huge count", std::string("\xFF\xFF\xFF\x7F" "abc", 7)},
    };
    for (const RefusedRecord& record : records) {
        ArchiveForm archive;
        fill(archive.stream, record.bytes);
        archive.stream.rewind();
        FMemoryStream held;
        fill(held, "kept");
        EXPECT_FALSE(held.read(&archive.reader)) << record.what;
        EXPECT_EQ(contents(held), "kept") << record.what;
    }
}

TEST(MemoryStreamArchive, ACutPayloadFromAStreamThatCannotSeekFails) {
    ScriptedStream source(std::string("\x05\0\0\0" "abc", 7));
    source.byteOrder = FMemoryStream::kLittleEndian;
    StreamOnlyArchive reader(&source, false);
    FMemoryStream back;
    EXPECT_FALSE(back.read(&reader));
}

// ---- attribute form -------------------------------------------------------------

TEST(MemoryStreamAttributes, StoredBytesOutliveChangesToTheStream) {
    FAttributes attributes;
    auto* stream = new FMemoryStream;
    fill(*stream, "abc");
    ASSERT_TRUE(stream->storeAttributes(&attributes));
    fill(*stream, std::string(10000, 'z'));
    stream->release();
    ASSERT_EQ(attributes.binarySize("Data"), 3u);
    char bytes[3];
    ASSERT_TRUE(attributes.copyBinary("Data", bytes, 3));
    EXPECT_EQ(std::string(bytes, 3), "abc");
}

TEST(MemoryStreamAttributes, RestoresTheBytesAtPositionZero) {
    FAttributes attributes;
    FMemoryStream stored;
    fill(stored, "hello");
    stored.storeAttributes(&attributes);

    FMemoryStream back;
    fill(back, "previous content");
    ASSERT_TRUE(back.restoreAttributes(&attributes));
    EXPECT_EQ(contents(back), "hello");
    EXPECT_EQ(back.tell(), 0);
}

TEST(MemoryStreamAttributes, AMissingValueGivesAnEmptyStream) {
    FAttributes attributes;
    FMemoryStream back;
    fill(back, "previous");
    EXPECT_TRUE(back.restoreFromAttribute("Other", attributes));
    EXPECT_EQ(back.getSize(), 0);
    EXPECT_FALSE(back.restoreAttributes(nullptr));
}

// ---- interfaces -----------------------------------------------------------------

TEST(MemoryStreamInterfaces, AnswersMemoryStreamAndStreamIdentifiers) {
    auto* stream = new FMemoryStream;
    void* memoryPart = nullptr;
    ASSERT_EQ(stream->queryInterface(Orvanta::IMemoryStream::iid.toTUID(), &memoryPart), kResultOk);
    auto* memory = static_cast<Orvanta::IMemoryStream*>(memoryPart);
    EXPECT_EQ(stream->getRefCount(), 2);

    void* streamPart = nullptr;
    ASSERT_EQ(memory->queryInterface(Orvanta::IBStream::iid.toTUID(), &streamPart), kResultOk);
    EXPECT_EQ(static_cast<Orvanta::IBStream*>(streamPart), static_cast<Orvanta::IBStream*>(stream));
    EXPECT_EQ(stream->getRefCount(), 3);

    void* object = nullptr;
    ASSERT_EQ(memory->queryInterface(Orvanta::kCmObjectIID.toTUID(), &object), kResultOk);
    EXPECT_EQ(static_cast<CmObject*>(object), stream);

    static_cast<Orvanta::IBStream*>(streamPart)->release();
    memory->release();
    EXPECT_EQ(stream->release(), 0);
}

TEST(MemoryStreamInterfaces, PlugInsCreateItByIdentifierAfterTheRegistrations) {
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::IMemoryStream::iid.toTUID());
    ASSERT_NE(made, nullptr);
    void* streamPart = nullptr;
    ASSERT_EQ(made->queryInterface(Orvanta::IBStream::iid.toTUID(), &streamPart), kResultOk);
    auto* stream = static_cast<Orvanta::IBStream*>(streamPart);
    char bytes[] = "abc";
    int32 written = 0;
    EXPECT_EQ(stream->write(bytes, 3, &written), kResultOk);
    EXPECT_EQ(written, 3);
    stream->release();
    EXPECT_EQ(made->release(), 0);
}

}  // namespace
