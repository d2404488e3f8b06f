// UColorSpace: the screen format and the up-time clock.
#include "drawing/ucolorspace.h"

#include <ctime>

namespace {

UColorSpace* gCurrent = nullptr;

// What every back-end draws windows into.
constexpr UColorSpace::PixelFormat kWindowSurface{32, 16, 3, 8};

}  // namespace

UColorSpace::UColorSpace() {
    if (gCurrent) gCurrent->release();
    gCurrent = this;
    readScreenFormat(&kWindowSurface, 1);
}

UColorSpace::~UColorSpace() {
    if (gCurrent == this) gCurrent = nullptr;
}

UColorSpace& UColorSpace::current() {
    if (!gCurrent) new UColorSpace;
    return *gCurrent;
}

void UColorSpace::replace() { new UColorSpace; }

void UColorSpace::readScreenFormat(const PixelFormat* screens, int32 count) {
    depth = 8;
    pixelFormat = PixelFormat{};
    for (int32 i = 0; screens && i < count; ++i) {
        if (screens[i].pixelSize <= depth) continue;
        depth = screens[i].pixelSize;
        pixelFormat = screens[i];
    }
    colorCount = depth < 32 ? 1 << depth : -1;
}

bool UColorSpace::getUpTimeMicroseconds(int64& out) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    out = (int64(now.tv_sec) * 1000000000 + now.tv_nsec) / 1000;
    return true;
}
