// A draw port maps a view's coordinates onto the device, clips to the view
// and restores the device when it goes.
#include "drawing/tests/recordingdevice.h"
#include "drawing/udrawport.h"
#include "values/uview.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A root holding the device and a child at (10, 20) that draws through ports.
class PortFixture : public testing::Test {
protected:
    void SetUp() override {
        root->setDrawDevice(device);
        root->addView(view);
    }
    void TearDown() override {
        root->release();
        device->release();
    }

    RecordingDevice* device = new RecordingDevice;
    UView* root = new UView(URect(0, 0, 400, 400), "root");
    UView* view = new UView(URect(10, 20, 110, 120), "view");
};

struct MappingCase {
    const char* name;
    UPoint scale;
    std::function<void(UDrawPort&)> draw;
    std::string expected;
};

TEST_F(PortFixture, MapsEveryCoordinateByTheTranslationAndScale) {
    const MappingCase cases[] = {
        {"lineTo", {1, 1}, [](UDrawPort& p) { p.lineTo({5, 5}); }, "lineTo 15 25"},
        {"moveTo scaled", {2, 3}, [](UDrawPort& p) { p.moveTo({5, 5}); }, "moveTo 20 35"},
        {"moveBy is not translated", {1, 1}, [](UDrawPort& p) { p.moveBy({5, 5}); }, "moveBy 5 5"},
        {"moveBy is scaled", {2, 3}, [](UDrawPort& p) { p.moveBy({5, 5}); }, "moveBy 10 15"},
        {"fillRect", {2, 3}, [](UDrawPort& p) { p.fillRect({1, 1, 4, 4}); }, "fillRect 12 23 18 32"},
        {"radius unchanged", {2, 3}, [](UDrawPort& p) { p.fillRoundRect({1, 1, 4, 4}, 6); },
         "fillRoundRect 12 23 18 32 r6"},
        {"string baseline", {1, 1}, [](UDrawPort& p) { p.drawString("hi", {0, 12}); }, "drawString hi 10 32"},
        {"margin unchanged", {1, 1}, [](UDrawPort& p) { p.drawStringInRect("a", {0, 0, 5, 5}, 0, 3); },
         "drawStringInRect a 10 20 15 25 m3"},
        {"scroll offset unchanged", {1, 1}, [](UDrawPort& p) { p.scrollRect({0, 0, 5, 5}, {0, 4}); },
         "scrollRect 10 20 15 25 by 0 4"},
        {"polygon copy", {2, 2}, [](UDrawPort& p) {
             UPolygon polygon;
             polygon.addPoint({1, 2});
             polygon.addPoint({3, 4});
             p.fillPolygon(polygon);
             EXPECT_EQ(polygon.getCoords()[0], 1);
         },
         "fillPolygon 12 24 16 28"},
        {"transform info", {2, 3}, [](UDrawPort& p) {
             UDrawInfo info;
             p.getTransformInfo(info);
         },
         "transform 10 20 2 3"},
    };
    for (const MappingCase& c : cases) {
        UDrawPort port(view);
        port.scaleBy(c.scale);
        c.draw(port);
        EXPECT_EQ(device->last(), c.expected) << c.name;
    }
}

TEST_F(PortFixture, AnIdentityPortForwardsCoordinatesUnchanged) {
    UDrawPort port(root);
    port.lineTo({5, 5});
    port.frameEllipse({1, 2, 3, 4});
    EXPECT_EQ(device->calls[device->calls.size() - 2], "lineTo 5 5");
    EXPECT_EQ(device->last(), "frameEllipse 1 2 3 4");
}

TEST_F(PortFixture, LineSegmentsAreMappedInTheCallersArray) {
    int32 values[8] = {0, 0, 1, 1, 2, 2, 3, 3};
    {
        UDrawPort port(view);
        port.scaleBy({2, 2});
        port.drawLineSegments(values, 8);
    }
    const int32 mapped[8] = {10, 20, 12, 22, 14, 24, 16, 26};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(values[i], mapped[i]) << i;
}

TEST_F(PortFixture, AVerticallyScaledPortScalesTheFontSize) {
    UFont font(0, "DejaVu Sans", 12, 0, 0, 1.0f);
    UDrawPort port(view);
    port.setFont(font);
    EXPECT_EQ(device->font.getSize(), 12);
    port.scaleBy({1, 2});
    port.setFont(font);
    EXPECT_EQ(device->font.getSize(), 24);
    EXPECT_EQ(font.getSize(), 12);
    EXPECT_EQ(port.getStringWidth("abc"), 21) << "device pixels, not divided by the scale";
}

TEST_F(PortFixture, ClipsToTheVisiblePartAndRestoresTheDeviceClip) {
    device->clip = URect(0, 0, 60, 70);
    {
        UDrawPort port(view);
        EXPECT_EQ(device->clip, URect(10, 20, 60, 70));
        URect clip;
        port.getClipRect(clip);
        EXPECT_EQ(clip, URect(0, 0, 50, 50));
        port.setClipRect(URect(200, 200, 300, 300));
        EXPECT_TRUE(device->clip.isEmpty());
        port.setClipRect(URect(5, 5, 500, 500));
        EXPECT_EQ(device->clip, URect(15, 25, 60, 70));
    }
    EXPECT_EQ(device->clip, URect(0, 0, 60, 70));
    EXPECT_EQ(device->last(), "endDraw");
}

TEST_F(PortFixture, PrepareMovesOnceAndUnprepareOnlyAfterPrepare) {
    root->removeView(view);
    view->release();
    // A view with a 3-pixel border: its client area starts at (3, 3).
    class Bordered : public UView {
    public:
        using UView::UView;
        void updateClientRect() override { clientRect = URect(3, 3, size.getWidth() - 3, size.getHeight() - 3); }
    };
    view = new Bordered(URect(10, 20, 110, 120), "bordered");
    root->addView(view);
    UDrawPort port(view);
    port.lineTo({0, 0});
    EXPECT_EQ(device->last(), "lineTo 13 23");
    port.unprepare();
    port.lineTo({0, 0});
    EXPECT_EQ(device->last(), "lineTo 13 23");
    port.prepare();
    port.prepare();
    port.lineTo({0, 0});
    EXPECT_EQ(device->last(), "lineTo 10 20");
    port.unprepare();
    port.lineTo({0, 0});
    EXPECT_EQ(device->last(), "lineTo 13 23");
}

TEST_F(PortFixture, ClearRectFillsWithTheWindowBackgroundOnce) {
    UDrawPort port(view);
    port.setBrush(5);
    port.clearRect({0, 0, 4, 4});
    EXPECT_EQ(device->last(), "fillRect 10 20 14 24");
    EXPECT_EQ(device->brush, UBrush(1));
}

TEST_F(PortFixture, PensBrushesAndShadowsReachTheDeviceUnscaled) {
    UDrawPort port(view);
    port.scaleBy(UPoint(3, 3));
    UPen wide(12);
    wide.width = 2;
    wide.alpha = 0.5f;
    port.setPen(wide);
    EXPECT_EQ(device->pen.width, 2);
    EXPECT_FLOAT_EQ(device->pen.alpha, 0.5f);
    EXPECT_EQ(device->pen.getColor(), UColor(12));
    port.setBrush(18);
    EXPECT_EQ(device->brush.getColor(), UColor(18));
    EXPECT_EQ(&port.getBrush(), &device->brush);
    port.setShadow(nullptr);
    EXPECT_EQ(device->calls.back(), "no shadow");
}

TEST_F(PortFixture, ACopiedPortHoldsItsOwnReferenceAndRestoresNothing) {
    const int32 before = device->getRefCount();
    auto* port = new UDrawPort(view);
    UDrawPort* copy = port->clone();
    EXPECT_EQ(copy->getDevice(), device);
    EXPECT_EQ(device->getRefCount(), before + 2);
    const size_t callsBefore = device->calls.size();
    copy->release();
    EXPECT_EQ(device->calls.size(), callsBefore);
    port->release();
    EXPECT_EQ(device->getRefCount(), before);
}

TEST(DrawPort, AViewWithoutDeviceGivesAnInertPort) {
    UView lonely(URect(0, 0, 10, 10), "lonely");
    UDrawPort port(&lonely);
    EXPECT_EQ(port.getDevice(), nullptr);
}

}  // namespace
