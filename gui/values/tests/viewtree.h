// A window that records what its views invalidate, and views that record
// their layout calls, change codes and destruction.
#pragma once

#include <string>
#include <vector>

#include "values/uview.h"
#include "windows/uwindow.h"

class RecordingWindow : public UWindow {
public:
    explicit RecordingWindow(const URect& frame) {
        size = frame;
        updateClientRect();
    }
    bool invalidateRect(const URect& rect) override {
        invalidated.push_back(rect);
        return true;
    }
    std::vector<URect> invalidated;
};

class ProbeView : public UView {
public:
    ProbeView(const URect& frame, bool* destroyed = nullptr, int32 border = 0)
        : UView(frame, "probe"), destroyed(destroyed), border(border) {
        updateClientRect();
    }
    ~ProbeView() override {
        if (destroyed) *destroyed = true;
    }
    void updateClientRect() override {
        clientRect = URect(border, border, size.getWidth() - border, size.getHeight() - border);
    }
    bool resizeChildren(const URect& oldClient) override {
        ++layouts;
        return UView::resizeChildren(oldClient);
    }
    void changed(int32 code) override {
        codes.push_back(code);
        UView::changed(code);
    }

    bool* destroyed;
    int32 border;
    int layouts = 0;
    std::vector<int32> codes;
};
