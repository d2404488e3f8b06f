// Bitmaps: pixels on demand, the cached image and its lifetime, change
// announcements, drawing whole, in part, scaled, keyed and greyed, sections.
#include "drawing/tests/recordingcanvas.h"
#include "drawing/ubitmap.h"
#include "drawing/udibitmap.h"
#include "drawing/uoffscreen.h"
#include "drawing/uscheme.h"

#include <gtest/gtest.h>

namespace {

// Counts the changes it announces.
template <typename Base>
class Counted : public Base {
public:
    using Base::Base;
    int32 changes = 0;
    void onChanged() override { ++changes; }
};

// A device over a fresh canvas, inside a drawing pass.
struct Target {
    explicit Target(int32 width = 40, int32 height = 40) : canvas(width, height), device(&canvas) {
        device.beginDraw();
    }
    ~Target() { device.endDraw(); }
    uint32 pixel(int32 x, int32 y) {
        canvas.flush();
        return canvas.target().pixel(x, y);
    }
    RecordingCanvas canvas;
    CanvasDevice device;
};

void paint(UBitmap& bitmap, uint32 rgb, const URect& part) {
    UOffscreen offscreen(&bitmap);
    offscreen.setBrush(UBrush(UColor(rgb)));
    offscreen.fillRect(part);
}

TEST(Bitmap, PixelsComeOnDemandAndTheDepthIs32) {
    UBitmap empty;
    EXPECT_EQ(empty.getDepth(), 32);
    EXPECT_EQ(empty.getWidth(), 0);
    EXPECT_EQ(empty.getBounds(), Orvanta::Rect(0, 0, 0, 0));
    EXPECT_FALSE(empty.createImage().valid());
    UBitmap bitmap(UPoint(3, 2));
    ASSERT_NE(bitmap.getPixels(), nullptr);
    EXPECT_EQ(bitmap.getPixels()[5], 0u);  // zeroed, never old memory
    EXPECT_EQ(bitmap.getBounds(), Orvanta::Rect(0, 0, 3, 2));
    UBitmap huge(UPoint(30000, 30000));
    EXPECT_EQ(huge.getPixels(), nullptr);
    EXPECT_EQ(huge.getWidth(), 0);
}

TEST(Bitmap, EveryPixelChangeIsAnnouncedAndDirtiesTheImage) {
    Counted<UBitmap> bitmap(UPoint(4, 4));
    bitmap.createImage();
    EXPECT_FALSE(bitmap.isImageDirty());
    const std::function<void()> changes[] = {
        [&] { bitmap.fill(UColor(12)); },
        [&] { bitmap.setTransparentColor(UColor(1)); },
        [&] { bitmap.clearTransparentColor(); },
        [&] { bitmap.invalidateImage(); },
        [&] { bitmap.markChanged(UPoint()); },
        [&] { bitmap.drawBitmap(&bitmap, URect(0, 0, 1, 1), URect(2, 2, 3, 3), 4); },
    };
    for (const auto& change : changes) {
        const int32 before = bitmap.changes;
        bitmap.createImage();
        change();
        EXPECT_GT(bitmap.changes, before);
        EXPECT_TRUE(bitmap.isImageDirty());
    }
}

TEST(Bitmap, AnImageOutlivesPurgeAndShowsThePixelsOfItsTime) {
    UBitmap bitmap(UPoint(2, 2));
    bitmap.fill(UColor(12));
    const plat::draw::Image image = bitmap.createImage();
    EXPECT_EQ(bitmap.createImage().pixels(), image.pixels());  // cached while unchanged
    bitmap.purge();
    EXPECT_EQ(image.pixel(1, 1), 0xFFFF0000u);
    UDIBitmap dib(UPoint(2, 2), 32);
    dib.fill(UColor(18));
    const plat::draw::Image dibImage = dib.createImage();
    dib.setDepth(24);
    EXPECT_EQ(dibImage.pixel(0, 0), 0xFF0000FFu);
    EXPECT_FALSE(dib.freePixels());
    EXPECT_EQ(dib.getRawPixels(), nullptr);
    EXPECT_EQ(dibImage.pixel(1, 1), 0xFF0000FFu);
}

TEST(Bitmap, DrawsWholeScaledAndInPart) {
    UBitmap bitmap(UPoint(2, 2));
    paint(bitmap, 0xFF0000u, URect(0, 0, 1, 2));
    paint(bitmap, 0x0000FFu, URect(1, 0, 2, 2));
    Target target;
    target.device.drawBitmapAt(bitmap, UPoint(1, 1), 0);
    EXPECT_EQ(target.pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(2, 2), 0xFF0000FFu);
    EXPECT_EQ(target.pixel(3, 1), 0u);
    target.device.drawBitmap(bitmap, URect(0, 0, 2, 2), URect(10, 10, 18, 18), 0);
    EXPECT_EQ(target.pixel(13, 17), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(14, 10), 0xFF0000FFu);
    target.device.drawBitmap(bitmap, URect(1, 0, 2, 2), URect(20, 20, 24, 24), 0);
    EXPECT_EQ(target.pixel(20, 20), 0xFF0000FFu);
    EXPECT_EQ(target.pixel(23, 23), 0xFF0000FFu);
    target.device.drawBitmapAlpha(bitmap, URect(0, 0, 1, 1), URect(30, 30, 31, 31), 0, 0);
    EXPECT_EQ(target.pixel(30, 30), 0u);
}

TEST(Bitmap, TransparentModeMasksWhiteOnlyWhileDrawing) {
    UBitmap bitmap(UPoint(2, 1));
    paint(bitmap, 0xFFFFFFu, URect(0, 0, 1, 1));
    paint(bitmap, 0x00FF00u, URect(1, 0, 2, 1));
    Target target;
    target.device.drawBitmapAt(bitmap, UPoint(0, 0), UBitmap::kModeTransparent);
    EXPECT_EQ(target.pixel(0, 0), 0u);
    EXPECT_EQ(target.pixel(1, 0), 0xFF00FF00u);
    EXPECT_EQ(bitmap.getTransparentColor(), nullptr);
    EXPECT_TRUE(bitmap.isImageDirty());
}

TEST(Bitmap, GreyedDrawing) {
    UBitmap white(UPoint(1, 1));
    white.fill(UColor(1));
    Target target;
    target.device.drawBitmap(white, URect(0, 0, 1, 1), URect(0, 0, 1, 1), UBitmap::kModeDisabled);
    EXPECT_EQ(target.pixel(0, 0), 0x55454545u);  // alpha 85, grey 69

    UScheme look;
    look.setTransparentColor(UColor(uint32(0x00FF00u)));
    UScheme::defaultScheme = &look;
    UBitmap keyed(UPoint(2, 1));
    paint(keyed, 0x00FF00u, URect(0, 0, 1, 1));
    paint(keyed, 0xFFFFFFu, URect(1, 0, 2, 1));
    target.device.drawBitmap(keyed, URect(0, 0, 2, 1), URect(5, 5, 7, 6), UBitmap::kModeDisabledLookKey);
    UScheme::defaultScheme = nullptr;
    EXPECT_EQ(target.pixel(5, 5), 0u);
    EXPECT_EQ(target.pixel(6, 5), 0x55171717u);  // keyed: (255 × 3) / 33
}

TEST(Bitmap, ABitmapWithoutPixelsIsOutlined) {
    UBitmap nothing(UPoint(30000, 30000));
    Target target;
    target.device.setPen(UPen(12));
    target.device.drawBitmap(nothing, URect(0, 0, 5, 5), URect(2, 2, 8, 8), 0);
    EXPECT_EQ(target.canvas.starting("strokeRect"), std::vector<std::string>{"strokeRect 2 2 5 5"});
}

TEST(Bitmap, SectionsAndCopies) {
    UBitmap bitmap(UPoint(4, 4));
    paint(bitmap, 0xFF0000u, URect(2, 2, 4, 4));
    bitmap.setTransparentColor(UColor(uint32(0x123456u)));
    EXPECT_EQ(bitmap.copySection(URect(1, 1, 1, 3)), nullptr);
    UBitmap* section = bitmap.copySection(URect(1, 1, 3, 3));
    ASSERT_NE(section, nullptr);
    EXPECT_EQ(section->getWidth(), 2);
    EXPECT_EQ(section->getPixels()[3], 0xFFFF0000u);
    EXPECT_EQ(section->getPixels()[0], 0u);
    ASSERT_NE(section->getTransparentColor(), nullptr);
    EXPECT_EQ(section->getTransparentColor()->getRGB(), 0x123456u);
    section->release();
    UBitmap* copy = bitmap.clone();
    EXPECT_EQ(copy->getPixels()[15], 0xFFFF0000u);
    ASSERT_NE(copy->getTransparentColor(), nullptr);
    copy->release();
}

TEST(Bitmap, ResetAllImagesRebuildsEveryBitmap) {
    UBitmap bitmap(UPoint(2, 2));
    bitmap.fill(UColor(12));
    const int32 registered = UBitmap::countRegistered();
    EXPECT_GE(registered, 1);
    UBitmap::resetAllImages();
    EXPECT_EQ(bitmap.getPixels()[0], 0u);
    bitmap.purge();
    EXPECT_EQ(UBitmap::countRegistered(), registered - 1);
}

}  // namespace
