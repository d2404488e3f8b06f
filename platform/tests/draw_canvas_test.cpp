// Images and canvases: pixels as native words, refused sizes, saved states,
// nearest-pixel image drawing and copying an area within the image.
#include "platform/draw/canvas.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using plat::draw::Canvas;
using plat::draw::Image;

TEST(DrawImage, PixelsAreNativePremultipliedWords) {
    Image image(4, 2);
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image.pixel(3, 1), 0u);
    Canvas canvas(image);
    canvas.setFillColor({1.0, 0.5, 0.0, 0.5});
    canvas.fillRect({0, 0, 1, 1});
    canvas.flush();
    EXPECT_EQ(image.pixel(0, 0), 0x80804000u);
    EXPECT_EQ(image.pixel(1, 0), 0u);
    EXPECT_EQ(image.pixel(-1, 0), 0u);  // outside: nothing read
}

TEST(DrawImage, RefusedSizesGiveTheEmptyImage) {
    std::vector<uint32_t> pixels(16);
    const struct {
        int32_t width, height, rowBytes;
    } refused[] = {{0, 4, 16}, {4, -1, 16}, {4, 4, 12}, {4, 4, 18}, {40000, 1, 160000}};
    for (const auto& c : refused) EXPECT_FALSE(Image::wrap(pixels.data(), c.width, c.height, c.rowBytes).valid());
    EXPECT_FALSE(Image(Image::kMaxSide + 1, 1).valid());
    Canvas inert{Image()};
    EXPECT_FALSE(inert.valid());
    inert.fillRect({0, 0, 1, 1});  // does nothing
    Image wrapped = Image::wrap(pixels.data(), 4, 4, 16);
    ASSERT_TRUE(wrapped.valid());
    Canvas canvas(wrapped);
    canvas.setFillColor({0, 0, 1, 1});
    canvas.fillRect({1, 1, 1, 1});
    canvas.flush();
    EXPECT_EQ(pixels[5], 0xFF0000FFu);
}

TEST(DrawCanvas, RestoreBringsBackColoursAndClip) {
    Image image(10, 10);
    Canvas canvas(image);
    canvas.setFillColor({1, 0, 0, 1});
    canvas.save();
    canvas.setFillColor({0, 1, 0, 1});
    canvas.clipRect({0, 0, 2, 2});
    canvas.fillRect({0, 0, 10, 10});
    canvas.restore();
    canvas.restore();  // unmatched: nothing
    canvas.fillRect({5, 5, 1, 1});
    canvas.flush();
    EXPECT_EQ(image.pixel(1, 1), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(3, 3), 0u);
    EXPECT_EQ(image.pixel(5, 5), 0xFFFF0000u);
}

TEST(DrawCanvas, ImagesScaleByNearestPixelAndAreasMove) {
    Image source(2, 1);
    {
        Canvas paint(source);
        paint.setFillColor({1, 0, 0, 1});
        paint.fillRect({0, 0, 1, 1});
    }
    Image target(8, 8);
    Canvas canvas(target);
    canvas.drawImage(source, {0, 0, 2, 1}, {0, 0, 4, 2}, 1.0, false);
    canvas.flush();
    EXPECT_EQ(target.pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(2, 0), 0u);
    canvas.copyArea({0, 0, 8, 8}, 3, 2);
    canvas.flush();
    EXPECT_EQ(target.pixel(4, 3), 0xFFFF0000u);
    EXPECT_EQ(target.pixel(0, 0), 0xFFFF0000u);  // the uncovered strip keeps its old pixels
}

}  // namespace
