// UDrawPort: coordinate mapping and the clip set-up of a drawing pass.
#include "drawing/udrawport.h"

#include "drawing/ufont.h"
#include "drawing/uoffscreen.h"
#include "drawing/uscreen.h"
#include "values/uview.h"
#include "windows/uwindow.h"

UDrawPort::UDrawPort(UView* view) : view(view) {
    UPoint offset;
    device = view ? view->getDrawDevice(offset) : nullptr;
    if (!device) return;
    transform.translate(offset);
    device->beginDraw();
    device->getClipRect(savedClip);
    URect visible;
    view->getVisibleRect(visible);
    setUpClip(visible, UPoint(-offset.x, -offset.y));
}

UDrawPort::UDrawPort(UView* view, UOffscreen* offscreen, const URect* targetRect, uint16 mode)
    : view(view), targetRect(targetRect), mode(mode) {
    UPoint origin;
    if (view) view->getWindowOffset(origin);
    transform.translate(origin);
    if (offscreen && targetRect && offscreen->isUsable()) {
        device = offscreen;
        drawsIntoGivenDevice = true;
    } else {
        const URect area = offscreen ? offscreen->getArea() : URect();
        if (offscreen) offscreen->decRef();
        UPoint ignored;
        device = view ? view->getDrawDevice(ignored) : nullptr;
        if (device) device->setClipRect(area);
    }
    if (!device || !view) return;
    device->beginDraw();
    device->getClipRect(savedClip);
    URect visible;
    view->getVisibleRect(visible);
    setUpClip(visible, UPoint(-origin.x, -origin.y));
}

void UDrawPort::copyBack() {
    UView* parent = view->getParent();
    UPoint ignored;
    UDrawDevice* target = parent ? parent->getDrawDevice(ignored) : new UScreen(dynamic_cast<UWindow*>(view));
    if (!target) return;
    auto* offscreen = static_cast<UOffscreen*>(device);
    URect kept;
    target->getClipRect(kept);
    if (!targetRect) {
        target->setClipRect(mapped(clip));
        if (auto* physical = dynamic_cast<UPhysicalDrawDevice*>(target)) physical->applyClip();
    }
    offscreen->copyTo(target);
    target->setClipRect(kept);
    target->decRef();
}

UDrawPort::UDrawPort(UView* view, OnNewScreen) : view(view) {
    device = new UScreen(view ? dynamic_cast<UWindow*>(view->getWindow()) : nullptr);
    device->beginDraw();
    if (!view) return;
    savedClip = clip = view->getClientRect();
    device->setClipRect(clip);
}

UDrawPort::UDrawPort(const UDrawPort& other)
    : UDrawDevice(),
      view(other.view),
      frameCoordinates(other.frameCoordinates),
      isCopy(true),
      savedClip(other.savedClip),
      clip(other.clip),
      transform(other.transform),
      device(other.device) {
    if (device) device->incRef();
}

UDrawPort::~UDrawPort() {
    if (!device) return;
    if (isCopy) {
        device->decRef();
        return;
    }
    device->setClipRect(savedClip);
    device->resetContextState();
    if (drawsIntoGivenDevice && view) copyBack();
    device->endDraw();
    device->decRef();
}

void UDrawPort::setUpClip(const URect& visible, const UPoint& viewOrigin) {
    URect deviceClip = savedClip;
    deviceClip.offset(viewOrigin);
    clip = visible;
    clip.intersect(deviceClip);
    setClipRect(clip);
}

UPoint UDrawPort::mapped(const UPoint& point) const {
    UPoint result(point);
    transform.transformPoint(result);
    return result;
}

URect UDrawPort::mapped(const URect& rect) const {
    URect result(rect);
    transform.transformRect(result);
    return result;
}

template <typename Draw>
void UDrawPort::forwardPolygon(const UPolygon& polygon, Draw draw) {
    UPolygon copy;
    const int32* coords = polygon.getCoords();
    for (int32 i = 0; i + 1 < polygon.getCount(); i += 2) copy.addPoint(mapped(UPoint(coords[i], coords[i + 1])));
    draw(copy);
}

void UDrawPort::lineTo(const UPoint& point) { device->lineTo(mapped(point)); }

void UDrawPort::moveTo(const UPoint& point) { device->moveTo(mapped(point)); }

void UDrawPort::moveBy(const UPoint& offset) {
    UPoint scaled(offset);
    transform.scaleOffset(scaled);
    device->moveBy(scaled);
}

void UDrawPort::drawLineSegments(int32* values, int32 count) {
    for (int32 i = 0; i + 1 < count; i += 2) {
        Orvanta::Point point{values[i], values[i + 1]};
        transform.transformPoint(point);
        values[i] = point.x;
        values[i + 1] = point.y;
    }
    device->drawLineSegments(values, count);
}

void UDrawPort::clearRect(const URect& rect) {
    UView* window = view->getWindow();
    device->getBrush() = window ? window->getBackColor() : view->getBackColor();
    fillRect(rect);
}

void UDrawPort::frameRect(const URect& rect) { device->frameRect(mapped(rect)); }
void UDrawPort::fillRect(const URect& rect) { device->fillRect(mapped(rect)); }
void UDrawPort::fillRoundRect(const URect& rect, int32 radius) { device->fillRoundRect(mapped(rect), radius); }
void UDrawPort::eraseRect(const URect& rect) { device->eraseRect(mapped(rect)); }
void UDrawPort::frameEllipse(const URect& rect) { device->frameEllipse(mapped(rect)); }
void UDrawPort::fillEllipse(const URect& rect) { device->fillEllipse(mapped(rect)); }

void UDrawPort::framePolygon(const UPolygon& polygon) {
    forwardPolygon(polygon, [this](const UPolygon& copy) { device->framePolygon(copy); });
}

void UDrawPort::fillPolygon(const UPolygon& polygon) {
    forwardPolygon(polygon, [this](const UPolygon& copy) { device->fillPolygon(copy); });
}

void UDrawPort::drawPolyline(const UPolygon& polygon) {
    forwardPolygon(polygon, [this](const UPolygon& copy) { device->drawPolyline(copy); });
}

void UDrawPort::setPen(const UPen& pen) { device->getPen() = pen; }
void UDrawPort::setPen(int32 standardColor) { device->getPen() = UPen(standardColor); }
UPen& UDrawPort::getPen() { return device->getPen(); }
void UDrawPort::setBrush(const UBrush& brush) { device->getBrush() = brush; }
void UDrawPort::setBrush(int32 standardColor) { device->getBrush() = UBrush(standardColor); }
UBrush& UDrawPort::getBrush() { return device->getBrush(); }

void UDrawPort::setFont(const UFont& font) {
    UFont copy(font);
    if (transform.sy != 1) copy.setSize(copy.getSize() * transform.sy);
    device->setFont(copy);
}

UFont& UDrawPort::getFont() { return device->getFont(); }

void UDrawPort::drawStringInRect(const char* text, const URect& rect, int32 flags, int32 margin) {
    device->drawStringInRect(text, mapped(rect), flags, margin);
}

void UDrawPort::drawString(const char* text, const UPoint& baseline) { device->drawString(text, mapped(baseline)); }
void UDrawPort::drawChar(char c, const UPoint& baseline) { device->drawChar(c, mapped(baseline)); }
int32 UDrawPort::getStringWidth(const char* text) { return device->getStringWidth(text); }
void UDrawPort::getStringRect(const char* text, URect& rect) { device->getStringRect(text, rect); }
void UDrawPort::getFontMetrics(int32 metrics[4]) { device->getFontMetrics(metrics); }

void UDrawPort::drawBitmapAt(const UBitmap& bitmap, const UPoint& topLeft, int32 mode) {
    device->drawBitmapAt(bitmap, mapped(topLeft), mode);
}

void UDrawPort::drawBitmap(const UBitmap& bitmap, const URect& source, const URect& destination, int32 mode) {
    device->drawBitmap(bitmap, source, mapped(destination), mode);
}

void UDrawPort::scrollRect(const URect& rect, const UPoint& offset) { device->scrollRect(mapped(rect), offset); }

void UDrawPort::drawBitmapAlpha(const UBitmap& bitmap, const URect& source, const URect& destination,
                                uint8 alpha, int16 mode) {
    device->drawBitmapAlpha(bitmap, source, mapped(destination), alpha, mode);
}

void UDrawPort::strokePath(UDrawPath* path, bool build) { device->strokePath(path, build); }
void UDrawPort::fillPath(UDrawPath* path, bool build) { device->fillPath(path, build); }
void UDrawPort::setShadow(const UShadow* shadow) { device->setShadow(shadow); }

void UDrawPort::setClipRect(const URect& rect) {
    URect limited(rect);
    limited.intersect(clip);
    device->setClipRect(mapped(limited));
}

void UDrawPort::getTransformInfo(UDrawInfo& info) {
    info.dx = transform.dx;
    info.dy = transform.dy;
    info.sx = transform.sx;
    info.sy = transform.sy;
    device->getTransformInfo(info);
}

void UDrawPort::getClipRect(URect& rect) {
    device->getClipRect(rect);
    transform.inverseTransformRect(rect);
}

void UDrawPort::prepare() {
    if (frameCoordinates) return;
    frameCoordinates = true;
    const URect& client = view->getClientRect();
    transform.translate(UPoint(-client.left, -client.top));
    URect visible;
    view->getVisibleFrameRect(visible);
    UPoint origin;
    setUpClip(visible, view->windowToFrame(origin));
}

void UDrawPort::unprepare() {
    if (!frameCoordinates) return;
    frameCoordinates = false;
    const URect& client = view->getClientRect();
    transform.translate(UPoint(client.left, client.top));
    URect visible;
    view->getVisibleRect(visible);
    UPoint origin;
    setUpClip(visible, view->windowToClient(origin));
}

void UDrawPort::scaleBy(const UPoint& factors) { transform.scale(factors); }

void UDrawPort::getScale(UPoint& factors) const {
    factors.x = transform.sx;
    factors.y = transform.sy;
}

void UDrawPort::applyFont() { device->applyFont(); }
void UDrawPort::applyBrush() { device->applyBrush(); }
