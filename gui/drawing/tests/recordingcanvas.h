// A canvas that writes every call that reaches it as a line of text, then
// draws it on its image like any canvas.
#pragma once

#include "drawing/uphysicaldrawdevice.h"
#include "platform/draw/canvas.h"

#include <sstream>
#include <string>
#include <vector>

class RecordingCanvas : public plat::draw::Canvas {
public:
    explicit RecordingCanvas(int32 width = 200, int32 height = 200) : Canvas(plat::draw::Image(width, height)) {}

    std::vector<std::string> calls;

    // The recorded lines that start with the prefix.
    std::vector<std::string> starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : calls)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }

    void save() override { note("save"), Canvas::save(); }
    void restore() override { note("restore"), Canvas::restore(); }
    void clipRect(const plat::draw::RectF& r) override { note("clip", r), Canvas::clipRect(r); }
    void translate(double dx, double dy) override { note("translate", dx, dy), Canvas::translate(dx, dy); }
    void setFillColor(const plat::draw::Rgba& c) override { note("fillColor", c), Canvas::setFillColor(c); }
    void setStrokeColor(const plat::draw::Rgba& c) override { note("strokeColor", c), Canvas::setStrokeColor(c); }
    void setLineWidth(double width) override { note("lineWidth", width), Canvas::setLineWidth(width); }
    void setAntialias(bool on) override { note("antialias", on), Canvas::setAntialias(on); }
    void setDash(std::span<const double> lengths, double phase) override {
        note("dash", lengths.size(), phase), Canvas::setDash(lengths, phase);
    }
    void setShadow(double dx, double dy, double blur, const plat::draw::Rgba& c) override {
        note("shadow", dx, dy, blur, c.a), Canvas::setShadow(dx, dy, blur, c);
    }
    void moveTo(double x, double y) override { note("moveTo", x, y), Canvas::moveTo(x, y); }
    void lineTo(double x, double y) override { note("lineTo", x, y), Canvas::lineTo(x, y); }
    void fill(plat::draw::FillRule rule) override { note("fill"), Canvas::fill(rule); }
    void stroke() override { note("stroke"), Canvas::stroke(); }
    void fillRect(const plat::draw::RectF& r) override { note("fillRect", r), Canvas::fillRect(r); }
    void strokeRect(const plat::draw::RectF& r) override { note("strokeRect", r), Canvas::strokeRect(r); }
    void strokeLineSegments(std::span<const float> values) override {
        std::ostringstream line;
        line << "segments";
        for (float v : values) line << " " << v;
        calls.push_back(line.str());
        Canvas::strokeLineSegments(values);
    }

private:
    template <typename... Values>
    void note(const char* name, const Values&... values) {
        std::ostringstream line;
        line << name;
        ((line << " ", put(line, values)), ...);
        calls.push_back(line.str());
    }
    template <typename Value>
    static void put(std::ostringstream& line, const Value& value) { line << value; }
    static void put(std::ostringstream& line, const plat::draw::RectF& r) {
        line << r.x << " " << r.y << " " << r.width << " " << r.height;
    }
    static void put(std::ostringstream& line, const plat::draw::Rgba& c) {
        line << c.r << " " << c.g << " " << c.b << " " << c.a;
    }
};

// A physical device drawing on a canvas of the test's, with its own record
// of the context's state.
class CanvasDevice : public UPhysicalDrawDevice {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(CanvasDevice, UPhysicalDrawDevice)

public:
    explicit CanvasDevice(plat::draw::Canvas* canvas) {
        context = canvas;
        contextState = &state;
    }

    UContextState state;
};
