// A draw device that records every call as a line of text with its
// coordinates, and keeps a clip, pen, brush and font like a physical device.
#pragma once

#include <string>
#include <vector>

#include "drawing/udrawdevice.h"
#include "drawing/ufont.h"

class RecordingDevice : public UDrawDevice {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(RecordingDevice, UDrawDevice)

public:
    explicit RecordingDevice(const URect& clip = URect(0, 0, 1000, 1000)) : clip(clip) {}

    std::vector<std::string> calls;
    URect clip;
    UPen pen;
    UBrush brush;
    UFont font;
    int32 drawPasses = 0;

    void lineTo(const UPoint& p) override { record("lineTo", p); }
    void moveTo(const UPoint& p) override { record("moveTo", p); }
    void moveBy(const UPoint& p) override { record("moveBy", p); }
    void drawLineSegments(int32* values, int32 count) override {
        std::string line = "segments";
        for (int32 i = 0; i < count; ++i) line += " " + std::to_string(values[i]);
        calls.push_back(line);
    }
    void clearRect(const URect& r) override { record("clearRect", r); }
    void frameRect(const URect& r) override { record("frameRect", r); }
    void fillRect(const URect& r) override { record("fillRect", r); }
    void fillRoundRect(const URect& r, int32 radius) override {
        record("fillRoundRect", r, " r" + std::to_string(radius));
    }
    void eraseRect(const URect& r) override { record("eraseRect", r); }
    void frameEllipse(const URect& r) override { record("frameEllipse", r); }
    void fillEllipse(const URect& r) override { record("fillEllipse", r); }
    void framePolygon(const UPolygon& p) override { record("framePolygon", p); }
    void fillPolygon(const UPolygon& p) override { record("fillPolygon", p); }
    void drawPolyline(const UPolygon& p) override { record("drawPolyline", p); }
    void setPen(const UPen& p) override { pen = p; }
    void setPen(int32 index) override { pen = UPen(index); }
    UPen& getPen() override { return pen; }
    void setBrush(const UBrush& b) override { brush = b; }
    void setBrush(int32 index) override { brush = UBrush(index); }
    UBrush& getBrush() override { return brush; }
    void setFont(const UFont& f) override { font = f; }
    UFont& getFont() override { return font; }
    void drawStringInRect(const char* text, const URect& r, int32, int32 margin) override {
        record(std::string("drawStringInRect ") + text, r, " m" + std::to_string(margin));
    }
    void drawString(const char* text, const UPoint& p) override { record(std::string("drawString ") + text, p); }
    void drawChar(char c, const UPoint& p) override { record(std::string("drawChar ") + c, p); }
    int32 getStringWidth(const char* text) override { return int32(std::string(text).size()) * 7; }
    void getStringRect(const char* text, URect& r) override { r = URect(0, 0, getStringWidth(text), 14); }
    void getFontMetrics(int32 metrics[4]) override {
        metrics[0] = 14, metrics[1] = 11, metrics[2] = 3, metrics[3] = 1;
    }
    void drawBitmapAt(const UBitmap&, const UPoint& p, int32) override { record("drawBitmapAt", p); }
    void drawBitmap(const UBitmap&, const URect& source, const URect& destination, int32) override {
        record("drawBitmap", destination, " from" + text(source));
    }
    void scrollRect(const URect& r, const UPoint& by) override { record("scrollRect", r, " by" + text(by)); }
    void drawBitmapAlpha(const UBitmap&, const URect&, const URect& destination, uint8 alpha, int16) override {
        record("drawBitmapAlpha", destination, " a" + std::to_string(alpha));
    }
    void strokePath(UDrawPath*, bool) override { calls.push_back("strokePath"); }
    void fillPath(UDrawPath*, bool) override { calls.push_back("fillPath"); }
    void setShadow(const UShadow* shadow) override { calls.push_back(shadow ? "shadow" : "no shadow"); }
    void setClipRect(const URect& r) override {
        clip = r;
        record("setClipRect", r);
    }
    void getTransformInfo(UDrawInfo& info) override {
        calls.push_back("transform" + text(UPoint(info.dx, info.dy)) + text(UPoint(info.sx, info.sy)));
    }
    void getClipRect(URect& r) override { r = clip; }
    void beginDraw() override {
        ++drawPasses;
        calls.push_back("beginDraw");
    }
    void endDraw() override { calls.push_back("endDraw"); }

    std::string last() const { return calls.empty() ? std::string() : calls.back(); }

    static std::string text(const UPoint& p) { return " " + std::to_string(p.x) + " " + std::to_string(p.y); }
    static std::string text(const URect& r) {
        return " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
               std::to_string(r.bottom);
    }

private:
    void record(const std::string& name, const UPoint& p) { calls.push_back(name + text(p)); }
    void record(const std::string& name, const URect& r, const std::string& more = {}) {
        calls.push_back(name + text(r) + more);
    }
    void record(const std::string& name, const UPolygon& polygon) {
        std::string line = name;
        for (int32 i = 0; i < polygon.getCount(); ++i) line += " " + std::to_string(polygon.getCoords()[i]);
        calls.push_back(line);
    }
};
