// UOffscreen: a canvas over a bitmap's pixels, or a recorded rectangle.
#include "drawing/uoffscreen.h"

#include "drawing/ubitmap.h"
#include "platform/draw/canvas.h"
#include "services/finitializer.h"
#include "services/fterminator.h"
#include "values/ucontroller.h"
#include "values/uview.h"
#include "windows/udesktop.h"

#include <algorithm>

namespace {

int32 gViewOffscreens = 0;
UPoint gDesktopSize;

bool readDesktopSize() {
    if (UController::instance && UController::instance->getDesktop()) {
        const URect desktop = UDesktop::getDesktopRect();
        gDesktopSize = UPoint(desktop.getWidth(), desktop.getHeight());
    }
    return true;
}

bool nothingToEnd() { return true; }

FInitializer startUp(&readDesktopSize, "UOffscreen", nullptr);
FTerminator shutDown(&nothingToEnd, "UOffscreen");

}  // namespace

UOffscreen::UOffscreen(UView* view, const URect& rect) : area(rect), isViewOffscreen(true) {
    contextState = &state;
    watchOwner(view);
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
    owner = nullptr;
    watchOwner(other.owner);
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
    if (owner) {
        owner->forgetDrawDevice(this);
        owner->removeDependent(this);
    }
    context = nullptr;
    canvas.reset();  // flushes into the pixels
    if (bitmap) {
        bitmap->markChanged(UPoint());
        bitmap->decRef();
    }
}

void UOffscreen::watchOwner(UView* view) {
    owner = view;
    if (owner) owner->addDependent(this);
}

void UOffscreen::update(CmObject* changedObject, int32 code) {
    if (changedObject == owner && code == UView::kDestroyed) owner = nullptr;
}

const UPoint& UOffscreen::getDesktopSize() { return gDesktopSize; }

bool UOffscreen::isUsable() const { return gViewOffscreens <= 1 && context != nullptr; }

int32 UOffscreen::countViewOffscreens() { return gViewOffscreens; }

int32 UOffscreen::getMaxCoordinate() const { return std::max(area.right, area.bottom) + 10; }
