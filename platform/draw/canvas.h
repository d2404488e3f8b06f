// Canvas, the drawing context the program's draw devices work on: a Cairo
// context over an image with the model the devices expect of a context,
// separate fill and stroke colours, a drop shadow, paths, clip and a stack of
// saved states. y grows downward from the top left. Every operation is
// virtual so that tests can count what reaches the context. Main thread only.
#pragma once

#include "platform/draw/image.h"

#include <span>
#include <vector>

typedef struct _cairo cairo_t;
typedef struct _PangoLayoutLine PangoLayoutLine;

namespace plat::draw {

struct Rgba {
    double r = 0, g = 0, b = 0, a = 1;
    bool operator==(const Rgba&) const = default;
};

struct RectF {
    double x = 0, y = 0, width = 0, height = 0;
    bool operator==(const RectF&) const = default;
};

enum class FillRule { Winding, EvenOdd };

class Canvas {
public:
    // Draws on the image; an invalid image gives an inert canvas.
    explicit Canvas(Image target);
    virtual ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    bool valid() const { return context != nullptr; }
    const Image& target() const { return image; }

    // The whole state: colours, shadow, width, dash, antialias, clip, transform.
    virtual void save();
    // Without a matching save: nothing.
    virtual void restore();
    // Narrows the clip to the rectangle.
    virtual void clipRect(const RectF& rect);
    virtual void translate(double dx, double dy);
    virtual void scale(double sx, double sy);

    virtual void setFillColor(const Rgba& color);
    virtual void setStrokeColor(const Rgba& color);
    virtual void setLineWidth(double width);
    virtual void setAntialias(bool on);
    // No lengths: solid lines.
    virtual void setDash(std::span<const double> lengths, double phase);
    // What is filled or stroked from now on casts a shadow offset by (dx, dy)
    // and blurred by about blur pixels; a colour of alpha 0 casts none.
    virtual void setShadow(double dx, double dy, double blur, const Rgba& color);

    // The current path.
    virtual void moveTo(double x, double y);
    virtual void lineTo(double x, double y);
    virtual void addRect(const RectF& rect);
    // Angles in radians, clockwise on screen.
    virtual void addArc(double cx, double cy, double radius, double from, double to);
    // The arc of radius tangent to the lines (current point, p1) and (p1, p2).
    virtual void addArcToPoint(double x1, double y1, double x2, double y2, double radius);
    virtual void closePath();
    // Fill and stroke use, and then clear, the current path.
    virtual void fill(FillRule rule = FillRule::Winding);
    virtual void stroke();
    virtual void fillRect(const RectF& rect);
    virtual void strokeRect(const RectF& rect);
    // Every four values x1, y1, x2, y2 are one segment; one stroke for all.
    virtual void strokeLineSegments(std::span<const float> values);

    // One line of laid-out text, its baseline starting at (x, y).
    virtual void showTextLine(PangoLayoutLine* line, double x, double y, const Rgba& color);
    // The source part of the image into the destination, scaled with
    // nearest-pixel sampling when smooth is false, at the given opacity.
    virtual void drawImage(const Image& source, const RectF& from, const RectF& to, double opacity, bool smooth);
    // Moves the pixels of the rectangle (device pixels) by (dx, dy), within it.
    virtual void copyArea(const RectF& rect, double dx, double dy);
    // Hands finished drawing to the target.
    virtual void flush();

    // For the font layer, which lays out text on this context.
    cairo_t* native() const { return context; }

private:
    struct Paint {
        Rgba fill;
        Rgba stroke;
        double shadowX = 0, shadowY = 0, shadowBlur = 0;
        Rgba shadowColor{0, 0, 0, 0};
    };
    template <typename Draw>
    void withShadow(Draw draw);
    void fillCurrentPath(FillRule rule);
    void strokeCurrentPath();

    Image image;
    cairo_t* context = nullptr;
    Paint paint;
    std::vector<Paint> saved;
};

}  // namespace plat::draw
