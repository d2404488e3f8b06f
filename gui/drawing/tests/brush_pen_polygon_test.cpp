// Brushes, pens and polygons as values: defaults, copying, the shared
// pattern object, growing the point array and the box.
#include "drawing/ubrush.h"
#include "drawing/upen.h"
#include "drawing/upolygon.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Brush, Defaults) {
    const UBrush brush;
    EXPECT_EQ(brush.getColor().getRGB(), 0xFFFFFFu);
    EXPECT_EQ(brush.mode, 0);
    EXPECT_EQ(brush.pattern, 1);
    EXPECT_EQ(brush.alpha, 1.0f);
    EXPECT_FALSE(brush.antialias);
    EXPECT_EQ(brush.getPatternObject(), nullptr);
    EXPECT_EQ(UBrush(18).getColor().getRGB(), 0x0000FFu);
    EXPECT_EQ(UBrush(UColor(uint32(0x010203u))).getColor().getRGB(), 0x010203u);
    EXPECT_EQ(UBrush::classRecord.getVersion(), 2);
}

TEST(Brush, CopyingStartsOverWithOpacityAssignmentTakesIt) {
    UBrush source(12);
    source.mode = 2;
    source.pattern = 4;
    source.alpha = 0.5f;
    source.antialias = true;
    const UBrush copied(source);
    EXPECT_EQ(copied.alpha, 1.0f);
    EXPECT_FALSE(copied.antialias);
    EXPECT_EQ(copied.mode, 2);
    EXPECT_EQ(copied.pattern, 4);
    EXPECT_EQ(copied.getColor(), source.getColor());
    EXPECT_TRUE(copied != source);
    UBrush assigned;
    assigned = source;
    EXPECT_EQ(assigned.alpha, 0.5f);
    EXPECT_TRUE(assigned == source);
}

TEST(Brush, ThePatternObjectIsShared) {
    auto* pattern = new CmObject;
    {
        UBrush brush(pattern);
        EXPECT_EQ(brush.getColor().getRGB(), 0u);
        EXPECT_EQ(pattern->getRefCount(), 2);
        UBrush copied(brush);
        UBrush assigned;
        assigned = brush;
        EXPECT_EQ(pattern->getRefCount(), 4);
        EXPECT_TRUE(assigned == UBrush(int32(0)));  // not compared
        brush.setPatternObject(pattern);
        EXPECT_EQ(pattern->getRefCount(), 4);
        copied.setPatternObject(nullptr);
        EXPECT_EQ(pattern->getRefCount(), 3);
    }
    EXPECT_EQ(pattern->getRefCount(), 1);
    pattern->release();
}

TEST(Pen, DefaultsAndCopies) {
    UPen pen;
    EXPECT_EQ(pen.getColor().getRGB(), 0u);
    EXPECT_EQ(pen.style, 0);
    EXPECT_EQ(pen.dash, 0);
    EXPECT_EQ(pen.width, 1);
    EXPECT_EQ(pen.alpha, 1.0f);
    EXPECT_FALSE(pen.antialias);
    pen.alpha = 0.25f;
    pen.width = 3;
    pen.antialias = true;
    const UPen copied(pen);
    EXPECT_EQ(copied.alpha, 0.25f);
    EXPECT_EQ(copied.width, 3);
    EXPECT_TRUE(copied.antialias);
    EXPECT_EQ(UPen(12).getColor().getRGB(), 0xFF0000u);
}

std::vector<int32> entries(const UPolygon& polygon) {
    return {polygon.getCoords(), polygon.getCoords() + polygon.getCount()};
}

TEST(Polygon, RectangleOutline) {
    UPolygon polygon(2);
    EXPECT_EQ(polygon.getBounds(), Orvanta::Rect(32000, 32000, -32000, -32000));
    polygon.setRect({10, 20, 30, 40});
    EXPECT_EQ(entries(polygon), (std::vector<int32>{10, 20, 30, 20, 30, 40, 10, 40, 10, 20}));
    EXPECT_EQ(polygon.getBounds(), Orvanta::Rect(10, 20, 30, 40));
}

TEST(Polygon, GrowsBy512EntriesAndKeepsItsPoints) {
    UPolygon polygon(512);
    polygon.setStartPoint({0, 0});
    for (int32 i = 1; i < 256; ++i) polygon.addPoint({i, -i});
    EXPECT_EQ(polygon.getCapacity(), 512);
    polygon.addPoint({256, -256});
    EXPECT_EQ(polygon.getCapacity(), 1024);
    EXPECT_EQ(polygon.getPointCount(), 257);
    for (int32 i = 0; i < 257; ++i) ASSERT_EQ(polygon.getPoint(i), (Orvanta::Point{i, -i}));
    EXPECT_EQ(polygon.getBounds(), Orvanta::Rect(0, -256, 256, 0));
}

TEST(Polygon, WithoutRoomTheFirstPointMakesSome) {
    UPolygon polygon(0);
    polygon.setStartPoint({3, 4});
    EXPECT_EQ(polygon.getCapacity(), 512);
    EXPECT_EQ(polygon.getBounds(), Orvanta::Rect(3, 4, 3, 4));
}

TEST(Polygon, OffsetAndClearLeaveTheBox) {
    UPolygon polygon(8);
    polygon.setStartPoint({1, 1});
    polygon.addPoint({4, 6});
    polygon.offset(5, 5);
    EXPECT_EQ(entries(polygon), (std::vector<int32>{6, 6, 9, 11}));
    EXPECT_EQ(polygon.getBounds(), Orvanta::Rect(1, 1, 4, 6));
    polygon.clear();
    EXPECT_EQ(polygon.getCount(), 0);
    polygon.setStartPoint({-2, 3});
    EXPECT_EQ(polygon.getBounds(), Orvanta::Rect(-2, 1, 4, 6));
}

TEST(Polygon, CopiesHoldTheirOwnPoints) {
    UPolygon polygon(4);
    polygon.setRect({0, 0, 2, 2});
    UPolygon* copy = polygon.clone();
    polygon.offset(1, 1);
    EXPECT_EQ(copy->getCapacity(), polygon.getCapacity());
    EXPECT_EQ(entries(*copy), (std::vector<int32>{0, 0, 2, 0, 2, 2, 0, 2, 0, 0}));
    EXPECT_EQ(copy->getBounds(), polygon.getBounds());
    copy->release();
}

}  // namespace
