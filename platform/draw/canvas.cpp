// Canvas over a Cairo context. Cairo has one source for fills and strokes,
// so each fill or stroke sets the colour it needs first. It has no shadows:
// a shadowed shape is drawn once more into an alpha mask, which is blurred
// and painted in the shadow colour at the offset, under the shape.
#include "platform/draw/canvas.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>

namespace plat::draw {

namespace {

void setSource(cairo_t* cr, const Rgba& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

// One pass of a running-sum box blur over a line of count bytes step apart.
void blurLine(uint8_t* line, int32_t count, int32_t step, int32_t radius, std::vector<uint8_t>& scratch) {
    scratch.assign(size_t(count), 0);
    const int32_t window = 2 * radius + 1;
    int32_t sum = 0;
    for (int32_t i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? line[i * step] : 0;
    for (int32_t i = 0; i < count; ++i) {
        scratch[size_t(i)] = uint8_t(sum / window);
        const int32_t leaving = i - radius, entering = i + radius + 1;
        if (leaving >= 0) sum -= line[leaving * step];
        if (entering < count) sum += line[entering * step];
    }
    for (int32_t i = 0; i < count; ++i) line[i * step] = scratch[size_t(i)];
}

// Two box passes each way come close to a Gaussian of that radius.
void blurMask(cairo_surface_t* mask, double blur) {
    const int32_t radius = int32_t(std::lround(blur));
    if (radius <= 0 || cairo_surface_get_type(mask) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(mask) != CAIRO_FORMAT_A8)
        return;
    cairo_surface_flush(mask);
    uint8_t* data = cairo_image_surface_get_data(mask);
    const int32_t width = cairo_image_surface_get_width(mask), height = cairo_image_surface_get_height(mask);
    const int32_t stride = cairo_image_surface_get_stride(mask);
    std::vector<uint8_t> scratch;
    for (int32_t pass = 0; pass < 2; ++pass) {
        for (int32_t y = 0; y < height; ++y) blurLine(data + y * stride, width, 1, radius, scratch);
        for (int32_t x = 0; x < width; ++x) blurLine(data + x, height, stride, radius, scratch);
    }
    cairo_surface_mark_dirty(mask);
}

}  // namespace

Canvas::Canvas(Image target) : image(std::move(target)) {
    if (!image.valid()) return;
    context = cairo_create(image.surface());
    if (cairo_status(context) != CAIRO_STATUS_SUCCESS) {
        cairo_destroy(context);
        context = nullptr;
    }
}

Canvas::~Canvas() {
    if (!context) return;
    cairo_surface_flush(image.surface());
    cairo_destroy(context);
}

void Canvas::save() {
    if (!context) return;
    cairo_save(context);
    saved.push_back(paint);
}

void Canvas::restore() {
    if (!context || saved.empty()) return;
    cairo_restore(context);
    paint = saved.back();
    saved.pop_back();
}

void Canvas::clipRect(const RectF& rect) {
    if (!context) return;
    cairo_new_path(context);
    cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(context);
}

void Canvas::translate(double dx, double dy) {
    if (context) cairo_translate(context, dx, dy);
}

void Canvas::scale(double sx, double sy) {
    if (context) cairo_scale(context, sx, sy);
}

void Canvas::setFillColor(const Rgba& color) { paint.fill = color; }
void Canvas::setStrokeColor(const Rgba& color) { paint.stroke = color; }

void Canvas::setLineWidth(double width) {
    if (context) cairo_set_line_width(context, width);
}

void Canvas::setAntialias(bool on) {
    if (context) cairo_set_antialias(context, on ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

void Canvas::setDash(std::span<const double> lengths, double phase) {
    if (context) cairo_set_dash(context, lengths.data(), int(lengths.size()), phase);
}

void Canvas::setShadow(double dx, double dy, double blur, const Rgba& color) {
    paint.shadowX = dx;
    paint.shadowY = dy;
    paint.shadowBlur = blur;
    paint.shadowColor = color;
}

void Canvas::moveTo(double x, double y) {
    if (context) cairo_move_to(context, x, y);
}

void Canvas::lineTo(double x, double y) {
    if (context) cairo_line_to(context, x, y);
}

void Canvas::addRect(const RectF& rect) {
    if (context) cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
}

void Canvas::addArc(double cx, double cy, double radius, double from, double to) {
    if (context) cairo_arc(context, cx, cy, radius, from, to);
}

void Canvas::addArcToPoint(double x1, double y1, double x2, double y2, double radius) {
    if (!context) return;
    double x0 = x1, y0 = y1;
    if (cairo_has_current_point(context)) cairo_get_current_point(context, &x0, &y0);
    // The circle touching both lines: its centre lies on the bisector at
    // radius / sin(half the angle between them).
    const double ax = x0 - x1, ay = y0 - y1, bx = x2 - x1, by = y2 - y1;
    const double la = std::hypot(ax, ay), lb = std::hypot(bx, by);
    const double cross = ax * by - ay * bx;
    if (la == 0 || lb == 0 || radius <= 0 || cross == 0) {
        cairo_line_to(context, x1, y1);
        return;
    }
    const double angle = std::acos(std::clamp((ax * bx + ay * by) / (la * lb), -1.0, 1.0));
    const double tangent = radius / std::tan(angle / 2);
    const double t1x = x1 + ax / la * tangent, t1y = y1 + ay / la * tangent;
    const double t2x = x1 + bx / lb * tangent, t2y = y1 + by / lb * tangent;
    const double mx = (ax / la + bx / lb), my = (ay / la + by / lb), lm = std::hypot(mx, my);
    const double distance = radius / std::sin(angle / 2);
    const double cx = x1 + mx / lm * distance, cy = y1 + my / lm * distance;
    const double from = std::atan2(t1y - cy, t1x - cx), to = std::atan2(t2y - cy, t2x - cx);
    cairo_line_to(context, t1x, t1y);
    if (cross > 0)
        cairo_arc_negative(context, cx, cy, radius, from, to);
    else
        cairo_arc(context, cx, cy, radius, from, to);
}

void Canvas::closePath() {
    if (context) cairo_close_path(context);
}

template <typename Draw>
void Canvas::withShadow(Draw draw) {
    if (paint.shadowColor.a > 0) {
        cairo_push_group_with_content(context, CAIRO_CONTENT_ALPHA);
        cairo_set_source_rgba(context, 0, 0, 0, 1);
        draw(true);
        cairo_pattern_t* mask = cairo_pop_group(context);
        cairo_surface_t* maskSurface = nullptr;
        if (cairo_pattern_get_surface(mask, &maskSurface) == CAIRO_STATUS_SUCCESS)
            blurMask(maskSurface, paint.shadowBlur);
        cairo_save(context);
        cairo_translate(context, paint.shadowX, paint.shadowY);
        setSource(context, paint.shadowColor);
        cairo_mask(context, mask);
        cairo_restore(context);
        cairo_pattern_destroy(mask);
    }
    draw(false);
}

void Canvas::fill(FillRule rule) {
    if (context) fillCurrentPath(rule);
}

void Canvas::stroke() {
    if (context) strokeCurrentPath();
}

void Canvas::fillCurrentPath(FillRule rule) {
    cairo_set_fill_rule(context, rule == FillRule::Winding ? CAIRO_FILL_RULE_WINDING : CAIRO_FILL_RULE_EVEN_ODD);
    withShadow([this](bool forShadow) {
        if (forShadow) return cairo_fill_preserve(context);
        setSource(context, paint.fill);
        cairo_fill(context);
    });
}

void Canvas::strokeCurrentPath() {
    withShadow([this](bool forShadow) {
        if (forShadow) return cairo_stroke_preserve(context);
        setSource(context, paint.stroke);
        cairo_stroke(context);
    });
}

void Canvas::fillRect(const RectF& rect) {
    if (!context) return;
    cairo_new_path(context);
    cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
    fillCurrentPath(FillRule::Winding);
}

void Canvas::strokeRect(const RectF& rect) {
    if (!context) return;
    cairo_new_path(context);
    cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
    strokeCurrentPath();
}

void Canvas::strokeLineSegments(std::span<const float> values) {
    if (!context) return;
    cairo_new_path(context);
    for (size_t i = 0; i + 3 < values.size(); i += 4) {
        cairo_move_to(context, values[i], values[i + 1]);
        cairo_line_to(context, values[i + 2], values[i + 3]);
    }
    strokeCurrentPath();
}

void Canvas::showTextLine(PangoLayoutLine* line, double x, double y, const Rgba& color) {
    if (!context || !line) return;
    cairo_new_path(context);
    cairo_move_to(context, x, y);
    setSource(context, color);
    pango_cairo_show_layout_line(context, line);
    cairo_new_path(context);
}

void Canvas::drawImage(const Image& source, const RectF& from, const RectF& to, double opacity, bool smooth) {
    if (!context || !source.valid() || from.width <= 0 || from.height <= 0 || to.width <= 0 || to.height <= 0)
        return;
    cairo_save(context);
    cairo_new_path(context);
    cairo_rectangle(context, to.x, to.y, to.width, to.height);
    cairo_clip(context);
    cairo_translate(context, to.x, to.y);
    cairo_scale(context, to.width / from.width, to.height / from.height);
    cairo_set_source_surface(context, source.surface(), -from.x, -from.y);
    cairo_pattern_set_filter(cairo_get_source(context), smooth ? CAIRO_FILTER_GOOD : CAIRO_FILTER_NEAREST);
    cairo_paint_with_alpha(context, opacity);
    cairo_restore(context);
}

void Canvas::copyArea(const RectF& rect, double dx, double dy) {
    if (!context) return;
    // Through a copy, since source and destination overlap.
    Image copy(int32_t(std::ceil(rect.width)), int32_t(std::ceil(rect.height)));
    if (!copy.valid()) return;
    cairo_surface_flush(image.surface());
    cairo_t* toCopy = cairo_create(copy.surface());
    cairo_set_source_surface(toCopy, image.surface(), -rect.x, -rect.y);
    cairo_set_operator(toCopy, CAIRO_OPERATOR_SOURCE);
    cairo_paint(toCopy);
    cairo_destroy(toCopy);
    cairo_save(context);
    cairo_identity_matrix(context);
    cairo_new_path(context);
    // Only where moved pixels land; the uncovered strips stay as they were.
    cairo_rectangle(context, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(context);
    cairo_rectangle(context, rect.x + dx, rect.y + dy, rect.width, rect.height);
    cairo_clip(context);
    cairo_set_source_surface(context, copy.surface(), rect.x + dx, rect.y + dy);
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_paint(context);
    cairo_restore(context);
}

void Canvas::flush() {
    if (context) cairo_surface_flush(image.surface());
}

}  // namespace plat::draw
