// The binary and attribute forms of rectangles, points, colours, brushes,
// pens and polygons: exact bytes on a big-endian stream, round trips in both
// byte orders, old brush records and refused polygon records.
#include "base/fattributes.h"
#include "base/tests/storedbytes.h"
#include "drawing/ubrush.h"
#include "drawing/upen.h"
#include "drawing/upolygon.h"
#include "drawing/ushadow.h"
#include "storage/fnewarchive.h"
#include "storage/tests/streamonlyarchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

// A plain archive that reads and writes as the given class version.
class VersionArchive : public StreamOnlyArchive {
public:
    VersionArchive(FStream* stream, bool writing, int32 classVersion) : StreamOnlyArchive(stream, writing) {
        version = classVersion;
    }
};

Bytes floatBytes(float value) { return bigEndian(std::bit_cast<uint32>(value), 4); }

struct FormCase {
    const char* name;
    std::function<CmObject*()> make;
    Bytes bigEndianBytes;
    // The widths of the fields, in order, which a little-endian stream turns around.
    std::vector<int32> fieldWidths;
};

Bytes littleEndianOf(const Bytes& bigEndianBytes, const std::vector<int32>& widths) {
    Bytes turned;
    auto field = bigEndianBytes.begin();
    for (int32 width : widths) {
        turned.insert(turned.end(), std::make_reverse_iterator(field + width), std::make_reverse_iterator(field));
        field += width;
    }
    EXPECT_EQ(field, bigEndianBytes.end());
    return turned;
}

Bytes writtenBytes(CmObject* object, int16 order, int32 version) {
    FMemoryStream stream;
    stream.byteOrder = order;
    VersionArchive archive(&stream, true, version);
    EXPECT_TRUE(object->write(&archive));
    return bytesOf(stream);
}

class StoredForms : public testing::TestWithParam<FormCase> {};

TEST_P(StoredForms, WriteTheExactBytesInBothOrders) {
    CmObject* object = GetParam().make();
    EXPECT_EQ(writtenBytes(object, Orvanta::FStreamer::kBigEndian, 2), GetParam().bigEndianBytes);
    EXPECT_EQ(writtenBytes(object, Orvanta::FStreamer::kLittleEndian, 2),
              littleEndianOf(GetParam().bigEndianBytes, GetParam().fieldWidths));
    object->release();
}

TEST_P(StoredForms, ReadBackInBothByteOrders) {
    for (int16 order : {Orvanta::FStreamer::kBigEndian, Orvanta::FStreamer::kLittleEndian}) {
        CmObject* original = GetParam().make();
        const Bytes written = writtenBytes(original, order, 2);
        FMemoryStream stream;
        stream.byteOrder = order;
        stream.writeRaw(written.data(), int64(written.size()));
        stream.rewind();
        VersionArchive reader(&stream, false, 2);
        CmObject* read = FClassRegistry::instance().createObject(original->getClassName());
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->read(&reader));
        EXPECT_EQ(stream.tell(), int64(written.size()));
        EXPECT_EQ(writtenBytes(read, order, 2), written) << "order " << order;
        read->release();
        original->release();
    }
}

TEST_P(StoredForms, ACutRecordFails) {
    CmObject* original = GetParam().make();
    Bytes cut = writtenBytes(original, Orvanta::FStreamer::kBigEndian, 2);
    cut.pop_back();
    auto stream = streamHolding(cut);
    VersionArchive reader(stream.get(), false, 2);
    CmObject* read = FClassRegistry::instance().createObject(original->getClassName());
    EXPECT_FALSE(read->read(&reader));
    read->release();
    original->release();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredForms,
    testing::Values(
        FormCase{"Rect", [] { return new URect(1, -2, 3, -4); },
                 int32Bytes(-2) + int32Bytes(1) + int32Bytes(-4) + int32Bytes(3), {4, 4, 4, 4}},
        FormCase{"Point", [] { return new UPoint(5, -6); }, int32Bytes(5) + int32Bytes(-6), {4, 4}},
        FormCase{"ColorIsRedBlueGreen", [] { return new UColor(uint16(1), uint16(2), uint16(3)); },
                 Bytes{0, 1, 0, 3, 0, 2}, {2, 2, 2}},
        FormCase{"Brush",
                 [] {
                     auto* brush = new UBrush(12);
                     brush->mode = 2;
                     brush->alpha = 0.5f;
                     brush->antialias = true;
                     return brush;
                 },
                 Bytes{0xFF, 0, 0, 0, 0, 0} + int16Bytes(2) + int16Bytes(1) + floatBytes(0.5f) + int16Bytes(1),
                 {2, 2, 2, 2, 2, 4, 2}},
        FormCase{"Pen",
                 [] {
                     auto* pen = new UPen(18);
                     pen->style = 2;
                     pen->dash = 1;
                     pen->width = 3;
                     return pen;
                 },
                 Bytes{0, 0, 0xFF, 0, 0, 0} + int16Bytes(2) + int16Bytes(1) + int32Bytes(3) + floatBytes(1.0f) +
                     int16Bytes(0),
                 {2, 2, 2, 2, 2, 4, 4, 2}},
        FormCase{"Polygon",
                 [] {
                     auto* polygon = new UPolygon(2);
                     polygon->setStartPoint({1, 2});
                     polygon->addPoint({-3, 4});
                     return polygon;
                 },
                 int32Bytes(4) + int32Bytes(1) + int32Bytes(2) + int32Bytes(-3) + int32Bytes(4), {4, 4, 4, 4, 4}},
        FormCase{"EmptyPolygon", [] { return new UPolygon(0); }, int32Bytes(0), {4}},
        FormCase{"ShadowIsOffsetColorAlphaBlur",
                 [] { return new UShadow(UPoint(2, -3), UColor(uint16(0x0102), uint16(0x0304), uint16(0x0506)), 1.5f, 0.25f); },
                 int32Bytes(2) + int32Bytes(-3) + Bytes{1, 2, 5, 6, 3, 4} + floatBytes(0.25f) + floatBytes(1.5f),
                 {4, 4, 2, 2, 2, 4, 4}}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(StoredBrush, TheArchiveRecordsVersion2) {
    auto stream = bigEndianStream();
    UBrush brush(3);
    brush.antialias = true;
    {
        FNewArchive writer(stream.get(), true);
        ASSERT_TRUE(writer.writeObject(&brush));
    }
    stream->rewind();
    FNewArchive reader(stream.get(), false);
    auto* read = static_cast<UBrush*>(reader.readObject("UBrush"));
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->antialias);
    EXPECT_TRUE(*read == brush);
    read->release();
}

TEST(StoredBrush, AVersion1RecordHasNoAntialias) {
    const Bytes data = Bytes{0, 0, 0, 0, 0xFF, 0} + int16Bytes(0) + int16Bytes(1) + floatBytes(0.25f);
    const Bytes record = int32Bytes(FNewArchive::kClassDeclaration) + textBytes("CmObject") + int16Bytes(0) +
                         int32Bytes(FNewArchive::kClassDefinition) + textBytes("UBrush") + int16Bytes(1) +
                         int32Bytes(int32(data.size())) + data;
    auto stream = streamHolding(record);
    FNewArchive reader(stream.get(), false);
    auto* read = static_cast<UBrush*>(reader.readObject("UBrush"));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->antialias);
    EXPECT_EQ(read->alpha, 0.25f);
    EXPECT_EQ(read->getColor().getRGB(), 0x00FF00u);  // red, blue, green on the stream
    EXPECT_EQ(reader.getResult(), FArchive::kResultGood);
    read->release();
}

TEST(StoredPolygon, RefusesCountsTheStreamCannotHold) {
    for (const Bytes& record : {int32Bytes(3) + int32Bytes(1) + int32Bytes(2) + int32Bytes(3),
                                int32Bytes(-2), int32Bytes(0x7FFFFFFE), int32Bytes(4) + int32Bytes(1)}) {
        UPolygon polygon(4);
        polygon.setStartPoint({9, 9});
        auto stream = streamHolding(record);
        StreamOnlyArchive reader(stream.get(), false);
        EXPECT_FALSE(polygon.read(&reader));
        EXPECT_EQ(polygon.getCount(), 2);
        EXPECT_EQ(polygon.getPoint(0), (Orvanta::Point{9, 9}));
    }
}

TEST(StoredPolygon, ReadingGrowsTheArrayAndKeepsTheBox) {
    UPolygon polygon(0);
    polygon.setBounds({1, 1, 2, 2});
    auto stream = streamHolding(int32Bytes(6) + int32Bytes(10) + int32Bytes(20) + int32Bytes(30) +
                                int32Bytes(40) + int32Bytes(50) + int32Bytes(60));
    StreamOnlyArchive reader(stream.get(), false);
    ASSERT_TRUE(polygon.read(&reader));
    EXPECT_EQ(polygon.getPointCount(), 3);
    EXPECT_EQ(polygon.getPoint(2), (Orvanta::Point{50, 60}));
    EXPECT_EQ(polygon.getBounds(), Orvanta::Rect(1, 1, 2, 2));
}

TEST(StoredAttributes, RectPointColorAndBrush) {
    FAttributes attributes;
    ASSERT_TRUE(URect(-1, 2, 3, 4).storeAttributes(&attributes));
    EXPECT_EQ(attributes.intValue("L"), -1);
    EXPECT_EQ(attributes.intValue("B"), 4);
    FAttributes onlyLeftRight;
    onlyLeftRight.setInt("L", 7);
    onlyLeftRight.setInt("R", 9);
    URect rect(1, 2, 3, 4);
    EXPECT_TRUE(rect.restoreAttributes(&onlyLeftRight));
    EXPECT_EQ(rect, Orvanta::Rect(7, 2, 9, 4));

    FAttributes pointAttributes;
    UPoint(3, -4).storeAttributes(&pointAttributes);
    EXPECT_EQ(pointAttributes.intValue("H"), 3);
    UPoint point;
    point.restoreAttributes(&pointAttributes);
    EXPECT_EQ(point, (Orvanta::Point{3, -4}));

    FAttributes colorAttributes;
    UColor(uint32(0x123456u)).storeAttributes(&colorAttributes);
    EXPECT_EQ(colorAttributes.intValue("Green"), 0x3400);
    UColor color;
    color.restoreAttributes(&colorAttributes);
    EXPECT_EQ(color.getRGB(), 0x123456u);

    UBrush brush(13);
    brush.mode = -2;
    brush.alpha = 0.75f;
    brush.antialias = true;
    FAttributes brushAttributes;
    ASSERT_TRUE(brush.storeAttributes(&brushAttributes));
    EXPECT_EQ(brushAttributes.intValue("Mode"), -2);
    EXPECT_EQ(brushAttributes.intValue("Antialias"), 1);
    ASSERT_NE(brushAttributes.getAttributes("Color"), nullptr);
    UBrush restored;
    EXPECT_TRUE(restored.restoreAttributes(&brushAttributes));
    EXPECT_TRUE(restored == brush);
    FAttributes empty;
    EXPECT_TRUE(restored.restoreAttributes(&empty));
    EXPECT_TRUE(restored == brush);
}

}  // namespace
