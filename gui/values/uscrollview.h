// UScrollView shows one content view through a clip view (UScrollClient)
// and moves it when its scroll values change: scroll bars, the mouse wheel,
// a drag with the middle button, the page keys, scrollRectVisible and the
// auto-scroller only set the values. Bars come and go with the style (and
// with the content size for the automatic bars, with 16 pixels of
// hysteresis). Small scrolls move the pixels on screen and redraw only the
// uncovered strips. Main thread only.
//
// Scroll views share their parts with nobody, so they cannot be cloned.
#pragma once

#include "drawing/ubrush.h"
#include "values/uview.h"

class UScrollClient;
class UScrollValue;
class UValue;

class UScrollView : public UView {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UScrollView, UView)

public:
    enum Style : int64 {
        kHasHScrollBar = 0x1,
        kHasVScrollBar = 0x2,
        kHasHeader = 0x8,
        kThickBorder = 0x10,
        kThinBorder = 0x20,
        kHeaderFollowsH = 0x40,
        kOpaqueContent = 0x80,
        kFillUncovered = 0x100,
        kFixedVRange = 0x200,
        kFixedHRange = 0x400,
        kInvalidateOnScroll = 0x800,
        kWheelScrollsH = 0x1000,
        kHideInsetViews = 0x2000,
        kKeepTransientView = 0x4000,
        kAutoHScrollBar = 0x8000,
        kAutoVScrollBar = 0x10000,
    };
    // Bars are added when the content exceeds the clip by more than this.
    static constexpr int32 kAutoBarHysteresis = 16;

    // What the look scheme supplies: its metrics (6 the scroll-bar width, 15
    // the column-header height) and its scroll bars (number 0 horizontal, 1
    // vertical, bound to the value).
    struct SchemeHooks {
        int32 (*metric)(int32 index) = nullptr;
        UView* (*createScrollBar)(const URect& frame, int32 number, UValue* value) = nullptr;
    };
    static void setSchemeHooks(const SchemeHooks& hooks);
    static int32 scrollBarWidth();

    UScrollView();
    // headerHeight -1 takes the scheme's column-header height.
    UScrollView(const URect& frame, int64 style, UView* content, int32 headerHeight = -1);
    ~UScrollView() override;

    // ---- parts
    UView* getContentView() const { return contentView; }
    bool setContentView(UView* view);
    UView* getHeaderView() const { return headerView; }
    // Only with kHasHeader; takes over the caller's reference.
    bool setHeaderView(UView* view);
    void setHeaderHeight(int32 height);
    UScrollClient* getClipView() const { return clipView; }
    UView* getHScrollBar() const { return hScrollBar; }
    UView* getVScrollBar() const { return vScrollBar; }
    UValue* getHScrollValue() const { return hScrollValue; }
    UValue* getVScrollValue() const { return vScrollValue; }
    void setHScrollValue(UValue* value);
    void setVScrollValue(UValue* value);
    // Steps in pixels; the values then count steps (0 or less: pixels).
    bool setScrollSteps(int32 h, int32 v);
    int32 getHScrollStep() const { return hStep; }
    int32 getVScrollStep() const { return vStep; }
    // Pixels per wheel notch; 0 or less: a fifth of the visible size.
    void setWheelDistances(int32 h, int32 v);
    // -2 keeps a side.
    void setHScrollBarInsets(int32 left, int32 right);
    void setVScrollBarInsets(int32 top, int32 bottom);
    // True when a bar was created (removed).
    bool setStyle(int64 bits);
    bool clearStyle(int64 bits);
    int64 getStyle() const { return style; }

    // ---- positions
    void setHScrollPosition(int32 position);
    void setVScrollPosition(int32 position);
    int32 getHScrollPosition() const;
    int32 getVScrollPosition() const;
    // direction +-1 horizontal, +-2 vertical; false for others or for a
    // value that is no scroll value.
    bool scrollByPage(int32 direction);
    bool scrollByLine(int32 direction);
    int32 getClipWidth() const;
    int32 getClipHeight() const;
    void setBackgroundBrush(const UBrush& brush);
    UBrush getContentBackColor();
    // The point (client coordinates) is converted in place into the content's.
    bool hitsContent(UPoint& where);

    // ---- geometry, in client coordinates
    URect getClipRect() const;
    URect getHScrollBarRect() const;
    URect getVScrollBarRect() const;
    // The values' ranges from the clip and content sizes.
    void updateScrollValues();
    // Adds or removes the automatic bars, else updates the ranges.
    void updateLayout();

    // ---- the view
    // A scroll value changed: moves the content and repaints.
    void update(CmObject* changed, int32 code) override;
    // "Wheel" scrolls; "ContextMenu" is not taken; others go to the content.
    int32 receiveMessage(FMessage* message) override;
    bool redrawRect(const URect& rect) override;
    // The middle button drags the content.
    bool onMouseDown(const UPoint& where) override;
    bool resizeChildren(const URect& oldClient) override;
    void updateClientRect() override;

private:
    int32 border() const;
    bool has(int64 bits) const { return (style & bits) != 0; }
    void createBar(bool horizontal);
    void placeBar(UView* bar, URect frame);
    void fitInsetViews(URect& frame, bool horizontal);
    bool removeBar(bool horizontal, URect& contentFrame);
    void swapValue(UValue*& slot, UValue* value, UView* bar);
    void repaintClip(int32 dx, int32 dy);
    bool scrollBy(int32 direction, bool page);
    int32 wheelStep(bool vertical) const;
    void dragWithMiddleButton(const UPoint& start);

    int64 style = 0;
    bool growBoxOverlap = false;
    UView* contentView = nullptr;
    UScrollClient* clipView = nullptr;
    UView* headerView = nullptr;
    int32 headerHeight = 0;
    URect barInsets{-1, -1, -1, -1};
    UView* hScrollBar = nullptr;
    UView* vScrollBar = nullptr;
    UValue* hScrollValue = nullptr;
    UValue* vScrollValue = nullptr;
    int32 lastHOffset = 0;
    int32 lastVOffset = 0;
    int32 hStep = -1;
    int32 vStep = -1;
    int32 hWheelDistance = -1;
    int32 vWheelDistance = -1;
};

// The clip view of a scroll view: its only child is the content.
class UScrollClient : public UView {
    CM_DECLARE_ABSTRACT_CLASS_NO_RECORD(UScrollClient, UView)

public:
    UScrollClient(const URect& frame, const UBrush& background);

    void setBackground(const UBrush& brush) { background = brush; }
    UBrush getBackColor() override { return background; }
    // Fills what the content leaves uncovered (or the whole rectangle).
    bool draw(const URect& update) override;
    bool redrawRect(const URect& rect) override;
    // "UpdateSize" to the content first.
    bool resizeChildren(const URect& oldClient) override;
    // The scroll view updates its bars and ranges after the child.
    bool setChildSize(UView* child, const URect& frame, bool invalidate) override;
    // A "ContextMenu" for this clip view goes to the content.
    int32 receiveMessage(FMessage* message) override;

private:
    UScrollView* scrollView() const;

    UBrush background;
};
