// Device-independent bitmaps (row lengths, pixel operations on words,
// rotations, sections), offscreens over them, the colour space and skin
// colours.
#include "description/uiwizard.h"
#include "drawing/tests/recordingcanvas.h"
#include "drawing/ucolorspace.h"
#include "drawing/udibitmap.h"
#include "drawing/udrawport.h"
#include "drawing/uoffscreen.h"
#include "drawing/uscheme.h"
#include "drawing/uskincolor.h"
#include "services/finitializer.h"
#include "values/ucontroller.h"
#include "values/uview.h"
#include "windows/udesktop.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32 argb(uint32 a, uint32 r, uint32 g, uint32 b) { return a << 24 | r << 16 | g << 8 | b; }

UDIBitmap* filled(int32 width, int32 height, std::initializer_list<uint32> words) {
    auto* dib = new UDIBitmap(UPoint(width, height), 32);
    auto word = words.begin();
    for (int32 y = 0; y < height; ++y)
        for (int32 x = 0; x < width && word != words.end(); ++x) dib->getRow(y)[x] = *word++;
    return dib;
}

TEST(DIBitmap, RowLengthsArePaddedTo64Bytes) {
    const struct {
        int32 width, depth, rowBytes;
    } cases[] = {{100, 32, 448}, {12, 1, 64}, {3, 4, 64}, {16, 32, 64}, {17, 32, 128}, {21, 24, 64}, {0, 32, 0}};
    for (const auto& c : cases) EXPECT_EQ(UDIBitmap::rowBytesFor(c.width, c.depth), c.rowBytes) << c.width;
    EXPECT_EQ(UDIBitmap::rowBytesFor(INT32_MAX, 32), -1);
    UDIBitmap dib(UPoint(100, 10), 32);
    EXPECT_EQ(dib.getRowBytes(), 448);
    ASSERT_NE(dib.getRow(9), nullptr);
    EXPECT_EQ(reinterpret_cast<uint8*>(dib.getRow(9)) - dib.getRawPixels(), 9 * 448);
    EXPECT_EQ(dib.getRow(10), nullptr);
    // Byte counts beyond what an int32 or the limit holds are refused.
    UDIBitmap refused(UPoint(30000, 30000), 32);
    EXPECT_EQ(refused.getRawPixels(), nullptr);
    EXPECT_EQ(refused.copySection(URect(0, 0, 5, 5)), nullptr);
}

TEST(DIBitmap, PixelOperationsOnWords) {
    UDIBitmap* dib = filled(3, 1, {argb(128, 200, 100, 50), argb(0, 9, 9, 9), argb(255, 1, 2, 3)});
    dib->premultiply();
    EXPECT_EQ(dib->getRow(0)[0], argb(128, 100, 50, 25));
    EXPECT_EQ(dib->getRow(0)[1], 0u);
    EXPECT_EQ(dib->getRow(0)[2], argb(255, 1, 2, 3));
    dib->getRow(0)[1] = argb(100, 100, 100, 99);  // premultiplied elsewhere: c == a
    dib->unpremultiply();
    EXPECT_EQ(dib->getRow(0)[1], argb(100, 255, 255, 252));  // clamped, never wrapped to 0
    EXPECT_EQ(dib->getRow(0)[0], argb(128, 199, 100, 50));
    dib->setAlpha(7);
    EXPECT_EQ(dib->getRow(0)[2] >> 24, 7u);
    dib->fill(UColor(uint32(0x336699u)));
    EXPECT_EQ(dib->getRow(0)[1], argb(255, 0x33, 0x66, 0x99));
    dib->release();
}

TEST(DIBitmap, KeyingMakesTheKeyTransparentAndTheRestOpaque) {
    UDIBitmap* dib = filled(2, 1, {argb(255, 255, 255, 255), argb(10, 1, 2, 3)});
    dib->setTransparentColor(UColor(1));
    EXPECT_EQ(dib->getRow(0)[0], 0u);
    EXPECT_EQ(dib->getRow(0)[1], argb(255, 1, 2, 3));
    EXPECT_TRUE(dib->isTransparent());
    dib->clearTransparentColor();
    EXPECT_EQ(dib->getRow(0)[0] >> 24, 255u);
    UDIBitmap opaque(UPoint(1, 1), 24);
    EXPECT_TRUE(opaque.isOpaque());
    EXPECT_FALSE(opaque.isTransparent());  // no alpha of its own, no key
    dib->release();
}

TEST(DIBitmap, RotationsAndTheirSizes) {
    const uint32 p = argb(255, 1, 0, 0), q = argb(255, 2, 0, 0);
    UDIBitmap* source = filled(2, 1, {p, q});
    UDIBitmap quarter(UPoint(1, 2), 32);
    ASSERT_TRUE(quarter.rotate90From(*source));
    EXPECT_EQ(quarter.getRow(0)[0], p);
    EXPECT_EQ(quarter.getRow(1)[0], q);
    UDIBitmap back(UPoint(1, 2), 32);
    ASSERT_TRUE(back.rotate270From(*source));
    EXPECT_EQ(back.getRow(0)[0], q);
    UDIBitmap half(UPoint(2, 1), 32);
    ASSERT_TRUE(half.rotate180From(*source));
    EXPECT_EQ(half.getRow(0)[0], q);
    UDIBitmap tooSmall(UPoint(1, 1), 32);
    EXPECT_FALSE(tooSmall.rotate90From(*source));
    EXPECT_FALSE(quarter.rotate180From(*source));
    UDIBitmap turned(UPoint(2, 1), 32);
    ASSERT_TRUE(turned.rotateFrom(*source, 0.0f));
    EXPECT_EQ(turned.getRow(0)[1], q);
    source->release();
}

TEST(DIBitmap, SectionsClipAndRowCopiesStayWithinBothBitmaps) {
    UDIBitmap* dib = filled(3, 2, {1, 2, 3, 4, 5, 6});
    dib->setOpacity(-1);
    auto* section = static_cast<UDIBitmap*>(dib->copySection(URect(1, 1, 10, 10)));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->getWidth(), 2);
    EXPECT_EQ(section->getHeight(), 1);
    EXPECT_EQ(section->getRow(0)[0], 5u);
    EXPECT_EQ(section->getRow(0)[1], 6u);
    EXPECT_EQ(section->getOpacity(), -1);
    EXPECT_EQ(dib->copySection(URect(5, 5, 9, 9)), nullptr);
    section->release();

    UDIBitmap tall(UPoint(3, 5), 32);
    ASSERT_TRUE(tall.drawBitmap(dib, URect(0, 0, 3, 5), URect(0, 0, 3, 5), 4));
    EXPECT_EQ(tall.getRow(1)[2], 6u);
    EXPECT_EQ(tall.getRow(4)[0], 0u);
    UDIBitmap* copy = dib->clone();
    EXPECT_EQ(copy->getRow(1)[0], 4u);
    copy->release();
    dib->release();
}

TEST(Offscreen, FillingADIBSetsExactlyThosePixels) {
    auto* dib = new UDIBitmap(UPoint(20, 12), 32);
    {
        UOffscreen offscreen(dib);
        EXPECT_TRUE(offscreen.isUsable());
        EXPECT_EQ(offscreen.getArea(), Orvanta::Rect(0, 0, 20, 12));
        EXPECT_EQ(offscreen.getMinCoordinate(), -5);
        EXPECT_EQ(offscreen.getMaxCoordinate(), 30);
        offscreen.setBrush(12);
        offscreen.fillRect(URect(0, 0, 10, 10));
    }
    for (int32 y = 0; y < 12; ++y)
        for (int32 x = 0; x < 20; ++x)
            ASSERT_EQ(dib->getRow(y)[x], x < 10 && y < 10 ? 0xFFFF0000u : 0u) << x << "," << y;
    dib->release();
}

class ChangeCounter : public UDIBitmap {
public:
    ChangeCounter() : UDIBitmap(UPoint(4, 4), 32) {}
    int32 changes = 0;
    void onChanged() override { ++changes; }
};

TEST(Offscreen, ABitmapOffscreenHoldsItsBitmapAndAnnouncesOnceWhenItGoes) {
    auto* bitmap = new ChangeCounter;
    auto* offscreen = new UOffscreen(bitmap);
    bitmap->release();  // the offscreen still holds it
    EXPECT_EQ(bitmap->changes, 0);
    offscreen->release();
    // Gone with the offscreen's reference: nothing to count afterwards, so count through a second holder.
    auto* held = new ChangeCounter;
    {
        UOffscreen again(held);
    }
    EXPECT_EQ(held->changes, 1);
    held->release();
    UDIBitmap deep(UPoint(2, 2), 32);
    deep.setDepth(24);
    UOffscreen unusable(&deep);
    EXPECT_EQ(unusable.getContext(), nullptr);
    EXPECT_FALSE(unusable.isUsable());
}

TEST(Offscreen, ViewOffscreensAreNeverUsableAndTwoMakeNoneUsable) {
    UView root(URect(0, 0, 100, 100), "root");
    UView* view = new UView(URect(10, 20, 60, 70), "view");
    root.addView(view);
    auto* first = new UOffscreen(view, URect(0, 0, 5, 5));
    EXPECT_EQ(first->getArea(), Orvanta::Rect(10, 20, 15, 25));
    EXPECT_FALSE(first->isUsable());
    UDIBitmap dib(UPoint(2, 2), 32);
    auto* bitmapOffscreen = new UOffscreen(&dib);
    EXPECT_TRUE(bitmapOffscreen->isUsable());
    auto* second = new UOffscreen(view, URect(0, 0, 5, 5));
    EXPECT_EQ(UOffscreen::countViewOffscreens(), 2);
    EXPECT_FALSE(bitmapOffscreen->isUsable());
    EXPECT_FALSE(second->copyTo(nullptr));
    EXPECT_TRUE(second->copyTo(bitmapOffscreen));
    second->release();
    first->release();
    bitmapOffscreen->release();
    EXPECT_EQ(UOffscreen::countViewOffscreens(), 0);
}

TEST(Offscreen, APortThroughAViewOffscreenDrawsOnTheViewsDeviceWithinTheArea) {
    RecordingCanvas canvas;
    auto* device = new CanvasDevice(&canvas);
    UView* root = new UView(URect(0, 0, 100, 100), "root");
    root->setDrawDevice(device);
    {
        auto* offscreen = new UOffscreen(root, URect(5, 5, 20, 20));
        UDrawPort port(root, offscreen, nullptr, 0);
        EXPECT_EQ(port.getDevice(), device);
        port.setBrush(12);
        port.fillRect(URect(0, 0, 50, 50));
    }
    canvas.flush();
    EXPECT_EQ(canvas.target().pixel(10, 10), 0xFFFF0000u);
    EXPECT_EQ(canvas.target().pixel(30, 30), 0u);
    root->release();
    device->release();
}

TEST(Offscreen, AViewMayGoBeforeItsOffscreen) {
    auto* view = new UView(URect(0, 0, 50, 50), "view");
    auto* offscreen = new UOffscreen(view, URect(0, 0, 5, 5));
    UOffscreen* copy = offscreen->clone();
    EXPECT_EQ(copy->getOwner(), view);
    view->release();
    EXPECT_EQ(offscreen->getOwner(), nullptr);
    EXPECT_EQ(copy->getOwner(), nullptr);
    offscreen->release();
    copy->release();
}

TEST(Offscreen, AViewLinkedToItsOffscreenForgetsItWhenItGoes) {
    auto* view = new UView(URect(0, 0, 50, 50), "view");
    auto* offscreen = new UOffscreen(view, URect(0, 0, 5, 5));
    view->setDrawDevice(offscreen);
    offscreen->release();
    UPoint origin;
    UDrawDevice* device = view->getDrawDevice(origin);
    EXPECT_EQ(device, offscreen);
    device->release();
    view->release();  // its device goes with it and unlinks itself
    EXPECT_EQ(UOffscreen::countViewOffscreens(), 0);
}

TEST(Offscreen, TheStartUpListReadsTheDesktopSize) {
    EXPECT_EQ(UOffscreen::getDesktopSize(), UPoint(0, 0));
    UController controller(0);
    FInitializer::runAll();
    const URect desktop = UDesktop::getDesktopRect();
    EXPECT_EQ(UOffscreen::getDesktopSize(), UPoint(desktop.getWidth(), desktop.getHeight()));
    EXPECT_GT(UOffscreen::getDesktopSize().x, 0);
}

TEST(ColorSpace, TheDeepestScreenDecides) {
    UColorSpace& space = UColorSpace::current();
    EXPECT_EQ(space.getDepth(), 32);
    EXPECT_EQ(space.getColorCount(), -1);
    const UColorSpace::PixelFormat eightBit{8, 0, 1, 8}, sixteen{16, 16, 3, 5};
    space.readScreenFormat(&eightBit, 1);
    EXPECT_EQ(space.getColorCount(), 256);
    const UColorSpace::PixelFormat both[] = {eightBit, sixteen};
    space.readScreenFormat(both, 2);
    EXPECT_EQ(space.getDepth(), 16);
    EXPECT_EQ(space.getPixelFormat().componentSize, 5);
    UColorSpace::replace();
    EXPECT_EQ(UColorSpace::current().getDepth(), 32);
    int64 first = 0, second = 0;
    ASSERT_TRUE(UColorSpace::getUpTimeMicroseconds(first));
    UColorSpace::getUpTimeMicroseconds(second);
    EXPECT_GE(second, first);
}

TEST(SkinColor, FollowsTheSchemeAndFallsBackToItsDefault) {
    UScheme look;
    UScheme::defaultScheme = &look;
    USkinColor accent("accent", 12);
    EXPECT_EQ(accent.getRGB(), 0xFF0000u);
    look.setNamedColor("accent", UColor(uint32(0x00FF00u)));
    UIWizard::getMainWizard().skinChanged();
    EXPECT_EQ(accent.getRGB(), 0x00FF00u);
    USkinColor unknown("nosuch", UColor(uint32(0x123456u)));
    UIWizard::getMainWizard().skinChanged();
    EXPECT_EQ(unknown.getRGB(), 0x123456u);
    UScheme::defaultScheme = nullptr;
}

}  // namespace
