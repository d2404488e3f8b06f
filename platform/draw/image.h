// Pixel images: 32-bit premultiplied ARGB, each pixel one native word
// 0xAARRGGBB, rows rowBytes apart. Copies share the pixels (the last one
// frees them); an image over pixels it does not own leaves them alone.
// Main thread only.
#pragma once

#include <cstdint>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace plat::draw {

class Image {
public:
    // The empty image: no pixels, width and height 0.
    Image() = default;
    // width × height pixels, all zero (transparent); empty when either is not
    // positive or the size is beyond kMaxSide.
    Image(int32_t width, int32_t height);
    // Over pixels owned by the caller, which must outlive every copy; rowBytes
    // is at least width × 4 and a multiple of 4.
    static Image wrap(uint32_t* pixels, int32_t width, int32_t height, int32_t rowBytes);

    static constexpr int32_t kMaxSide = 32767;

    bool valid() const { return surfaceHandle != nullptr; }
    int32_t width() const;
    int32_t height() const;
    int32_t rowBytes() const;
    uint32_t* pixels();
    const uint32_t* pixels() const;
    uint32_t pixel(int32_t x, int32_t y) const;
    // Call after writing pixels directly, before drawing the image again.
    void markDirty();
    cairo_surface_t* surface() const { return surfaceHandle.get(); }

private:
    explicit Image(cairo_surface_t* made);
    std::shared_ptr<cairo_surface_t> surfaceHandle;
};

}  // namespace plat::draw
