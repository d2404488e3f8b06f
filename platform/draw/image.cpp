// Images over Cairo image surfaces.
#include "platform/draw/image.h"

#include <cairo.h>

namespace plat::draw {

Image::Image(cairo_surface_t* made) {
    if (cairo_surface_status(made) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(made);
        return;
    }
    surfaceHandle.reset(made, cairo_surface_destroy);
}

Image::Image(int32_t width, int32_t height) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return;
    *this = Image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

Image Image::wrap(uint32_t* pixels, int32_t width, int32_t height, int32_t rowBytes) {
    if (!pixels || width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide || rowBytes < width * 4 ||
        rowBytes % 4 != 0)
        return Image();
    return Image(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(pixels), CAIRO_FORMAT_ARGB32,
                                                     width, height, rowBytes));
}

int32_t Image::width() const { return valid() ? cairo_image_surface_get_width(surface()) : 0; }
int32_t Image::height() const { return valid() ? cairo_image_surface_get_height(surface()) : 0; }
int32_t Image::rowBytes() const { return valid() ? cairo_image_surface_get_stride(surface()) : 0; }

uint32_t* Image::pixels() {
    if (!valid()) return nullptr;
    cairo_surface_flush(surface());
    return reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface()));
}

const uint32_t* Image::pixels() const { return const_cast<Image*>(this)->pixels(); }

uint32_t Image::pixel(int32_t x, int32_t y) const {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return 0;
    return pixels()[y * (rowBytes() / 4) + x];
}

void Image::markDirty() {
    if (valid()) cairo_surface_mark_dirty(surface());
}

}  // namespace plat::draw
