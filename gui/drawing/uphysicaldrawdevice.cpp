// UPhysicalDrawDevice: the lazily applied context state, the shapes with
// their pixel rules, and text.
#include "drawing/uphysicaldrawdevice.h"

#include "drawing/ubitmap.h"
#include "drawing/uoffscreen.h"
#include "drawing/ushadow.h"
#include "platform/draw/canvas.h"
#include "platform/fonts/fonts.h"
#include "platform/text/textcodec.h"
#include "services/languagesettings.h"
#include "values/uview.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int32 kUnknownColor = -2;
constexpr int32 kResetClip = 299999;

// Eight-bit channels are kept widened (0xAB00): dividing by 0xFF00 gives each
// of them exactly, so a colour written "#FF0000" reaches the pixels as 255.
plat::draw::Rgba rgba(const UColor& color, float opacity) {
    const auto channel = [](uint16 value) { return std::min(1.0, value / 65280.0); };
    return {channel(color.getRed()), channel(color.getGreen()), channel(color.getBlue()), opacity};
}

plat::draw::RectF rectF(double x, double y, double width, double height) { return {x, y, width, height}; }

int32 clamp(int32 value, int32 low, int32 high) { return std::min(std::max(value, low), high); }

// Keeps the context's state balanced around one shape drawn with an offset.
class SavedState {
public:
    explicit SavedState(plat::draw::Canvas* canvas) : canvas(canvas) { canvas->save(); }
    ~SavedState() { canvas->restore(); }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    plat::draw::Canvas* canvas;
};

}  // namespace

// ---- context-state record ---------------------------------------------------------------

void UContextState::reset() {
    fillColor.setIndex(kUnknownColor);
    strokeColor.setIndex(kUnknownColor);
    lineWidth = 0;
    antialias = false;
    shadow = nullptr;
    shadowStale = false;
    fillOpacity = 1.0f;
    strokeOpacity = 1.0f;
    clip = URect(-kResetClip, -kResetClip, kResetClip, kResetClip);
}

// ---- construction -----------------------------------------------------------------------

UPhysicalDrawDevice::UPhysicalDrawDevice() : clip(-kUnbounded, -kUnbounded, kUnbounded, kUnbounded) {}

UPhysicalDrawDevice::UPhysicalDrawDevice(const UPhysicalDrawDevice& other)
    : UDrawDevice(),
      context(other.context),
      owner(other.owner),
      contextState(other.contextState),
      penPosition(other.penPosition),
      clip(other.clip),
      brush(other.brush),
      pen(other.pen),
      font(other.font),
      shadow(other.shadow ? new UShadow(*other.shadow) : nullptr),
      fontChanged(other.fontChanged),
      textLayout(other.textLayout) {
    brush = other.brush;  // the copy constructor starts opacity and smoothing over
}

UPhysicalDrawDevice::~UPhysicalDrawDevice() {
    forgetShadow(shadow);
    delete shadow;
}

void UPhysicalDrawDevice::forgetShadow(const UShadow* going) {
    // The record compares by address, and a freed shadow's address may come back.
    if (going && contextState && contextState->shadow == going) contextState->shadowStale = true;
}

// ---- state ------------------------------------------------------------------------------

void UPhysicalDrawDevice::setPen(const UPen& newPen) {
    pen.style = newPen.style;
    pen.dash = newPen.dash;
    pen.width = newPen.width;
    pen.setColor(newPen.getColor());
    pen.alpha = newPen.alpha;
    pen.antialias = newPen.antialias;
}

void UPhysicalDrawDevice::setPen(int32 standardColor) {
    pen.setColor(UColor(standardColor));
    pen.style = 0;
    pen.dash = 0;
    pen.width = 1;
}

void UPhysicalDrawDevice::setBrush(int32 standardColor) {
    brush.setColor(UColor(standardColor));
    brush.mode = 0;
    brush.pattern = 1;
    brush.setPatternObject(nullptr);
}

void UPhysicalDrawDevice::setFont(const UFont& newFont) {
    font = newFont;
    fontChanged = 1;
}

void UPhysicalDrawDevice::setShadow(const UShadow* newShadow) {
    UShadow* old = shadow;
    shadow = newShadow ? new UShadow(*newShadow) : nullptr;
    forgetShadow(old);
    delete old;
}

void UPhysicalDrawDevice::setClipRect(const URect& rect) {
    clip = rect;
    if (clip.right < clip.left) clip.left = clip.right;
    if (clip.bottom < clip.top) clip.top = clip.bottom;
}

void UPhysicalDrawDevice::beginDraw() {
    if (context) context->save();
}

void UPhysicalDrawDevice::endDraw() {
    if (!context) return;
    context->restore();
    context->flush();
}

void UPhysicalDrawDevice::resetContextState() {
    if (contextState) contextState->reset();
}

void UPhysicalDrawDevice::resetState() {
    setBrush(1);
    brush.mode = 0;
    brush.pattern = 0;
    setPen(0);
    clip = URect(-kUnbounded, -kUnbounded, kUnbounded, kUnbounded);
    resetContextState();
}

int32 UPhysicalDrawDevice::getMinCoordinate() const { return std::min(clip.left, clip.top) - 5; }
int32 UPhysicalDrawDevice::getMaxCoordinate() const { return std::max(clip.right, clip.bottom) + 10; }

// ---- applying the state -----------------------------------------------------------------

bool UPhysicalDrawDevice::applyClip() {
    if (context && contextState && contextState->clip != clip) {
        contextState->reset();
        // Back to the state beginDraw saved: a clip only ever narrows.
        context->restore();
        context->save();
        context->clipRect(rectF(clip.left, clip.top, clip.getWidth(), clip.getHeight()));
        contextState->clip = clip;
    }
    return !(contextState ? contextState->clip : clip).isEmpty();
}

void UPhysicalDrawDevice::applyShadow() {
    if (!context || !contextState || (contextState->shadow == shadow && !contextState->shadowStale)) return;
    if (shadow) {
        const UColor::DeviceRGBA& c = shadow->getDeviceColor();
        // y is not negated: our contexts already grow downward.
        context->setShadow(shadow->getOffset().x, shadow->getOffset().y, shadow->getBlurFactor(),
                           {c.red, c.green, c.blue, c.alpha});
    } else {
        context->setShadow(0, 0, 0, {0, 0, 0, 0});
    }
    contextState->shadow = shadow;
    contextState->shadowStale = false;
}

void UPhysicalDrawDevice::sendFillColor(const UColor& color, float opacity) {
    context->setFillColor(rgba(color, opacity));
    contextState->fillColor = color;
    contextState->fillOpacity = opacity;
}

bool UPhysicalDrawDevice::applyBrushState() {
    if (!applyClip()) return false;
    if (!context || !contextState) return true;
    if (brush.getColor() != contextState->fillColor || brush.alpha != contextState->fillOpacity)
        sendFillColor(brush.getColor(), brush.alpha);
    if (brush.antialias != contextState->antialias) {
        context->setAntialias(brush.antialias);
        contextState->antialias = brush.antialias;
    }
    applyShadow();
    return true;
}

bool UPhysicalDrawDevice::applyPen() {
    if (!applyClip()) return false;
    if (!context || !contextState) return true;
    if (pen.getColor() != contextState->strokeColor || pen.alpha != contextState->strokeOpacity) {
        context->setStrokeColor(rgba(pen.getColor(), pen.alpha));
        contextState->strokeColor = pen.getColor();
        contextState->strokeOpacity = pen.alpha;
    }
    if (pen.width != contextState->lineWidth || pen.antialias != contextState->antialias) {
        context->setLineWidth(pen.width);
        contextState->lineWidth = pen.width;
    }
    if (pen.antialias != contextState->antialias) {
        context->setAntialias(pen.antialias);
        contextState->antialias = pen.antialias;
    }
    applyShadow();
    return true;
}

bool UPhysicalDrawDevice::applyOpaqueFill() {
    if (!applyClip()) return false;
    if (!context || !contextState) return true;
    if (brush.getColor() != contextState->fillColor || contextState->fillOpacity != 1.0f)
        sendFillColor(brush.getColor(), 1.0f);
    if (contextState->antialias) {
        context->setAntialias(false);
        contextState->antialias = false;
    }
    if (contextState->shadow || contextState->shadowStale) {
        context->setShadow(0, 0, 0, {0, 0, 0, 0});
        contextState->shadow = nullptr;
        contextState->shadowStale = false;
    }
    return true;
}

bool UPhysicalDrawDevice::applyFontState() {
    if (!applyClip()) return false;
    if (fontChanged || !textLayout) {
        textLayout = font.getTextLayout();
        fontChanged = 0;
    }
    applyShadow();
    return true;
}

// ---- lines ------------------------------------------------------------------------------

void UPhysicalDrawDevice::moveBy(const UPoint& offset) {
    penPosition.x += offset.x;
    penPosition.y += offset.y;
}

void UPhysicalDrawDevice::lineTo(const UPoint& point) {
    const UPoint from = penPosition;
    penPosition = point;
    if (!applyPen()) return;
    const int32 lo = getMinCoordinate(), hi = getMaxCoordinate();
    Orvanta::Point a = from, b = point;
    if (a.x == b.x) {
        if (a.x < lo || a.x > hi || (a.y < lo && b.y < lo) || (a.y > hi && b.y > hi)) return;
        a.y = clamp(a.y, lo, hi);
        b.y = clamp(b.y, lo, hi);
    } else if (a.y == b.y) {
        if (a.y < lo || a.y > hi || (a.x < lo && b.x < lo) || (a.x > hi && b.x > hi)) return;
        a.x = clamp(a.x, lo, hi);
        b.x = clamp(b.x, lo, hi);
    } else {
        if (!Orvanta::Rect(0, 0, hi, hi).clipLine(a, b)) return;
        if (b.x < a.x) std::swap(a, b);
    }
    if (!context || pen.style == 2) return;
    SavedState saved(context);
    context->translate(0.5, 0.5);
    if (pen.dash != 0) {
        static constexpr double kDots[] = {0.5, 1.5};
        context->setDash(kDots, 0);
    }
    context->moveTo(a.x, a.y);
    context->lineTo(b.x, b.y);
    context->stroke();
}

void UPhysicalDrawDevice::drawLineSegments(int32* values, int32 count) {
    if (!applyPen() || !context || pen.style == 2 || !values || count < 4) return;
    const int32 limit = getMaxCoordinate();
    std::vector<float> points(size_t(count - count % 4));
    for (size_t i = 0; i < points.size(); ++i) points[i] = float(clamp(values[i], -limit, limit));
    SavedState saved(context);
    context->translate(0.5, 0.5);
    context->strokeLineSegments(points);
}

// ---- rectangles, ellipses, polygons -------------------------------------------------------

void UPhysicalDrawDevice::clearRect(const URect& rect) {
    if (!applyOpaqueFill() || !context) return;
    SavedState saved(context);
    context->translate(0.5, 0.5);
    context->fillRect(rectF(rect.left, rect.top, rect.getWidth(), rect.getHeight()));
}

void UPhysicalDrawDevice::frameRect(const URect& rect) {
    if (rect.isEmpty() || !applyPen() || !context || pen.style == 2) return;
    const int32 left = std::max(rect.left, getMinCoordinate()), right = std::min(rect.right, getMaxCoordinate());
    SavedState saved(context);
    context->translate(0.5, 0.5);
    context->strokeRect(rectF(left, rect.top, right - left - 1, rect.bottom - rect.top - 1));
}

void UPhysicalDrawDevice::fillRect(const URect& rect) {
    if (rect.isEmpty() || !applyBrushState() || !context || brush.mode == 2) return;
    context->fillRect(rectF(rect.left, rect.top, rect.getWidth(), rect.getHeight()));
}

void UPhysicalDrawDevice::addRoundRectPath(double x, double y, double width, double height, double rx,
                                           double ry) {
    if (rx == 0 || ry == 0) {
        context->addRect(rectF(x, y, width, height));
        return;
    }
    SavedState saved(context);
    context->translate(x, y);
    context->scale(rx, ry);
    const double w = width / rx, h = height / ry;
    context->moveTo(w, h / 2);
    context->addArcToPoint(w, h, w / 2, h, 1);
    context->addArcToPoint(0, h, 0, h / 2, 1);
    context->addArcToPoint(0, 0, w / 2, 0, 1);
    context->addArcToPoint(w, 0, w, h / 2, 1);
    context->closePath();
}

void UPhysicalDrawDevice::fillRoundRect(const URect& rect, int32 radius) {
    if (rect.isEmpty() || !applyBrushState() || !context || brush.mode == 2) return;
    SavedState saved(context);
    context->translate(0.5, 0.5);
    addRoundRectPath(rect.left, rect.top, rect.getWidth() - 1, rect.getHeight() - 0.5, radius, radius);
    context->fill();
}

void UPhysicalDrawDevice::eraseRect(const URect& rect) {
    // Erasing paints nothing: the brush of mode 2 leaves the pixels as they are.
    const UBrush kept = brush;
    brush.mode = 2;
    brush.setColor(UColor(0));
    fillRect(rect);
    brush = kept;
}

void UPhysicalDrawDevice::addEllipsePath(const URect& rect) {
    const double width = rect.getWidth() - 1, height = rect.getHeight() - 0.5;
    if (width <= 0 || height <= 0) return;
    SavedState saved(context);
    context->translate(rect.left + width / 2, rect.top + height / 2);
    context->scale(width / 2, height / 2);
    context->addArc(0, 0, 1, 0, 2 * std::numbers::pi);
}

void UPhysicalDrawDevice::frameEllipse(const URect& rect) {
    if (!applyPen() || !context || pen.style == 2) return;
    SavedState saved(context);
    context->translate(0.5, 0.5);
    addEllipsePath(rect);
    context->stroke();
}

void UPhysicalDrawDevice::fillEllipse(const URect& rect) {
    if (!applyBrushState() || !context || brush.mode == 2) return;
    SavedState saved(context);
    context->translate(0.5, 0.5);
    addEllipsePath(rect);
    context->fill();
}

void UPhysicalDrawDevice::strokePolygon(const UPolygon& polygon, bool closed) {
    if (!applyPen() || !context || pen.style == 2 || polygon.getCount() < 2) return;
    const int32* coords = polygon.getCoords();
    SavedState saved(context);
    context->translate(0.5, 0.5);
    context->moveTo(coords[0], coords[1]);
    for (int32 i = 2; i + 1 < polygon.getCount(); i += 2) context->lineTo(coords[i], coords[i + 1]);
    if (closed) {
        context->lineTo(coords[0], coords[1]);
        context->closePath();
    }
    context->stroke();
}

void UPhysicalDrawDevice::framePolygon(const UPolygon& polygon) { strokePolygon(polygon, true); }
void UPhysicalDrawDevice::drawPolyline(const UPolygon& polygon) { strokePolygon(polygon, false); }

void UPhysicalDrawDevice::fillPolygon(const UPolygon& polygon) {
    if (!applyBrushState() || !context || brush.mode == 2 || polygon.getCount() < 2) return;
    const int32* coords = polygon.getCoords();
    SavedState saved(context);
    context->translate(0.5, 0.5);
    context->moveTo(coords[0], coords[1]);
    for (int32 i = 2; polygon.getCount() >= 3 && i + 1 < polygon.getCount(); i += 2)
        context->lineTo(coords[i], coords[i + 1]);
    context->closePath();
    context->fill(plat::draw::FillRule::Winding);
}

void UPhysicalDrawDevice::strokePath(UDrawPath*, bool) {
    if (applyPen() && context && pen.style != 2) context->stroke();
}

void UPhysicalDrawDevice::fillPath(UDrawPath*, bool) {
    if (applyBrushState() && context && brush.mode != 2) context->fill();
}

// ---- bitmaps and scrolling ----------------------------------------------------------------

// Bitmaps draw themselves; the interface hands them over as constant because
// drawing does not change what they show, only their cached image.
void UPhysicalDrawDevice::drawBitmapAt(const UBitmap& bitmap, const UPoint& topLeft, int32 mode) {
    auto& drawn = const_cast<UBitmap&>(bitmap);
    const int32 width = drawn.getWidth(), height = drawn.getHeight();
    drawBitmap(bitmap, URect(0, 0, width, height), URect(topLeft.x, topLeft.y, topLeft.x + width, topLeft.y + height),
               mode);
}

void UPhysicalDrawDevice::drawBitmap(const UBitmap& bitmap, const URect& source, const URect& destination,
                                     int32 mode) {
    if (canDraw()) const_cast<UBitmap&>(bitmap).drawOn(this, source, destination, int16(mode));
}

void UPhysicalDrawDevice::drawBitmapAlpha(const UBitmap& bitmap, const URect& source, const URect& destination,
                                          uint8 alpha, int16 mode) {
    UBitmap::drawImage(&const_cast<UBitmap&>(bitmap), this, source, destination, alpha, mode);
}

void UPhysicalDrawDevice::scrollRect(const URect& rect, const UPoint& offset) {
    UView* window = owner ? owner->getWindow() : nullptr;
    if (!window) return;
    URect shown(rect);
    shown.offset(offset);
    shown.intersect(rect);
    if (!context || shown.isEmpty()) {
        window->invalidateRect(rect);
        return;
    }
    context->copyArea(rectF(rect.left, rect.top, rect.getWidth(), rect.getHeight()), offset.x, offset.y);
    const auto uncover = [window](const URect& strip) {
        if (strip.isEmpty()) return;
        window->invalidateRect(strip);
        window->updateRect(strip);
    };
    if (offset.y < 0) uncover(URect(rect.left, shown.bottom, rect.right, rect.bottom));
    if (offset.y > 0) uncover(URect(rect.left, rect.top, rect.right, shown.top));
    if (offset.x < 0) uncover(URect(shown.right, rect.top, rect.right, rect.bottom));
    if (offset.x > 0) uncover(URect(rect.left, rect.top, shown.left, rect.bottom));
}

// ---- text -------------------------------------------------------------------------------

namespace {

// Measures text where no window is: an offscreen over a bitmap of its own.
UOffscreen* gMeasuringDevice = nullptr;

UOffscreen& measuringDevice() {
    if (!gMeasuringDevice) {
        auto* bitmap = new UBitmap(UPoint(500, 100));
        gMeasuringDevice = new UOffscreen(bitmap);
        bitmap->release();  // the offscreen holds it
    }
    return *gMeasuringDevice;
}

void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

bool UPhysicalDrawDevice::convertText(const char* text, const UFont& font, std::string& out) {
    out.clear();
    if (!text) return false;
    if (font.getFlags() & UFont::kSymbolMapping) {
        for (const char* p = text; *p; ++p) appendUtf8(kSymbolBase + static_cast<unsigned char>(*p), out);
        return true;
    }
    const bool japanese = LanguageSettings::instance().language() == LanguageSettings::kJapanese;
    return plat::text::convert(japanese ? plat::text::Charset::ShiftJisX0213 : plat::text::Charset::MacRoman, text,
                               plat::text::Charset::Utf8, out);
}

plat::fonts::TextLayout* UPhysicalDrawDevice::layoutText(const char* text) {
    if (!text || !applyFontState() || !textLayout) return nullptr;
    std::string converted;
    if (!convertText(text, font, converted)) return nullptr;
    textLayout->setText(converted);
    return textLayout;
}

void UPhysicalDrawDevice::drawString(const char* text, const UPoint& baseline) {
    if (!text || !applyFontState()) return;
    if (font.getTextMode() == 1) {
        int32 metrics[4] = {0, 0, 0, 0};
        getFontMetrics(metrics);
        const int32 width = getStringWidth(text);
        clearRect(URect(baseline.x, baseline.y - metrics[1] - 1, baseline.x + width, baseline.y + metrics[2] + 1));
    }
    plat::fonts::TextLayout* layout = layoutText(text);
    if (!layout || !context) return;
    context->setAntialias(true);
    layout->draw(*context, baseline.x, baseline.y, rgba(font.getColor(), 1.0f));
    context->setAntialias(contextState ? contextState->antialias : false);
}

void UPhysicalDrawDevice::drawChar(char c, const UPoint& baseline) {
    const char text[2] = {c, 0};
    drawString(text, baseline);
}

void UPhysicalDrawDevice::drawStringInRect(const char* text, const URect& rect, int32 flags, int32 margin) {
    if (!text) return;
    int32 metrics[4] = {0, 0, 0, 0};
    getFontMetrics(metrics);
    const int32 ascent = metrics[1], descent = metrics[2];
    const int32 width = getStringWidth(text);
    UPoint at;
    switch (flags & 0xF) {
        case kAlignLeft: at.x = rect.left + margin; break;
        case kAlignRight: at.x = rect.right - width - margin; break;
        default: at.x = rect.left + (rect.getWidth() - width) / 2; break;
    }
    switch (flags & 0xF0) {
        case kAlignTop: at.y = rect.top + ascent - descent + 1; break;
        case kAlignBottom: at.y = rect.bottom; break;
        default: at.y = rect.top + ascent + (rect.getHeight() - (ascent + descent)) / 2; break;
    }
    drawString(text, at);
}

int32 UPhysicalDrawDevice::getStringWidth(const char* text) {
    plat::fonts::TextLayout* layout = layoutText(text);
    return layout ? int32(std::lround(layout->width())) : 0;
}

void UPhysicalDrawDevice::getStringRect(const char* text, URect& rect) {
    int32 metrics[4] = {0, 0, 0, 0};
    getFontMetrics(metrics);
    rect = URect(0, 0, getStringWidth(text), metrics[1] + metrics[2]);
}

void UPhysicalDrawDevice::getFontMetrics(int32 metrics[4]) {
    applyFontState();
    const UFontMetrics* fontMetrics = font.getMetrics();
    if (!fontMetrics) return;
    const auto pixels = [this](float fraction) { return int32(std::fabs(fraction) * float(font.getSize())); };
    metrics[1] = pixels(fontMetrics->values.ascent);
    metrics[2] = pixels(fontMetrics->values.descent);
    metrics[3] = pixels(fontMetrics->values.leading);
    metrics[0] = metrics[1] + metrics[2];
}

int32 UPhysicalDrawDevice::measureStringWidth(const UFont& font, const char* text) {
    if (!text) return 0;
    measuringDevice().setFont(font);
    return measuringDevice().getStringWidth(text);
}

void UPhysicalDrawDevice::measureFontMetrics(const UFont& font, int32 metrics[4]) {
    measuringDevice().setFont(font);
    measuringDevice().getFontMetrics(metrics);
}

void UPhysicalDrawDevice::measureStringRect(const UFont& font, const char* text, URect& rect) {
    measuringDevice().setFont(font);
    measuringDevice().getStringRect(text, rect);
}

void UPhysicalDrawDevice::releaseMeasuringDevice() {
    if (gMeasuringDevice) gMeasuringDevice->release();
    gMeasuringDevice = nullptr;
}
