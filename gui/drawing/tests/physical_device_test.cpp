// Physical devices: what reaches the context and when (the state record),
// the pixel rules of the shapes, shadows and the pixels themselves.
#include "drawing/ushadow.h"
#include "drawing/tests/recordingcanvas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Lines = std::vector<std::string>;

class DeviceFixture : public testing::Test {
protected:
    DeviceFixture() {
        device.setClipRect(URect(0, 0, 100, 100));
        device.beginDraw();
        device.canDraw();
        canvas.calls.clear();
    }
    ~DeviceFixture() override { device.endDraw(); }

    RecordingCanvas canvas;
    CanvasDevice device{&canvas};
};

TEST_F(DeviceFixture, TheSamePenSetsTheStrokeColourOnceAndAnOpacityChangeAgain) {
    UPen pen(12);
    device.setPen(pen);
    device.frameRect(URect(1, 1, 5, 5));
    device.setPen(pen);
    device.frameRect(URect(1, 1, 5, 5));
    EXPECT_EQ(canvas.starting("strokeColor").size(), 1u);
    pen.alpha = 0.5f;
    device.setPen(pen);
    device.frameRect(URect(1, 1, 5, 5));
    EXPECT_EQ(canvas.starting("strokeColor"), (Lines{"strokeColor 1 0 0 1", "strokeColor 1 0 0 0.5"}));
}

TEST_F(DeviceFixture, AHalfOpaqueFillDoesNotMakeTheNextStrokeHalfOpaque) {
    UBrush brush(18);
    brush.alpha = 0.5f;
    device.setBrush(brush);
    device.fillRect(URect(0, 0, 10, 10));
    device.setPen(18);
    device.frameRect(URect(0, 0, 10, 10));
    EXPECT_EQ(canvas.starting("fillColor"), (Lines{"fillColor 0 0 1 0.5"}));
    EXPECT_EQ(canvas.starting("strokeColor"), (Lines{"strokeColor 0 0 1 1"}));
}

TEST_F(DeviceFixture, OnlyAChangedClipRestoresTheContext) {
    device.setClipRect(URect(0, 0, 100, 100));
    device.fillRect(URect(0, 0, 10, 10));
    EXPECT_TRUE(canvas.starting("restore").empty());
    device.setClipRect(URect(5, 5, 50, 50));
    device.fillRect(URect(0, 0, 10, 10));
    EXPECT_EQ(canvas.starting("clip"), (Lines{"clip 5 5 45 45"}));
    EXPECT_EQ(canvas.starting("restore").size(), 1u);
    // The record was reset with the clip: the brush colour goes again.
    EXPECT_EQ(canvas.starting("fillColor").size(), 2u);
}

TEST_F(DeviceFixture, AnEmptyOrInvertedClipDrawsNothing) {
    device.setClipRect(URect(50, 50, 10, 10));
    URect clip;
    device.getClipRect(clip);
    EXPECT_EQ(clip, Orvanta::Rect(10, 10, 10, 10));
    device.fillRect(URect(0, 0, 10, 10));
    device.setPen(0);
    device.moveTo(UPoint(0, 0));
    device.lineTo(UPoint(20, 20));
    EXPECT_TRUE(canvas.starting("fillRect").empty());
    EXPECT_TRUE(canvas.starting("stroke").empty());
    EXPECT_EQ(device.getPenPosition(), (Orvanta::Point{20, 20}));
}

struct ShapeCase {
    const char* name;
    std::function<void(UPhysicalDrawDevice&)> draw;
    Lines expected;  // the lines from the first translate, or the fill
};

TEST_F(DeviceFixture, ShapesFollowThePixelRules) {
    UPolygon triangle(6);
    triangle.setStartPoint({0, 0});
    triangle.addPoint({10, 0});
    triangle.addPoint({0, 10});
    const ShapeCase cases[] = {
        {"frameRect", [](auto& d) { d.frameRect(URect(10, 10, 20, 20)); },
         {"translate 0.5 0.5", "strokeRect 10 10 9 9"}},
        {"fillRect", [](auto& d) { d.fillRect(URect(10, 10, 20, 20)); }, {"fillRect 10 10 10 10"}},
        {"clearRect", [](auto& d) { d.clearRect(URect(10, 10, 20, 20)); },
         {"translate 0.5 0.5", "fillRect 10 10 10 10"}},
        {"tallLine",
         [](auto& d) {
             d.moveTo(UPoint(5, -100000));
             d.lineTo(UPoint(5, 100000));
         },
         {"translate 0.5 0.5", "moveTo 5 -5", "lineTo 5 110", "stroke"}},
        {"lineOutsideTheClamp",
         [](auto& d) {
             d.moveTo(UPoint(-50, 0));
             d.lineTo(UPoint(-50, 50));
         },
         {}},
        {"slantedLineLeftToRight",
         [](auto& d) {
             d.moveTo(UPoint(50, 40));
             d.lineTo(UPoint(10, 0));
         },
         {"translate 0.5 0.5", "moveTo 10 0", "lineTo 50 40", "stroke"}},
        {"segmentsClamped",
         [](auto& d) {
             int32 values[] = {0, 0, 500, 5, 1, 2};
             d.drawLineSegments(values, 6);
         },
         {"translate 0.5 0.5", "segments 0 0 110 5"}},
        {"polygonFrame", [&](auto& d) { d.framePolygon(triangle); },
         {"translate 0.5 0.5", "moveTo 0 0", "lineTo 10 0", "lineTo 0 10", "lineTo 0 0", "stroke"}},
        {"polyline", [&](auto& d) { d.drawPolyline(triangle); },
         {"translate 0.5 0.5", "moveTo 0 0", "lineTo 10 0", "lineTo 0 10", "stroke"}},
        {"eraseLeavesThePixels", [](auto& d) { d.eraseRect(URect(0, 0, 10, 10)); }, {}},
        {"emptyRectangles",
         [](auto& d) {
             d.frameRect(URect(5, 5, 5, 9));
             d.fillRect(URect(5, 5, 9, 5));
         },
         {}},
    };
    for (const ShapeCase& c : cases) {
        canvas.calls.clear();
        device.setPen(0);
        device.setBrush(1);
        c.draw(device);
        Lines drawn;
        for (const std::string& line : canvas.calls)
            if (line.rfind("strokeColor", 0) && line.rfind("fillColor", 0) && line.rfind("lineWidth", 0) &&
                line.rfind("save", 0) && line.rfind("restore", 0) && line.rfind("antialias", 0))
                drawn.push_back(line);
        EXPECT_EQ(drawn, c.expected) << c.name;
    }
}

TEST_F(DeviceFixture, OnlyLinesDrawnWithLineToAreDotted) {
    UPen dotted(0);
    dotted.dash = 1;
    device.setPen(dotted);
    device.frameRect(URect(0, 0, 10, 10));
    device.frameEllipse(URect(0, 0, 10, 10));
    EXPECT_TRUE(canvas.starting("dash").empty());
    device.moveTo(UPoint(0, 0));
    device.lineTo(UPoint(0, 10));
    EXPECT_EQ(canvas.starting("dash"), (Lines{"dash 2 0"}));
}

TEST_F(DeviceFixture, NoPenAndNoBrushDrawNothing) {
    UPen none(0);
    none.style = 2;
    device.setPen(none);
    UBrush empty(0);
    empty.mode = 2;
    device.setBrush(empty);
    device.frameRect(URect(0, 0, 10, 10));
    device.fillRect(URect(0, 0, 10, 10));
    device.fillEllipse(URect(0, 0, 10, 10));
    device.moveTo(UPoint(0, 0));
    device.lineTo(UPoint(0, 10));
    for (const std::string& line : canvas.calls) {
        EXPECT_NE(line.rfind("stroke ", 0), 0u) << line;
        EXPECT_NE(line, "stroke");
        EXPECT_NE(line.rfind("fill", 0) == 0 && line.rfind("fillColor", 0) != 0, true) << line;
    }
}

TEST_F(DeviceFixture, ShadowsReachTheContextOnceAndAreDrawnUnderTheShape) {
    const UShadow shadow(UPoint(3, 3), UColor(0), 0.0f, 1.0f);
    device.setShadow(&shadow);
    device.setBrush(12);
    device.fillRect(URect(10, 10, 20, 20));
    device.fillRect(URect(10, 10, 20, 20));
    EXPECT_EQ(canvas.starting("shadow"), (Lines{"shadow 3 3 0 1"}));
    const plat::draw::Image& pixels = canvas.target();
    EXPECT_EQ(pixels.pixel(12, 12), 0xFFFF0000u);  // the shape
    EXPECT_EQ(pixels.pixel(22, 22), 0xFF000000u);  // its shadow, 3 down and right
    EXPECT_EQ(pixels.pixel(9, 9), 0u);
    device.setShadow(nullptr);
    device.fillRect(URect(50, 50, 60, 60));
    EXPECT_EQ(canvas.starting("shadow").back(), "shadow 0 0 0 0");
    EXPECT_EQ(pixels.pixel(61, 61), 0u);
}

TEST_F(DeviceFixture, ABlurredShadowFadesOut) {
    const UShadow shadow(UPoint(0, 0), UColor(0), 3.0f, 1.0f);
    device.setShadow(&shadow);
    device.setBrush(1);
    device.fillRect(URect(40, 40, 60, 60));
    const plat::draw::Image& pixels = canvas.target();
    const uint32 alphaNear = pixels.pixel(38, 50) >> 24, alphaFar = pixels.pixel(35, 50) >> 24;
    EXPECT_GT(alphaNear, alphaFar);
    EXPECT_GT(alphaNear, 0u);
    EXPECT_EQ(pixels.pixel(50, 50), 0xFFFFFFFFu);
}

TEST(PhysicalDevice, IdentityAndABareDevice) {
    CanvasDevice device(nullptr);
    EXPECT_TRUE(device.isTypeOf("UPhysicalDrawDevice"));
    EXPECT_TRUE(device.isTypeOf("UDrawDevice"));
    EXPECT_FALSE(device.isTypeOf("UScreen"));
    EXPECT_EQ(device.getContext(), nullptr);
    EXPECT_EQ(device.getPhysicalDevice(), &device);
    // Without a context the members still change.
    device.setPen(12);
    device.moveTo(UPoint(4, 5));
    device.lineTo(UPoint(6, 7));
    EXPECT_EQ(device.getPen().getColor(), UColor(12));
    EXPECT_EQ(device.getPenPosition(), (Orvanta::Point{6, 7}));
    URect clip;
    device.getClipRect(clip);
    EXPECT_EQ(clip, Orvanta::Rect(-30000, -30000, 30000, 30000));
    EXPECT_EQ(device.getMinCoordinate(), -30005);
    EXPECT_EQ(device.getMaxCoordinate(), 30010);
}

TEST(PhysicalDevice, ResetStateAndIndexedPensAndBrushes) {
    CanvasDevice device(nullptr);
    UPen wide(12);
    wide.width = 4;
    wide.dash = 1;
    device.setPen(wide);
    device.setPen(3);
    EXPECT_EQ(device.getPen().width, 1);
    EXPECT_EQ(device.getPen().dash, 0);
    UBrush clear(5);
    clear.alpha = 0.25f;
    device.setBrush(clear);
    device.setBrush(7);
    EXPECT_EQ(device.getBrush().pattern, 1);
    EXPECT_FLOAT_EQ(device.getBrush().alpha, 0.25f);
    device.setClipRect(URect(1, 1, 2, 2));
    device.resetState();
    EXPECT_EQ(device.getBrush().getColor(), UColor(1));
    EXPECT_EQ(device.getBrush().pattern, 0);
    EXPECT_EQ(device.getPen().getColor(), UColor(0));
    URect clip;
    device.getClipRect(clip);
    EXPECT_EQ(clip.left, -30000);
}

TEST(PhysicalDevice, FillsSetExactlyTheirPixels) {
    plat::draw::Canvas canvas(plat::draw::Image(20, 20));
    CanvasDevice device(&canvas);
    device.beginDraw();
    device.setBrush(12);
    device.fillRect(URect(0, 0, 10, 10));
    device.endDraw();
    const plat::draw::Image& pixels = canvas.target();
    for (int32 y = 0; y < 20; ++y)
        for (int32 x = 0; x < 20; ++x)
            ASSERT_EQ(pixels.pixel(x, y), x < 10 && y < 10 ? 0xFFFF0000u : 0u) << x << "," << y;
}

}  // namespace
