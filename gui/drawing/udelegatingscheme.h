// UDelegatingScheme, a look with none of its own: its look-ups and most
// painters are its target's, so changing the target changes it at once. The
// button frame, inset text, bevel frame, cross, check box and check mark run
// here, in the target's colours. Its own tables are never initialised, and
// neither are they read by what it forwards. It holds one reference to the
// target. Main thread only.
#pragma once

#include "drawing/uscheme.h"

class UDelegatingScheme : public UScheme {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UDelegatingScheme, UScheme)

public:
    // Target may be null only when nothing forwarded is ever asked.
    explicit UDelegatingScheme(UScheme* target);
    UDelegatingScheme(const UDelegatingScheme&) = delete;
    UDelegatingScheme& operator=(const UDelegatingScheme&) = delete;
    ~UDelegatingScheme() override;

    UScheme* getTarget() const { return target; }

    const UColor& getColor(int32 slot) override { return target->getColor(slot); }
    UBrush& getBrush(int32 slot) override { return target->getBrush(slot); }
    UPen& getPen(int32 slot) override { return target->getPen(slot); }
    UFont& getFont(int32 slot) override { return target->getFont(slot); }
    bool getColorByName(const char* name, UColor& out) override { return target->getColorByName(name, out); }
    UControl* createStandardControl(int32 kind, const URect& rect, int32 number, UValue* value,
                                    const char* text) override {
        return target->createStandardControl(kind, rect, number, value, text);
    }
    bool drawElement(UDrawDevice* port, const URect& rect, int32 kind, intptr_t extra) override {
        return target->drawElement(port, rect, kind, extra);
    }
    int32 getMetric(int32 index) override { return target->getMetric(index); }
    void setMetric(int32 index, int32 value) override { target->setMetric(index, value); }
    int32 drawListFrame(UDrawDevice* port, const URect& rect, bool active) override {
        return target->drawListFrame(port, rect, active);
    }
    int32 drawGroupBox(UDrawDevice* port, const URect& rect, const char* title) override {
        return target->drawGroupBox(port, rect, title);
    }
    int32 drawGroupBox2(UDrawDevice* port, const URect& rect, const char* title) override {
        return target->drawGroupBox2(port, rect, title);
    }
    int32 drawBevel(UDrawDevice* port, const URect& rect, int32 value) override {
        return target->drawBevel(port, rect, value);
    }
    int32 drawBevelOn(UDrawDevice* port, const URect& rect, int32 value, bool pressed) override {
        return target->drawBevelOn(port, rect, value, pressed);
    }
    int32 drawTextFieldFrame(UDrawDevice* port, const URect& rect) override {
        return target->drawTextFieldFrame(port, rect);
    }
    int32 drawInactiveFrame(UDrawDevice* port, const URect& rect) override {
        return target->drawInactiveFrame(port, rect);
    }
    int32 drawBevel2(UDrawDevice* port, const URect& rect) override { return target->drawBevel2(port, rect); }
    int32 drawBevelOn2(UDrawDevice* port, const URect& rect) override { return target->drawBevelOn2(port, rect); }
    int32 drawTabPane(UDrawDevice* port, const URect& rect, bool top) override {
        return target->drawTabPane(port, rect, top);
    }
    int32 drawTopTab(UDrawDevice* port, const URect& rect, bool front, bool pressed) override {
        return target->drawTopTab(port, rect, front, pressed);
    }
    int32 drawBottomTab(UDrawDevice* port, const URect& rect, bool front, bool pressed) override {
        return target->drawBottomTab(port, rect, front, pressed);
    }
    int32 drawSeparator(UDrawDevice* port, const URect& rect) override { return target->drawSeparator(port, rect); }
    int32 drawFieldFrame(UDrawDevice* port, const URect& rect, bool verticalOnly = false) override {
        return target->drawFieldFrame(port, rect, verticalOnly);
    }
    int32 drawProgressBar(UDrawDevice* port, const URect& rect, float fraction, const char* text) override {
        return target->drawProgressBar(port, rect, fraction, text);
    }
    int32 drawProgressBarWith(UDrawDevice* port, const URect& rect, float fraction, const char* text,
                              const UBrush& bar, const UFont& font) override {
        return target->drawProgressBarWith(port, rect, fraction, text, bar, font);
    }
    int32 drawRaisedFrame(UDrawDevice* port, const URect& rect) override {
        return target->drawRaisedFrame(port, rect);
    }
    int32 drawArrowMark(UDrawDevice* port, const URect& rect, bool down) override {
        return target->drawArrowMark(port, rect, down);
    }

    // The target keeps its own defaults: nothing changes. False.
    bool initColors() override { return false; }
    bool initFonts() override { return false; }

private:
    UScheme* target;
};
