// Dates as value objects: ordering, hashing, the stored forms, the interface
// offered to plug-ins and the host class behind it.
#include "services/cmdate.h"

#include "base/classregistry.h"
#include "base/fattributes.h"
#include "storage/fmemorystream.h"
#include "storage/hostclasses.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>

namespace {

TEST(DateValue, ComparesAndHashesByDayNumber) {
    const CmDate early(2451545u), same(2451545u), late(2451546u);
    EXPECT_TRUE(early.isEqual(&same));
    EXPECT_FALSE(early.isEqual(&late));
    EXPECT_EQ(early.compare(&same), 0);
    EXPECT_EQ(early.compare(&late), -1);
    EXPECT_EQ(late.compare(&early), 1);
    EXPECT_EQ(early.hash(100), 45u);
    EXPECT_EQ(early.hash(0), 0u);

    const CmObject stranger;
    EXPECT_FALSE(early.isEqual(&stranger));
    EXPECT_FALSE(early.isEqual(nullptr));
}

TEST(DateValue, ArchiveFormIsTheDayNumberInTheStreamsByteOrder) {
    FMemoryStream stream;
    stream.byteOrder = Orvanta::FStreamer::kBigEndian;
    StreamOnlyArchive writer(&stream, true);
    ASSERT_TRUE(CmDate(2451545u).write(&writer));
    ASSERT_EQ(stream.getSize(), 4);
    const uint8 expected[] = {0x00, 0x25, 0x68, 0x59};
    EXPECT_EQ(std::memcmp(stream.getData(), expected, 4), 0);

    stream.rewind();
    StreamOnlyArchive reader(&stream, false);
    CmDate read;
    ASSERT_TRUE(read.read(&reader));
    EXPECT_EQ(read.getDayNumber(), 2451545u);
    CmDate past(7u);
    EXPECT_FALSE(past.read(&reader));
    EXPECT_EQ(past.getDayNumber(), 7u);
}

TEST(DateValue, AttributeFormIsTheJulianKey) {
    FAttributes attributes;
    ASSERT_TRUE(CmDate(2451545u).storeAttributes(&attributes));
    int64 stored = 0;
    ASSERT_TRUE(attributes.getInt("Julian", stored));
    EXPECT_EQ(stored, 2451545);

    CmDate restored;
    EXPECT_TRUE(restored.restoreAttributes(&attributes));
    EXPECT_EQ(restored.getDayNumber(), 2451545u);

    FAttributes empty;
    CmDate untouched(12u);
    EXPECT_FALSE(untouched.restoreAttributes(&empty));
    EXPECT_EQ(untouched.getDayNumber(), 12u);
}

TEST(DateValue, InterfaceAnswersComponentsAndToday) {
    CmDate date(24, 12, 2006);
    Orvanta::IDate* face = nullptr;
    ASSERT_EQ(date.queryInterface(Orvanta::IDate::iid.toTUID(), reinterpret_cast<void**>(&face)), kResultOk);
    ASSERT_EQ(static_cast<CmDate*>(face), &date);
    EXPECT_EQ(date.getRefCount(), 2);

    int32 day = 0, month = 0, year = 0;
    EXPECT_EQ(face->getDay(&day), kResultOk);
    EXPECT_EQ(face->getMonth(&month), kResultOk);
    EXPECT_EQ(face->getYear(&year), kResultOk);
    EXPECT_EQ(day, 24);
    EXPECT_EQ(month, 12);
    EXPECT_EQ(year, 2006);
    EXPECT_EQ(face->getDay(nullptr), 2);

    const time_t now = time(nullptr);
    tm local;
    localtime_r(&now, &local);
    EXPECT_EQ(face->setToday(), kResultOk);
    EXPECT_EQ(date.getDayNumber(), CmDate::dayNumber(local.tm_mday, local.tm_mon + 1, local.tm_year + 1900));
    face->release();
    EXPECT_EQ(date.getRefCount(), 1);
}

TEST(DateValue, PlugInsCreateDatesByTheInterfaceIdentifier) {
    runDeferredRegistrations();
    Orvanta::FUnknown* made = FHostClasses::createObject(Orvanta::IDate::iid.toTUID());
    ASSERT_NE(made, nullptr);
    auto* date = static_cast<CmDate*>(cmObjectCast(made, CmDate::kClassName));
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->getDayNumber(), 0u);
    EXPECT_EQ(made->release(), 0);
}

TEST(DateValue, IsARegisteredClassThatClones) {
    ASSERT_NE(FClassRegistry::instance().findClass("CmDate"), nullptr);
    CmDate date(99u);
    CmObject* copy = date.clone();
    EXPECT_TRUE(copy->isEqual(&date));
    copy->release();
}

}  // namespace
