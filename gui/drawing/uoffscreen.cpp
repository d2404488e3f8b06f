// UOffscreen: a canvas over a bitmap's pixels, or a recorded rectangle.
#include "drawing/uoffscreen.h"

#include "drawing/ubitmap.h"
#include "platform/draw/canvas.h"
#include "values/uview.h"

#include <algorithm>

namespace {

int32 gViewOffscreens = 0;

}  // namespace

UOffscreen::UOffscreen(UView* view, const URect& rect) : area(rect), isViewOffscreen(true) {
    owner = view;
    contextState = &state;
    if (view) {
        UPoint origin;
        view->clientToWindow(origin);
        area.offset(origin);
    }
    ++gViewOffscreens;
}

UOffscreen::UOffscreen(UBitmap* target) {
    contextState = &state;
    openOn(target);
}

UOffscreen::UOffscreen(const UOffscreen& other)
    : UPhysicalDrawDevice(other), area(other.area), isViewOffscreen(other.isViewOffscreen) {
    contextState = &state;
    context = nullptr;
    if (isViewOffscreen)
        ++gViewOffscreens;
    else
        openOn(other.bitmap);
}

void UOffscreen::openOn(UBitmap* target) {
    bitmap = target;
    if (!bitmap) return;
    bitmap->incRef();
    area = bitmap->getBounds();
    auto made = std::make_unique<plat::draw::Canvas>(bitmap->wrapPixels());
    if (!made->valid()) return;
    canvas = std::move(made);
    context = canvas.get();
    context->save();  // the state applyClip returns to
}

UOffscreen::~UOffscreen() {
    if (isViewOffscreen) --gViewOffscreens;
    context = nullptr;
    canvas.reset();  // flushes into the pixels
    if (bitmap) {
        bitmap->markChanged(UPoint());
        bitmap->decRef();
    }
}

bool UOffscreen::isUsable() const { return gViewOffscreens <= 1 && context != nullptr; }

int32 UOffscreen::countViewOffscreens() { return gViewOffscreens; }

int32 UOffscreen::getMaxCoordinate() const { return std::max(area.right, area.bottom) + 10; }
