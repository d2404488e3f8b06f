// UOffscreen, the physical device for drawing that does not go straight to
// a window. A bitmap offscreen draws into a bitmap's pixels (it holds the
// bitmap while it exists and tells the bitmap's dependants when it goes); a
// view offscreen only records a rectangle of a view's window, and a port
// given one draws on the view's own device, clipped to that rectangle.
// A view offscreen watches its view: the view may go first, and when the
// offscreen goes, a view still linked to it as its device forgets it.
// Main thread only.
#pragma once

#include "drawing/uphysicaldrawdevice.h"

#include <memory>

class UBitmap;

class UOffscreen : public UPhysicalDrawDevice {
    CM_DECLARE_CLASS_NO_RECORD(UOffscreen, UPhysicalDrawDevice)

public:
    // A view offscreen: the rectangle in the view's client coordinates.
    UOffscreen(UView* view, const URect& rect);
    // A bitmap offscreen; no context when the bitmap's pixels cannot be drawn into.
    explicit UOffscreen(UBitmap* bitmap);
    UOffscreen(const UOffscreen& other);
    ~UOffscreen() override;

    // Window coordinates for a view offscreen; the bitmap's bounds otherwise.
    const URect& getArea() const { return area; }
    UBitmap* getBitmap() const { return bitmap; }
    // At most one view offscreen alive, and a context.
    bool isUsable() const;
    // Nothing moves; false without a target.
    bool copyTo(UDrawDevice* target) { return target != nullptr; }
    static int32 countViewOffscreens();
    // The desktop's width and height, read at start-up when the desktop
    // exists; (0, 0) before.
    static const UPoint& getDesktopSize();

    // The owner view going leaves the offscreen without an owner.
    void update(CmObject* changedObject, int32 code) override;

    int32 getMinCoordinate() const override { return -5; }
    int32 getMaxCoordinate() const override;

private:
    void openOn(UBitmap* target);
    void watchOwner(UView* view);

    URect area;
    UBitmap* bitmap = nullptr;
    bool isViewOffscreen = false;
    std::unique_ptr<plat::draw::Canvas> canvas;
    UContextState state;
};
