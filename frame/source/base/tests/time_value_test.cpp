// Times as value objects: ordering, hashing, the stored forms, the interface
// offered to plug-ins and the host class behind it.
#include "base/cmtime.h"

#include "base/fattributes.h"
#include "base/tests/timezonescope.h"
#include "services/cmdate.h"
#include "storage/fmemorystream.h"
#include "storage/hostclasses.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

namespace {

TEST(TimeValue, ComparesAndHashesByValue) {
    const CmTime early(100), same(100), late(101);
    EXPECT_TRUE(early.isEqual(&same));
    EXPECT_FALSE(early.isEqual(&late));
    EXPECT_EQ(early.compare(&same), 0);
    EXPECT_EQ(early.compare(&late), -1);
    EXPECT_EQ(late.compare(&early), 1);
    EXPECT_EQ(late.hash(10), 1u);
    EXPECT_EQ(CmTime(-1).hash(10), 9u);
    EXPECT_EQ(late.hash(0), 0u);
    const CmDate date(100u);
    EXPECT_FALSE(early.isEqual(&date));
}

TEST(TimeValue, ArchiveFormKeeps32Bits) {
    FMemoryStream stream;
    stream.byteOrder = Orvanta::FStreamer::kLittleEndian;
    StreamOnlyArchive writer(&stream, true);
    ASSERT_TRUE(CmTime(0x01020304).write(&writer));
    const uint8 expected[] = {0x04, 0x03, 0x02, 0x01};
    ASSERT_EQ(stream.getSize(), 4);
    EXPECT_EQ(std::memcmp(stream.getData(), expected, 4), 0);

    // Values the 32-bit form cannot hold are refused, not cut.
    EXPECT_FALSE(CmTime(int64(UINT32_MAX) + 1).write(&writer));
    EXPECT_FALSE(CmTime(-1).write(&writer));
    EXPECT_EQ(stream.getSize(), 4);

    stream.rewind();
    StreamOnlyArchive reader(&stream, false);
    CmTime read;
    ASSERT_TRUE(read.read(&reader));
    EXPECT_EQ(read.getSeconds(), 0x01020304);
    EXPECT_FALSE(read.read(&reader));
    EXPECT_EQ(read.getSeconds(), 0x01020304);
}

TEST(TimeValue, AttributeFormIsTheSecondsKeyInFull) {
    FAttributes attributes;
    const int64 late = int64(UINT32_MAX) + 10;
    ASSERT_TRUE(CmTime(late).storeAttributes(&attributes));
    CmTime restored;
    EXPECT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_EQ(restored.getSeconds(), late);

    FAttributes empty;
    CmTime untouched(3);
    EXPECT_FALSE(untouched.restoreAttributes(&empty));
    EXPECT_EQ(untouched.getSeconds(), 3);
}

TEST(TimeValue, InterfaceAnswersTheWallClock) {
    TimeZoneScope zone("Europe/Berlin");
    CmTime time = CmTime::standardTime(CmDate(1, 7, 2024), 23, 30, 15);
    Orvanta::ITime* face = nullptr;
    ASSERT_EQ(time.queryInterface(Orvanta::ITime::iid.toTUID(), reinterpret_cast<void**>(&face)), kResultOk);
    int32 hour = -1, minute = -1, second = -1;
    EXPECT_EQ(face->getHour(&hour), kResultOk);
    EXPECT_EQ(face->getMinute(&minute), kResultOk);
    EXPECT_EQ(face->getSecond(&second), kResultOk);
    EXPECT_EQ(hour, 0);
    EXPECT_EQ(minute, 30);
    EXPECT_EQ(second, 15);
    EXPECT_EQ(face->getHour(nullptr), 2);

    CmDate date;
    EXPECT_EQ(face->getDate(static_cast<Orvanta::IDate*>(&date)), kResultOk);
    EXPECT_EQ(date.getDayNumber(), CmDate::dayNumber(2, 7, 2024));

    CmTime notADate(5);
    EXPECT_EQ(face->getDate(static_cast<Orvanta::ITime*>(&notADate)), 2);
    EXPECT_EQ(face->getDate(nullptr), 2);
    EXPECT_EQ(notADate.getSeconds(), 5);
    face->release();
    EXPECT_EQ(time.getRefCount(), 1);
}

TEST(TimeValue, SetToNowIsTheCurrentLocalTime) {
    TimeZoneScope zone("UTC");
    CmTime time;
    const int64 before = int64(::time(nullptr)) + CmTime::kUnixEpochOffset;
    EXPECT_EQ(time.setToNow(), kResultOk);
    const int64 after = int64(::time(nullptr)) + CmTime::kUnixEpochOffset;
    EXPECT_GE(time.getSeconds(), before);
    EXPECT_LE(time.getSeconds(), after);
}

TEST(TimeValue, PlugInsCreateTimesByTheInterfaceIdentifier) {
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::ITime::iid.toTUID());
    ASSERT_NE(made, nullptr);
    auto* time = static_cast<CmTime*>(cmObjectCast(made, CmTime::kClassName));
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->getSeconds(), 0);
    EXPECT_EQ(made->release(), 0);
}

}  // namespace
